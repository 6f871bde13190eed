#include "core/day_period.h"
#include "screens/history/history_page_state.h"
#include "services/azkar_library.h"
#include "services/history_store.h"
#include "services/progress_store.h"

#include "fake_timer.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::LogCapture;
using testsupport::TempStore;

namespace {

const QString kMorning = DayPeriod::kMorningType;
const QString kEvening = DayPeriod::kEveningType;
const QString kHistory = QString::fromLatin1(HistoryStore::kHistoryKey);
const QString kSections = QString::fromLatin1(HistoryStore::kTitlesKey);

QDateTime at(const QString &day, int h = 10, int m = 0)
{
    return QDateTime(QDate::fromString(day, Qt::ISODate), QTime(h, m));
}

// The app's services on a temporary store, with a clock the test moves.
class Harness
{
public:
    Harness() { open(at(QStringLiteral("2026-12-01"))); }

    void open(const QDateTime &start)
    {
        history.reset();
        progress.reset();
        library.reset();
        now = start;
        library = std::make_unique<AzkarLibrary>(prefs.get());
        progress = std::make_unique<ProgressStore>(
            prefs.get(), [this] { return now; }, std::make_unique<FakeTimer>(&clock));
        history = std::make_unique<HistoryStore>(prefs.get(), library.get(), progress.get());
    }
    // Closes everything as a quit does, and opens again at `start`.
    void reopen(const QDateTime &start)
    {
        progress->flush();
        history.reset();
        progress.reset();
        library.reset();
        prefs.reopen();
        open(start);
    }

    QList<Zikr> azkar(const QString &type) const { return library->sectionByType(type)->azkar(); }
    // Completes the first n azkar of the section (all when n < 0).
    void complete(const QString &type, int n = -1)
    {
        const QList<Zikr> all = azkar(type);
        for (qsizetype i = 0; i < all.size() && (n < 0 || i < n); ++i) {
            while (progress->increment(all.at(i)) == false && !progress->isComplete(all.at(i))) { }
        }
    }
    void tap(const QString &type, int position) { progress->increment(azkar(type).at(position)); }

    TempStore prefs;
    FakeClock clock;
    QDateTime now;
    std::unique_ptr<AzkarLibrary> library;
    std::unique_ptr<ProgressStore> progress;
    std::unique_ptr<HistoryStore> history;
};

} // namespace

class TestHistoryStore : public QObject
{
    Q_OBJECT

private slots:
    void entryForm_data();
    void entryForm();
    void streaks_data();
    void streaks();
    void countingOnDays_data();
    void countingOnDays();
    void dayAcrossMidnight();
    void rolloverAfterDaysAway();
    void deletedSectionKeepsItsDays();
    void resetTodayEmptiesTodaysEntry();
    void badStoredEntriesAreSkipped();
    void tableAndEntriesReachTheWriterTogether();
    void fiveYearsStayWellUnder100KB();
    void pageCells();
    void pageMonthMoves();
};

void TestHistoryStore::entryForm_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("reads");
    QTest::addRow("complete") << "2026-12-15 0=31" << true;
    QTest::addRow("partial") << "2026-12-15 0=31 1=3/31" << true;
    QTest::addRow("more done than total") << "2026-12-15 0=5/4" << false;
    QTest::addRow("unknown position") << "2026-12-15 2=3" << false;
    QTest::addRow("no sections") << "2026-12-15" << false;
    QTest::addRow("bad day") << "2026-13-15 0=3" << false;
    QTest::addRow("section twice") << "2026-12-15 0=3 0=3" << false;
    QTest::addRow("negative") << "2026-12-15 0=-3" << false;
    QTest::addRow("text count") << "2026-12-15 0=abc" << false;
    QTest::addRow("empty") << "" << false;
}

