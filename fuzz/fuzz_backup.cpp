// Arbitrary bytes as a backup file. The reader must not crash; what it
// takes must write back to a file that reads again to the same contents.
#include "services/history_backup.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const BackupRestore::Loaded loaded = BackupRestore::load(bytes);
    if (loaded.status != BackupFile::Status::Ok) {
        // Every refusal tells the user why.
        if (loaded.message.isEmpty())
            std::abort();
        return 0;
    }
    Backup again = loaded.contents.backup;
    const BackupRestore::Loaded reread = BackupRestore::load(BackupFile::serialize(again));
    if (reread.status != BackupFile::Status::Ok)
        std::abort();
    const Backup &a = loaded.contents.backup;
    const Backup &b = reread.contents.backup;
    if (a.sections != b.sections || a.sectionsOrder != b.sectionsOrder || a.favorites != b.favorites
        || a.settings.keys() != b.settings.keys() || loaded.contents.days != reread.contents.days
        || loaded.contents.titles != reread.contents.titles)
        std::abort();
    return 0;
}
