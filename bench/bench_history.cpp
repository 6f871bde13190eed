// "سجلّي" opened on five years of daily history (morning complete, evening
// on most days, a section of one's own now and then): time from creating
// the page to its first frame, against a bare page shown the same way in
// the same run; and a month turned back (Page Up) to the next frame. Also
// the history's size in preferences.json.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_history [runs]
#include "bench_support.h"
#include "core/day_period.h"
#include "services/history_store.h"

#include <QFile>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <random>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 9);
    bench::Services services;
    HistoryStore history(&services.prefs, &services.library, &services.progress);
    AppScope::installHistory(&history);

    const QString morning = DayPeriod::kMorningType;
    const QString evening = DayPeriod::kEveningType;
    std::mt19937 rng(19);
    std::uniform_int_distribution<int> die(0, 9);
    QMap<QDate, DayRecord> days;
    const QDate today = QDate::currentDate();
    for (QDate d = today.addYears(-5); d <= today; d = d.addDays(1)) {
        DayRecord record { { morning, 39, 39 } };
        record.append({ evening, die(rng) < 7 ? 39 : die(rng) * 3, 39 });
        if (die(rng) == 0)
            record.append({ QStringLiteral("custom_1"), 2, 5 });
        days.insert(d, record);
    }
    QElapsedTimer t;
    t.start();
    history.replaceAll(days,
        { { morning, QStringLiteral("أذكار الصباح") }, { evening, QStringLiteral("أذكار المساء") },
            { QStringLiteral("custom_1"), QStringLiteral("وردي") } });
    const double recordAll = t.nsecsElapsed() / 1e6;
    services.prefs.flush();
    qint64 withHistory = QFile(services.prefs.filePath()).size();

    std::vector<double> bare, page, monthBack;
    for (int r = 0; r < runs; ++r) {
        bare.push_back(
            bench::show(&services.engine, "import QtQuick\nimport QtQuick.Controls\nPage {}")
                .firstFrameMs);
        bench::Shown shown
            = bench::show(&services.engine, "import QtQuick\nimport Tazora\nHistoryScreen {}");
        page.push_back(shown.firstFrameMs);
        QObject *state = shown.item->property("screenState").value<QObject *>();
        monthBack.push_back(bench::msToNextFrame(
            shown.view.get(), [state] { QMetaObject::invokeMethod(state, "previousMonth"); }));
    }

    // The same days stored with nothing else, to tell the history's share.
    services.prefs.remove(QString::fromLatin1(HistoryStore::kHistoryKey));
    services.prefs.remove(QString::fromLatin1(HistoryStore::kTitlesKey));
    services.prefs.flush();
    const qint64 without = QFile(services.prefs.filePath()).size();

    using bench::median;
    const double b = median(bare), p = median(page), m = median(monthBack);
    std::printf("history of %lld days (%s to %s), %d runs (medians), platform %s\n",
        static_cast<long long>(days.size()), qPrintable(days.firstKey().toString(Qt::ISODate)),
        qPrintable(today.toString(Qt::ISODate)), runs, qPrintable(QGuiApplication::platformName()));
    std::printf("history in preferences.json              %8lld bytes\n",
        static_cast<long long>(withHistory - without));
    std::printf("recording all of it (replaceAll)         %8.2f ms\n", recordAll);
    std::printf("bare page, first frame                   %8.2f ms\n", b);
    std::printf(
        "\"سجلّي\", first frame                     %8.2f ms  %5.2fx of the bare page\n", p, p / b);
    std::printf("month back (Page Up), to next frame      %8.2f ms\n", m);
    return 0;
}
