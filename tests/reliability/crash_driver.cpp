// Saves as fast as the disk allows through the app's own services, so that
// test_crash_kill.py can kill it at any moment. Each step writes a step
// number and changes counts, favourites and a section of the user's; after
// every third step it flushes and prints "saved N" once the flush returned
// with everything on disk, or "failed N" when the disk refused it (the store
// then keeps it and tries again later).
// At start it prints "loaded N": the step it found in preferences.json.
#include "services/azkar_library.h"
#include "services/progress_store.h"
#include "storage/preference_store.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr const char *kStepKey = "crashTestStep";

// Saves are flushed by hand; the delayed save never runs.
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

void watchLog(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    // A failed read of our own file is the fault this test looks for.
    if (msg.startsWith(QStringLiteral("تعذّر قراءة")))
        g_readError = true;
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    qInstallMessageHandler(watchLog);

    PreferenceStore prefs(QString::fromLocal8Bit(argv[1]));
    AzkarLibrary library(&prefs);
    // A fixed day, so a run across midnight does not start the counts afresh.
    ProgressStore progress(
        &prefs, [] { return QDateTime(QDate(2025, 3, 7), QTime(10, 0)); },
        std::make_unique<IdleTimer>());
    if (g_readError || !prefs.writable()) {
        std::printf("read error\n");
        return 1;
    }
    qint64 step = prefs.getInt(QString::fromLatin1(kStepKey)).value_or(0);
    std::printf("loaded %lld\n", static_cast<long long>(step));
    std::fflush(stdout);

    const QList<Zikr> morning = library.sections().constFirst().azkar();
    std::mt19937 random(static_cast<unsigned>(step));
    QString userType;
    for (const AzkarSection &s : library.sections()) {
        if (!s.isImmutable())
            userType = s.type();
    }
    if (userType.isEmpty())
        userType = library.newSectionType();

    for (;;) {
        ++step;
        prefs.setInt(QString::fromLatin1(kStepKey), step);
        const Zikr &zikr = morning.at(qsizetype(random() % std::uint32_t(morning.size())));
        if (progress.isComplete(zikr))
            progress.resetZikr(zikr);
        progress.increment(zikr);
        library.toggleFavorite(zikr.id());
        if (step % 5 == 0) {
            const QString title = QStringLiteral("قسم الخطوة %1").arg(step);
            const QList<Zikr> azkar { Zikr({}, QStringLiteral("سبحان الله ") + title, 33, {}),
                Zikr({}, QStringLiteral("الحمد لله"), 33, {}) };
            library.saveSection(AzkarSection(title, userType, SectionIconType::Icon,
                AzkarSection::kDefaultIcon, std::nullopt, AzkarSection::kDefaultIconColor,
                AzkarSection::kDefaultColor, AzkarSection::kDefaultTextColor, true, false,
                AzkarLibrary::assignIds(userType, azkar)));
        }
        if (step % 3 == 0) {
            progress.flush();
            const bool saved = prefs.flush();
            std::printf("%s %lld\n", saved ? "saved" : "failed", static_cast<long long>(step));
            std::fflush(stdout);
        }
    }
}
