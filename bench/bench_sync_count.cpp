// One count in the reader, from the state update to the next frame, with
// sync off and with sync on (a folder holding two other devices' files of
// five years each, merged), in one run: the off samples first, then sync is
// turned on once and the on samples follow. Every sample is a count in the
// steady state: what the one before set off (the save, the write of our
// file, the look at the folder that the write's event brings) is over, and
// the folder was read once, not before every sample.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_sync_count [runs]
#include "bench_goal.h"
#include "bench_support.h"
#include "services/history_store.h"
#include "services/sync_service.h"
#include "storage/sync_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <random>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

QVariantList generatedAzkar(int n)
{
    QVariantList list;
    for (int i = 0; i < n; ++i)
        list.append(QVariant::fromValue(Zikr(
            QStringLiteral("custom_1#%1").arg(i), QStringLiteral("سُبْحَانَ اللَّهِ وَبِحَمْدِهِ"), 100, {})));
    return list;
}

void writeOtherDevice(const QString &folder, const QString &device, std::mt19937 &rng)
{
    SyncState s;
    HlcClock clock(device);
    qint64 wall = 1'600'000'000'000;
    std::uniform_int_distribution<int> die(0, 9);
    const QDate today = QDate::currentDate();
    for (QDate d = today.addYears(-5); d < today; d = d.addDays(1)) {
        const QString day = d.toString(Qt::ISODate);
        for (int z = 0; z < 30; ++z) {
            if (die(rng) >= 3)
                s.count(day, QStringLiteral("custom_1#%1").arg(z), clock.now(wall += 1000));
        }
        s.closeDay(day, device);
    }
    QDir(folder).mkpath(QLatin1String(syncfolder::kSubfolder));
    QFile f(syncfolder::deviceFilePath(folder, device));
    if (!f.open(QIODevice::WriteOnly) || f.write(syncfile::write({ device, s })) < 0)
        std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 15);
    bench::Services services;
    HistoryStore history(&services.prefs, &services.library, &services.progress);
    SyncService sync(&services.prefs, &services.progress, &services.library, &history);
    QTemporaryDir folder;
    std::mt19937 rng(7);
    writeOtherDevice(folder.path(), QStringLiteral("bbbbbbbbbbbbbbbb"), rng);
    writeOtherDevice(folder.path(), QStringLiteral("cccccccccccccccc"), rng);

    const QByteArray reader = "import QtQuick\nimport Tazora\nReaderScreen {}";
    const QVariantMap props { { QStringLiteral("azkar"), generatedAzkar(30) },
        { QStringLiteral("title"), QStringLiteral("قسم") } };
    const bench::Shown shown = bench::show(&services.engine, reader, props);
    QObject *state = shown.item->property("screenState").value<QObject *>();
    auto countOnce = [&] {
        return bench::msToNextFrame(
            shown.view.get(), [&] { QMetaObject::invokeMethod(state, "countCurrent"); });
    };
    countOnce(); // warm-up

    auto settle = [&] {
        // Past the save's and the write's delays and the watcher's quiet
        // time, then everything pending done.
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        services.progress.flush();
        if (sync.enabled()) {
            sync.flush();
            sync.lookNow();
        }
    };
    std::vector<double> off, on;
    for (int r = 0; r < runs; ++r) {
        off.push_back(countOnce());
        settle();
    }
    sync.chooseFolder(folder.path());
    sync.confirmFolder();
    settle();
    for (int r = 0; r < runs; ++r) {
        on.push_back(countOnce());
        settle();
    }
    const double a = bench::median(off), b = bench::median(on);
    std::printf("one count in the reader, state update to next frame, %d runs (medians)\n", runs);
    std::printf("sync off  %8.2f ms\n", a);
    std::printf("sync on   %8.2f ms  %5.2fx  (%lld days merged from two other devices)\n", b, b / a,
        static_cast<long long>(sync.state().days().size()));
    bench::goalFigure("count.frame_sync_on", b, a, "ms", 16.7);
    return 0;
}
