// Arbitrary bytes as the stored "progressCounts" text. The store must not
// crash, and what it writes back must read again without complaint.
#include "models/json.h"
#include "services/progress_store.h"
#include "storage/preference_store.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Nothing runs the delayed save here; flush() is called by hand.
class IdleTimer final : public OneShotTimer
{
public:
    void start(std::chrono::milliseconds, std::function<void()>) override { _active = true; }
    void cancel() override { _active = false; }
    [[nodiscard]] bool isActive() const override { return _active; }

private:
    bool _active = false;
};

bool g_readError = false;

void quiet(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    if (msg.startsWith(QStringLiteral("تعذّر قراءة")))
        g_readError = true;
}

QDateTime fixedNow()
{
    return QDateTime(QDate(2025, 3, 7), QTime(10, 0));
}

std::unique_ptr<ProgressStore> openStore(PreferenceStore *prefs)
{
    return std::make_unique<ProgressStore>(prefs, fixedNow, std::make_unique<IdleTimer>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Every input is written out by the store's writer thread; in memory
    // when the system offers it, or the disk sets the pace.
    static QTemporaryDir dir(
        (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
        + QStringLiteral("/fuzz_progress_json-XXXXXX"));
    static PreferenceStore prefs(dir.path());
    static const bool installed = [] {
        qInstallMessageHandler(quiet);
        return true;
    }();
    (void)installed;

    const QString today = ProgressStore::dayKey(fixedNow().date());
    prefs.setString(QString::fromLatin1(ProgressStore::kDayKey), today);
    prefs.setString(QString::fromLatin1(ProgressStore::kCountsKey),
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));

    // Ids the input may well contain.
    const QList<Zikr> azkar { Zikr(QStringLiteral("a"), {}, 3, {}),
        Zikr(QStringLiteral("morning#1"), {}, 0, {}), Zikr(QStringLiteral("b"), {}, 2, {}) };
    QList<int> counted;
    {
        auto store = openStore(&prefs);
        for (const Zikr &z : azkar) {
            if (store->done(z) < 0 || store->done(z) > z.target())
                std::abort();
            store->increment(z);
        }
        for (const Zikr &z : azkar)
            counted.append(store->done(z));
        (void)store->completedCount(azkar);
        (void)store->firstIncomplete(azkar);
        store->flush();
    }

    // Our own output is always a readable object of whole counts.
    const auto written = prefs.getString(QString::fromLatin1(ProgressStore::kCountsKey));
    if (!written)
        std::abort();
    const auto parsed = json::parse(*written);
    if (!parsed || !parsed->is_object())
        std::abort();
    for (const auto &[id, value] : parsed->items()) {
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
            std::abort();
    }
    g_readError = false;
    auto again = openStore(&prefs);
    if (g_readError)
        std::abort();
    for (qsizetype i = 0; i < azkar.size(); ++i) {
        if (again->done(azkar.at(i)) != counted.at(i))
            std::abort();
    }
    return 0;
}