void TestHistoryStore::entryForm()
{
    QFETCH(QString, entry);
    QFETCH(bool, reads);
    const QStringList types { QStringLiteral("أذكار الصباح"), QStringLiteral("a=b%c") };
    const auto parsed = HistoryStore::parseEntry(entry, types);
    QCOMPARE(bool(parsed), reads);
    if (parsed) // what reads is written back the same
        QCOMPARE(HistoryStore::formatEntry(parsed->first, parsed->second, types), entry);
    // A type with the separators in it survives the sections table.
    const auto title
        = HistoryStore::parseTitle(HistoryStore::formatTitle(types.at(1), QStringLiteral("x=y")));
    QVERIFY(title);
    QCOMPARE(title->first, types.at(1));
    QCOMPARE(title->second, QStringLiteral("x=y"));
}

void TestHistoryStore::streaks_data()
{
    // Days with the morning complete ("m"), only begun ("p") or absent.
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QString>("today");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("longest");
    QTest::addRow("nothing") << QStringList {} << "2026-12-10" << 0 << 0;
    QTest::addRow("three in a row to today")
        << QStringList { "2026-12-08 m", "2026-12-09 m", "2026-12-10 m" } << "2026-12-10" << 3 << 3;
    QTest::addRow("today not yet complete")
        << QStringList { "2026-12-08 m", "2026-12-09 m", "2026-12-10 p" } << "2026-12-10" << 2 << 2;
    QTest::addRow("today not yet counted")
        << QStringList { "2026-12-08 m", "2026-12-09 m" } << "2026-12-10" << 2 << 2;
    QTest::addRow("a gap breaks the run") << QStringList { "2026-12-01 m", "2026-12-02 m",
        "2026-12-03 m", "2026-12-05 m", "2026-12-06 m" }
                                          << "2026-12-06" << 2 << 3;
    QTest::addRow("a partial day breaks the run")
        << QStringList { "2026-12-04 m", "2026-12-05 p", "2026-12-06 m" } << "2026-12-06" << 1 << 1;
    QTest::addRow("run ended two days ago")
        << QStringList { "2026-12-01 m", "2026-12-02 m" } << "2026-12-04" << 0 << 2;
    QTest::addRow("across a month end")
        << QStringList { "2026-11-30 m", "2026-12-01 m" } << "2026-12-01" << 2 << 2;
    QTest::addRow("days after today (clock set back) are not today's run")
        << QStringList { "2026-12-01 m", "2026-12-02 m", "2026-12-09 m" } << "2026-12-02" << 2 << 2;
}

void TestHistoryStore::streaks()
{
    QFETCH(QStringList, days);
    QFETCH(QString, today);
    QFETCH(int, current);
    QFETCH(int, longest);
    TempStore prefs;
    QStringList entries;
    for (const QString &d : days)
        entries << d.left(10)
                + (d.endsWith(u'm') ? QStringLiteral(" 0=31") : QStringLiteral(" 0=4/31"));
    prefs->setStringList(kSections, { kMorning + QStringLiteral("=أذكار الصباح") });
    prefs->setStringList(kHistory, entries);
    HistoryStore history(prefs.get(), nullptr, nullptr);
    const auto streak = history.streak(kMorning, QDate::fromString(today, Qt::ISODate));
    QCOMPARE(streak.current, current);
    QCOMPARE(streak.longest, longest);
    // The evening was never complete.
    QCOMPARE(history.streak(kEvening, QDate::fromString(today, Qt::ISODate)).longest, 0);
}

void TestHistoryStore::countingOnDays_data()
{
    // Per day: what is counted ("M" morning complete, "E" evening complete,
    // "m" one morning zikr tapped).
    QTest::addColumn<QStringList>("perDay");
    QTest::addColumn<int>("morningCurrent");
    QTest::addColumn<int>("eveningCurrent");
    QTest::addColumn<QStringList>("kinds");
    QTest::addRow("both three days")
        << QStringList { "ME", "ME", "ME" } << 3 << 3 << QStringList { "both", "both", "both" };
    QTest::addRow("evening missed in the middle")
        << QStringList { "ME", "M", "ME" } << 3 << 1 << QStringList { "both", "morning", "both" };
    QTest::addRow("a day only begun") << QStringList { "M", "m", "M" } << 1 << 0
                                      << QStringList { "morning", "partial", "morning" };
    QTest::addRow("a day away") << QStringList { "M", "", "M" } << 1 << 0
                                << QStringList { "morning", "", "morning" };
}

