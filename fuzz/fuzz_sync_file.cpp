// Arbitrary bytes as a device file in the sync folder. The reader must not
// crash; what it accepts must write back to a file that reads as the same
// state, and merging it into itself or into a state must change nothing it
// should not.
#include "storage/sync_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const syncfile::ReadResult first = syncfile::read(bytes);
    if (!first.contents) {
        if (first.error == syncfile::ReadError::None || first.detail.isEmpty())
            std::abort();
        return 0;
    }
    if (first.error != syncfile::ReadError::None)
        std::abort();
    const SyncState &state = first.contents->state;

    const syncfile::ReadResult again = syncfile::read(syncfile::write(*first.contents));
    if (!again.contents || again.contents->device != first.contents->device
        || !(again.contents->state == state))
        std::abort();

    if (!(SyncState::merged(state, state) == state))
        std::abort();
    // Counts are what the stamps say, whichever way round they meet.
    SyncState other;
    other.count(QStringLiteral("2026-12-16"), QStringLiteral("z"),
        Hlc { 5, 0, QStringLiteral("0123456789abcdef") });
    const SyncState one = SyncState::merged(state, other);
    const SyncState two = SyncState::merged(other, state);
    if (!(one == two))
        std::abort();
    for (auto it = state.days().cbegin(); it != state.days().cend(); ++it) {
        const auto counts = one.counts(it.key());
        for (auto c = counts.cbegin(); c != counts.cend(); ++c) {
            if (c.value() < 0)
                std::abort();
        }
    }
    (void)one.favorites();
    (void)one.latest();
    return 0;
}
