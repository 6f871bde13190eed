#include "services/day_clock.h"
#include "services/progress_store.h"

#include "fake_timer.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::TempStore;

namespace {

// A computer whose timers run on `timers` (stopped while it sleeps) and
// whose wall clock reads `timers` plus a jump (sleep, the clock set by
// hand) in a time zone that can change under the app.
struct Computer
{
    Computer(const QDateTime &startUtc, const QString &zoneId)
        : start(startUtc)
        , zone(zoneId.toUtf8())
    {
        progress = std::make_unique<ProgressStore>(
            prefs.get(), [this] { return wall(); }, std::make_unique<FakeTimer>(&timers));
        auto t = std::make_unique<FakeTimer>(&timers);
        timer = t.get();
        clock = std::make_unique<DayClock>(
            progress.get(), [this] { return wall(); }, std::move(t));
    }
    [[nodiscard]] QDateTime wall() const
    {
        return start.addMSecs((timers.now() + jumped).count()).toTimeZone(zone);
    }

    QDateTime start;
    QTimeZone zone;
    FakeClock timers;
    std::chrono::milliseconds jumped { 0 };
    TempStore prefs;
    std::unique_ptr<ProgressStore> progress;
    FakeTimer *timer = nullptr;
    std::unique_ptr<DayClock> clock;
};

enum Action { Run, Jump, Zone };

QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

class TestDayClock : public QObject
{
    Q_OBJECT

private slots:
    void turns_data();
    void turns();
    void nothingHappensBetweenTurns();
    void checkSeesAJumpAtOnce();
    void newBoundsTakeEffectAtOnce();
};

void TestDayClock::turns_data()
{
    QTest::addColumn<QDateTime>("startUtc");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("action");
    // Run: how long the timers run; Jump: how far the wall clock jumps
    // while the timers stand still.
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("newZone");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("morning");
    QTest::addColumn<bool>("newDay");
    QTest::addColumn<bool>("newPeriod");

    const QString riyadh = QStringLiteral("Asia/Riyadh"); // +03, no daylight saving

    // Turns reached by waiting: announced at the very millisecond.
    QTest::newRow("midnight") << utc(2026, 12, 15, 20, 59, 50) << riyadh << int(Run)
                              << qint64(10'000) << QString() << QDate(2026, 12, 16) << false << true
                              << false;
    QTest::newRow("02:59 to 03:00")
        << utc(2026, 12, 15, 23, 59, 13) << riyadh << int(Run) << qint64(47'000) << QString()
        << QDate(2026, 12, 16) << true << false << true;
    QTest::newRow("11:59 to 12:00")
        << utc(2026, 12, 15, 8, 59, 35) << riyadh << int(Run) << qint64(25'000) << QString()
        << QDate(2026, 12, 15) << false << false << true;
    // 01:59:17 CET; the clocks go from 02:00 to 03:00, 43 s later.
    QTest::newRow("spring forward onto 03:00")
        << utc(2026, 3, 29, 0, 59, 17) << QStringLiteral("Europe/Berlin") << int(Run)
        << qint64(43'000) << QString() << QDate(2026, 3, 29) << true << false << true;
    // 02:59:30 CEST; the clocks go back to 02:00, so 03:00 comes an hour later.
    QTest::newRow("fall back before 03:00")
        << utc(2026, 10, 25, 0, 59, 30) << QStringLiteral("Europe/Berlin") << int(Run)
        << qint64(3'630'000) << QString() << QDate(2026, 10, 25) << true << false << true;
    // 02:59:40 EET; the clocks go from 03:00 to 04:00: 03:00 never comes.
    QTest::newRow("03:00 skipped")
        << utc(2026, 3, 29, 0, 59, 40) << QStringLiteral("Europe/Helsinki") << int(Run)
        << qint64(20'000) << QString() << QDate(2026, 3, 29) << true << false << true;
    // 23:59:40 -04; the clocks go from midnight to 01:00: midnight never comes.
    QTest::newRow("midnight skipped")
        << utc(2026, 9, 6, 3, 59, 40) << QStringLiteral("America/Santiago") << int(Run)
        << qint64(20'000) << QString() << QDate(2026, 9, 6) << false << true << false;

    // The wall clock moves while the timers do not: seen within a minute.
    QTest::newRow("asleep over midnight")
        << utc(2026, 12, 15, 19, 0, 0) << riyadh << int(Jump) << qint64(8 * 3'600'000) << QString()
        << QDate(2026, 12, 16) << true << true << true;
    QTest::newRow("clock set back over midnight")
        << utc(2026, 12, 15, 21, 10, 0) << riyadh << int(Jump) << qint64(-20 * 60'000) << QString()
        << QDate(2026, 12, 15) << false << true << false;
    QTest::newRow("clock set back over noon")
        << utc(2026, 12, 15, 9, 5, 0) << riyadh << int(Jump) << qint64(-10 * 60'000) << QString()
        << QDate(2026, 12, 15) << true << false << true;
    // 23:30 in Riyadh is 05:30 the next morning in Tokyo.
    QTest::newRow("time zone changed")
        << utc(2026, 12, 15, 20, 30, 0) << riyadh << int(Zone) << qint64(0)
        << QStringLiteral("Asia/Tokyo") << QDate(2026, 12, 16) << true << true << true;
}

void TestDayClock::turns()
{
    QFETCH(QDateTime, startUtc);
    QFETCH(QString, zone);
    QFETCH(int, action);
    QFETCH(qint64, ms);
    QFETCH(QString, newZone);
    QFETCH(QDate, today);
    QFETCH(bool, morning);
    QFETCH(bool, newDay);
    QFETCH(bool, newPeriod);

    Computer pc(startUtc, zone);
    const Zikr zikr(QStringLiteral("s#0"), QStringLiteral("سبحان الله"), 3, QString());
    pc.progress->increment(zikr);

    DayClock &clock = *pc.clock;
    QSignalSpy days(&clock, &DayClock::dayChanged);
    QSignalSpy periods(&clock, &DayClock::periodChanged);
    QSignalSpy changes(&clock, &DayClock::changed);
    QSignalSpy stored(pc.progress.get(), &ProgressStore::changed);
    // Whoever hears of the new day already reads the new day's counts.
    int doneWhenTold = -1;
    connect(&clock, &DayClock::dayChanged, this, [&] { doneWhenTold = pc.progress->done(zikr); });

    if (action == Run) {
        pc.timers.advance(std::chrono::milliseconds(ms - 1));
        QCOMPARE(changes.count(), 0);
        pc.timers.advance(1ms);
    } else {
        if (action == Jump)
            pc.jumped += std::chrono::milliseconds(ms);
        else
            pc.zone = QTimeZone(newZone.toUtf8());
        QCOMPARE(changes.count(), 0); // no timer has looked yet
        pc.timers.advance(DayClock::kLongestWait);
    }

    QCOMPARE(clock.today(), today);
    QCOMPARE(clock.isMorning(), morning);
    QCOMPARE(days.count(), newDay ? 1 : 0);
    QCOMPARE(periods.count(), newPeriod ? 1 : 0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(stored.count(), newDay ? 1 : 0);
    QCOMPARE(pc.progress->done(zikr), newDay ? 0 : 1);
    QCOMPARE(doneWhenTold, newDay ? 0 : -1);
    // Still aimed: the clock never stops looking.
    QVERIFY(pc.timer->isActive());
    QVERIFY(pc.timer->lastDelay <= DayClock::kLongestWait);
}

void TestDayClock::nothingHappensBetweenTurns()
{
    // A whole day and a half, minute by minute in between the turns: each
    // turn once, nothing else.
    Computer pc(utc(2026, 12, 15, 6, 0, 7), QStringLiteral("Asia/Riyadh")); // 09:00:07
    QSignalSpy days(pc.clock.get(), &DayClock::dayChanged);
    QSignalSpy periods(pc.clock.get(), &DayClock::periodChanged);
    pc.timers.advance(40h); // to 01:00:07 two days on
    // 12:00 (evening), midnight, 03:00 (morning), 12:00, midnight.
    QCOMPARE(days.count(), 2);
    QCOMPARE(periods.count(), 3);
    QCOMPARE(pc.clock->today(), QDate(2026, 12, 17));
    QVERIFY(!pc.clock->isMorning());
}

void TestDayClock::checkSeesAJumpAtOnce()
{
    // Back from sleep, the window becomes active before any timer runs.
    Computer pc(utc(2026, 12, 15, 19, 0, 0), QStringLiteral("Asia/Riyadh"));
    QSignalSpy days(pc.clock.get(), &DayClock::dayChanged);
    pc.jumped = 10h;
    pc.clock->check();
    QCOMPARE(days.count(), 1);
    QCOMPARE(pc.clock->today(), QDate(2026, 12, 16));
    pc.clock->check();
    QCOMPARE(days.count(), 1);
}

void TestDayClock::newBoundsTakeEffectAtOnce()
{
    // 04:00: morning by the default bounds, still evening when the morning
    // starts at 05:00.
    Computer pc(utc(2026, 12, 15, 1, 0, 0), QStringLiteral("Asia/Riyadh"));
    DayClock &clock = *pc.clock;
    QVERIFY(clock.isMorning());
    QSignalSpy bounds(&clock, &DayClock::boundsChanged);
    QSignalSpy periods(&clock, &DayClock::periodChanged);

    const DayPeriod later(5 * 60, 12 * 60);
    clock.setDayPeriod(later);
    QCOMPARE(bounds.count(), 1);
    QVERIFY(clock.dayPeriod() == later);
    QCOMPARE(periods.count(), 1);
    QVERIFY(!clock.isMorning());

    clock.setDayPeriod(later);
    QCOMPARE(bounds.count(), 1);

    // The clock now turns at the new start, to the millisecond.
    pc.timers.advance(1h - 1ms);
    QVERIFY(!clock.isMorning());
    pc.timers.advance(1ms);
    QVERIFY(clock.isMorning());
    QCOMPARE(periods.count(), 2);
}

QTEST_GUILESS_MAIN(TestDayClock)
#include "tst_day_clock.moc"