void TestHistoryStore::countingOnDays()
{
    QFETCH(QStringList, perDay);
    QFETCH(int, morningCurrent);
    QFETCH(int, eveningCurrent);
    QFETCH(QStringList, kinds);
    Harness h;
    const QDate first(2026, 12, 1);
    for (qsizetype i = 0; i < perDay.size(); ++i) {
        // The app stays open: the next tap after midnight starts the day.
        h.now = QDateTime(first.addDays(i), QTime(9, 0));
        h.progress->checkNewDay();
        if (perDay.at(i).contains(u'M'))
            h.complete(kMorning);
        if (perDay.at(i).contains(u'E'))
            h.complete(kEvening);
        if (perDay.at(i).contains(u'm'))
            h.tap(kMorning, 0);
    }
    const QDate today = first.addDays(perDay.size() - 1);
    QCOMPARE(h.history->streak(kMorning, today).current, morningCurrent);
    QCOMPARE(h.history->streak(kEvening, today).current, eveningCurrent);
    HistoryPageState page(h.history.get(), nullptr, today);
    for (qsizetype i = 0; i < kinds.size(); ++i)
        QCOMPARE(page.kindOf(first.addDays(i)), kinds.at(i));

    // What was written reads back the same.
    h.reopen(QDateTime(today, QTime(20, 0)));
    QCOMPARE(h.history->streak(kMorning, today).current, morningCurrent);
    QCOMPARE(h.history->days().size(), qsizetype(kinds.size() - kinds.count(QString())));
}

void TestHistoryStore::dayAcrossMidnight()
{
    Harness h;
    const int total = int(h.azkar(kMorning).size());
    h.now = at(QStringLiteral("2026-12-01"), 23, 58);
    h.complete(kMorning, 2);
    h.now = at(QStringLiteral("2026-12-02"), 0, 1);
    h.complete(kMorning); // all of it, but on the new day
    const DayRecord before = h.history->day(QDate(2026, 12, 1));
    QCOMPARE(before.size(), 1);
    QCOMPARE(before.first().done, 2);
    QCOMPARE(before.first().total, total);
    QVERIFY(h.history->isComplete(QDate(2026, 12, 2), kMorning));
    QVERIFY(!h.history->isComplete(QDate(2026, 12, 1), kMorning));
}

void TestHistoryStore::rolloverAfterDaysAway()
{
    // Counts stored by an app that kept no history yet (or that was killed
    // before it wrote the day's entry): the next start, days later, records
    // them as the day they belong to.
    Harness h;
    h.complete(kMorning);
    h.progress->flush();
    h.prefs->remove(kHistory);
    h.prefs->remove(kSections);
    h.open(at(QStringLiteral("2026-12-05")));
    QVERIFY(h.history->isComplete(QDate(2026, 12, 1), kMorning));
    QCOMPARE(h.history->days().size(), 1);
    QCOMPARE(h.history->streak(kMorning, QDate(2026, 12, 5)).current, 0);
    QCOMPARE(h.history->streak(kMorning, QDate(2026, 12, 5)).longest, 1);
    QVERIFY(h.prefs->getStringList(kHistory)
                .value_or(QStringList())
                .first()
                .startsWith(u"2026-12-01 "));
}

void TestHistoryStore::deletedSectionKeepsItsDays()
{
    Harness h;
    const AzkarSection mine(QStringLiteral("أذكار النوم"), QStringLiteral("custom_1"),
        SectionIconType::Icon, AzkarSection::kDefaultIcon, std::nullopt,
        AzkarSection::kDefaultIconColor, AzkarSection::kDefaultColor,
        AzkarSection::kDefaultTextColor, true, false,
        { Zikr(QStringLiteral("custom_1#0"), QStringLiteral("سبحان الله"), 1, {}),
            Zikr(QStringLiteral("custom_1#1"), QStringLiteral("الحمد لله"), 1, {}) });
    h.library->saveSection(mine);
    h.complete(QStringLiteral("custom_1"), 1);
    h.library->deleteSection(QStringLiteral("custom_1"));
    // A change on the same day after the deletion keeps what was recorded.
    h.tap(kMorning, 0);
    h.reopen(at(QStringLiteral("2026-12-03")));
    const DayRecord day = h.history->day(QDate(2026, 12, 1));
    const auto it = std::find_if(day.cbegin(), day.cend(),
        [](const SectionDay &s) { return s.type == QStringLiteral("custom_1"); });
    QVERIFY(it != day.cend());
    QCOMPARE(it->done, 1);
    QCOMPARE(it->total, 2);
    QCOMPARE(h.history->title(QStringLiteral("custom_1")), QStringLiteral("أذكار النوم"));
    HistoryPageState page(h.history.get(), nullptr, QDate(2026, 12, 3));
    QVERIFY2(page.nameOf(QDate(2026, 12, 1)).contains(QStringLiteral("أذكار النوم 1 من 2")),
        qPrintable(page.nameOf(QDate(2026, 12, 1))));
}

void TestHistoryStore::resetTodayEmptiesTodaysEntry()
{
    Harness h;
    h.now = at(QStringLiteral("2026-12-01"));
    h.complete(kMorning);
    h.now = at(QStringLiteral("2026-12-02"));
    h.complete(kMorning);
    QSignalSpy spy(h.history.get(), &HistoryStore::changed);
    h.progress->resetToday();
    QCOMPARE(spy.count(), 1);
    QVERIFY(h.history->day(QDate(2026, 12, 2)).isEmpty());
    // Yesterday stays.
    QVERIFY(h.history->isComplete(QDate(2026, 12, 1), kMorning));
    h.reopen(at(QStringLiteral("2026-12-02"), 11));
    QCOMPARE(h.history->days().size(), 1);
}

void TestHistoryStore::badStoredEntriesAreSkipped()
{
    TempStore prefs;
    prefs->setStringList(
        kSections, { kMorning + QStringLiteral("=أذكار الصباح"), QStringLiteral("broken") });
    prefs->setStringList(kHistory,
        { QStringLiteral("2026-12-01 0=31"), QStringLiteral("garbage"),
            QStringLiteral("2026-12-02 1=3"), QStringLiteral("2026-12-03 0=31"),
            QStringLiteral("2026-12-03 0=2/31") });
    LogCapture log;
    HistoryStore history(prefs.get(), nullptr, nullptr);
    QCOMPARE(history.days().keys(), (QList<QDate> { QDate(2026, 12, 1), QDate(2026, 12, 3) }));
    QVERIFY(history.isComplete(QDate(2026, 12, 3), kMorning)); // the first of a doubled day
    QVERIFY(log.contains(QStringLiteral("تعذّر قراءة السجلّ المحفوظ: ")));

    // A value of another type reads as nothing, and is not written over
    // until the history changes.
    prefs->setString(kHistory, QStringLiteral("not a list"));
    HistoryStore other(prefs.get(), nullptr, nullptr);
    QVERIFY(other.days().isEmpty());
    QCOMPARE(prefs->getString(kHistory), QStringLiteral("not a list"));
}

// The entries name sections by their position in the table; a restore
// orders the table anew. Every snapshot the store's writer may put on disk
// (it can run between any two changes) reads as the history it was taken
// from, never as new table with old entries.
void TestHistoryStore::tableAndEntriesReachTheWriterTogether()
{
    Harness h;
    h.complete(kMorning, 1);
    h.complete(kEvening, 1);
    QCOMPARE(h.history->sectionEntries().size(), 2);
    QList<QVariantMap> handed;
    h.prefs->setHandOverObserver([&](const QVariantMap &values) { handed << values; });

    const QMap<QDate, DayRecord> restored { { QDate(2026, 11, 30),
        DayRecord { SectionDay { kEvening, 2, 3 } } } };
    h.history->replaceAll(restored, { { kEvening, QStringLiteral("أذكار المساء") } });
    QVERIFY(!handed.isEmpty());
    for (const QVariantMap &values : std::as_const(handed)) {
        QString error;
        const auto parsed = HistoryStore::parseAll(
            values.value(kHistory).toStringList(), values.value(kSections).toStringList(), &error);
        QVERIFY2(parsed, qPrintable(error));
        QCOMPARE(parsed->days, restored);
    }
}

void TestHistoryStore::fiveYearsStayWellUnder100KB()
{
    Harness h;
    QMap<QDate, DayRecord> days;
    const int morning = int(h.azkar(kMorning).size());
    const int evening = int(h.azkar(kEvening).size());
    for (QDate d(2022, 1, 1); d < QDate(2027, 1, 1); d = d.addDays(1))
        days.insert(d, { { kMorning, morning, morning }, { kEvening, evening / 2, evening } });
    h.history->replaceAll(days,
        { { kMorning, QStringLiteral("أذكار الصباح") },
            { kEvening, QStringLiteral("أذكار المساء") } });
    const qsizetype bytes = h.prefs.fileBytes().size();
    qInfo() << "five years of daily history (morning complete, evening half):" << bytes
            << "bytes in preferences.json";
    QVERIFY2(bytes < 60 * 1024, qPrintable(QString::number(bytes)));
}

void TestHistoryStore::pageCells()
{
    TempStore prefs;
    prefs->setStringList(kSections,
        { kMorning + QStringLiteral("=أذكار الصباح"), kEvening + QStringLiteral("=أذكار المساء") });
    prefs->setStringList(kHistory,
        { QStringLiteral("2026-12-14 0=31 1=3/30"), QStringLiteral("2026-12-15 0=31 1=30") });
    HistoryStore history(prefs.get(), nullptr, nullptr);
    HistoryPageState page(&history, nullptr, QDate(2026, 12, 15));
    const QVariantList cells = page.cells();
    QCOMPARE(cells.size(), 42);
    // December 2026 starts on a Tuesday: Saturday 28 November opens the grid.
    QCOMPARE(cells.first().toMap().value("date").toString(), QStringLiteral("2026-11-28"));
    QCOMPARE(cells.first().toMap().value("inMonth").toBool(), false);
    const QVariantMap today = cells.at(page.focusedIndex()).toMap();
    QCOMPARE(today.value("date").toString(), QStringLiteral("2026-12-15"));
    QCOMPARE(today.value("kind").toString(), QStringLiteral("both"));
    QCOMPARE(today.value("name").toString(),
        QStringLiteral("الثلاثاء 15 ديسمبر 2026 م: أتممت أذكار الصباح، أتممت أذكار المساء"));
    QCOMPARE(cells.at(page.focusedIndex() - 1).toMap().value("name").toString(),
        QStringLiteral("الاثنين 14 ديسمبر 2026 م: أتممت أذكار الصباح، أذكار المساء 3 من 30"));
    QCOMPARE(page.weekdays().first(), QStringLiteral("السبت"));
    QCOMPARE(page.hijriOf(QStringLiteral("2026-12-15")), QStringLiteral("6 رجب 1448 هـ"));
    QCOMPARE(page.chart().size(), 30);
    QCOMPARE(page.chart().last().toMap().value("value").toDouble(), 1.0);
    const QVariantMap streak = page.streaks().first().toMap();
    QCOMPARE(streak.value("currentText").toString(), QStringLiteral("السلسلة الحالية: يومان"));
    QCOMPARE(streak.value("longestText").toString(), QStringLiteral("أطول سلسلة: يومان"));
}

void TestHistoryStore::pageMonthMoves()
{
    HistoryPageState page(nullptr, nullptr, QDate(2026, 12, 15));
    QCOMPARE(page.monthTitle(), QStringLiteral("ديسمبر 2026 م"));
    QVERIFY(!page.canGoNext());
    page.nextMonth(); // nothing ahead of today
    QCOMPARE(page.month(), 12);
    page.previousMonth();
    QCOMPARE(page.month(), 11);
    QCOMPARE(page.year(), 2026);
    QVERIFY(page.canGoNext());
    page.moveFocus(16); // 15 November + 16 = 1 December
    QCOMPARE(page.month(), 12);
    page.moveFocus(30); // never past today
    QCOMPARE(page.cells().at(page.focusedIndex()).toMap().value("date").toString(),
        QStringLiteral("2026-12-15"));
    page.moveFocus(-7 * 52);
    QCOMPARE(page.year(), 2025);
}

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_history_store.moc"
