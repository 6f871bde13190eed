#include "app/reminder_controller.h"
#include "services/app_settings.h"
#include "services/day_clock.h"
#include "services/prayer_day.h"
#include "services/prayer_settings.h"
#include "services/reminder_scheduler.h"
#include "storage/preference_store.h"

#include "fake_timer.h"
#include "test_support.h"

#include <QTimeZone>
#include <QtTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using PrayerTimes::Prayer;
using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::TempStore;
using Section = ReminderScheduler::Section;

namespace {

struct PlaceRow
{
    const char *name;
    double latitude;
    double longitude;
    const char *zone;
    const char *country;
};
const PlaceRow kMakkah { "مكة المكرمة", 21.4225, 39.8262, "Asia/Riyadh", "SA" };
const PlaceRow kLondon { "لندن", 51.5074, -0.1278, "Europe/London", "GB" };

// The app as the composition root wires it, on a computer whose timers run
// on `timers` and whose wall clock is `timers` plus what it was moved by,
// in a zone that can change under it.
struct Computer
{
    Computer(const QDateTime &startLocal, const QString &zoneId)
        : zone(zoneId.toUtf8())
    {
        start = QDateTime(startLocal.date(), startLocal.time(), zone);
        startApp();
    }
    [[nodiscard]] QDateTime wall() const
    {
        return start.addMSecs((timers.now() + moved).count()).toTimeZone(zone);
    }
    void startApp()
    {
        settings = std::make_unique<AppSettings>(prefs.get());
        prayers = std::make_unique<PrayerSettings>(prefs.get());
        dayClock = std::make_unique<DayClock>(
            nullptr, [this] { return wall(); }, std::make_unique<FakeTimer>(&timers));
        day = std::make_unique<PrayerDay>(
            prayers.get(), settings.get(), dayClock.get(), [this] { return wall(); },
            std::make_unique<FakeTimer>(&timers));
        scheduler = std::make_unique<ReminderScheduler>(
            settings.get(), prefs.get(), [](Section) { return ReminderScheduler::Progress {}; },
            [this] { return wall(); }, std::make_unique<FakeTimer>(&timers));
        // Listening, and handed the prayers, before the first check, as the
        // composition root does it.
        QObject::connect(
            scheduler.get(), &ReminderScheduler::remind, scheduler.get(), [this](Section s) {
                sent << QStringLiteral("%1 %2").arg(
                    QString::fromLatin1(s == Section::Morning ? "morning" : "evening"),
                    wall().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            });
        QObject::connect(scheduler.get(), &ReminderScheduler::remindAfterPrayer, scheduler.get(),
            [this](const QString &prayer) {
                sent << QStringLiteral("after %1 %2")
                            .arg(prayer, wall().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            });
        scheduler->setPrayerDue([this](Section s, QDate d) {
            return day->reminderDue(
                s == Section::Morning ? DayPeriod::Part::Morning : DayPeriod::Part::Evening, d);
        });
        scheduler->setAfterPrayers(ReminderController::afterPrayersFrom(day.get()));
        QObject::connect(prayers.get(), &PrayerSettings::changed, scheduler.get(),
            [this] { scheduler->prayerSettingsChanged(); });
        scheduler->setDayPeriod(dayClock->dayPeriod());
        QObject::connect(dayClock.get(), &DayClock::boundsChanged, scheduler.get(),
            [this] { scheduler->setDayPeriod(dayClock->dayPeriod()); });
        scheduler->check();
    }
    void restart()
    {
        scheduler.reset();
        day.reset();
        dayClock.reset();
        prayers.reset();
        settings.reset();
        prefs.reopen();
        startApp();
    }
    void setPlace(const PlaceRow &p)
    {
        QVERIFY(prayers->setPlace(QString::fromUtf8(p.name), QString::fromLatin1(p.country),
            p.latitude, p.longitude, QString::fromLatin1(p.zone)));
    }
    // The prayer's time at the place on that date.
    [[nodiscard]] QDateTime prayerOn(QDate date, Prayer prayer) const
    {
        const std::optional<PrayerTimes::Day> times = day->timesOn(date);
        return times ? times->at(prayer) : QDateTime();
    }

    QDateTime start;
    QTimeZone zone;
    FakeClock timers;
    std::chrono::milliseconds moved { 0 };
    TempStore prefs;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<PrayerSettings> prayers;
    std::unique_ptr<DayClock> dayClock;
    std::unique_ptr<PrayerDay> day;
    std::unique_ptr<ReminderScheduler> scheduler;
    QStringList sent;
};

QString stamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QDateTime local(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

int minuteOf(const QDateTime &t)
{
    return t.time().hour() * 60 + t.time().minute();
}

} // namespace

class TestPrayerDay : public QObject
{
    Q_OBJECT

private slots:
    void noPlaceKeepsTheClockDay();
    void periodFollowsFajrAndDhuhr_data();
    void periodFollowsFajrAndDhuhr();
    void periodMovesWithTheComputersZone();
    void recomputedAtMidnightAndOnChanges();
    void remindersFollowThePrayer_data();
    void remindersFollowThePrayer();
    void reminderMovedPastItsTimeStartsTomorrow();
    void afterEachPrayer_data();
    void afterEachPrayer();
    void nextPrayerAndTimeLeft_data();
    void nextPrayerAndTimeLeft();
    void ramadanFollowsTheShownHijriDate();
    void onlyWhatTheTimesUseMovesThem();
    void noPlaceNothingTicks();
};

void TestPrayerDay::noPlaceKeepsTheClockDay()
{
    Computer pc(local(2026, 12, 15, 5, 0), QStringLiteral("Asia/Riyadh"));
    QVERIFY(!pc.day->hasPlace());
    QCOMPARE(pc.dayClock->dayPeriod(), DayPeriod());
    QVERIFY(pc.day->rows().isEmpty());
    QVERIFY(pc.day->nextText().isEmpty());
    // A reminder that would follow the prayer keeps its fixed time.
    pc.prayers->setMorningAfterPrayer(true);
    pc.settings->setMorningReminderTime(6 * 60);
    pc.settings->setMorningReminder(true);
    pc.timers.advance(2h);
    QCOMPARE(pc.sent, QStringList { "morning 2026-12-15 06:00" });
}

void TestPrayerDay::periodFollowsFajrAndDhuhr_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("london");

    QTest::addRow("Makkah in winter") << QDate(2026, 12, 15) << "Asia/Riyadh" << false;
    QTest::addRow("Makkah in summer") << QDate(2026, 6, 21) << "Asia/Riyadh" << false;
    QTest::addRow("London, clocks forward") << QDate(2026, 3, 29) << "Europe/London" << true;
    QTest::addRow("London in summer") << QDate(2026, 6, 21) << "Europe/London" << true;
}

void TestPrayerDay::periodFollowsFajrAndDhuhr()
{
    QFETCH(QDate, date);
    QFETCH(QString, zone);
    QFETCH(bool, london);

    Computer pc(QDateTime(date, QTime(12, 30)), zone);
    pc.setPlace(london ? kLondon : kMakkah);
    const DayPeriod period = pc.dayClock->dayPeriod();
    QCOMPARE(period.morningStart(), pc.prayerOn(date, Prayer::Fajr).time());
    QCOMPARE(period.eveningStart(), pc.prayerOn(date, Prayer::Dhuhr).time());
    QVERIFY(period != DayPeriod());
    // The scheduler was handed the same bounds.
    QCOMPARE(pc.scheduler->dayPeriod(), period);
    // Cleared: back to the clock's own day.
    pc.prayers->clearPlace();
    QCOMPARE(pc.dayClock->dayPeriod(), DayPeriod());
}

void TestPrayerDay::periodMovesWithTheComputersZone()
{
    // The place is Makkah; the computer moves from Riyadh to London time.
    // The times shown stay Makkah's; the day period, which the computer's
    // clock reads, takes the same moments in London time.
    Computer pc(local(2026, 12, 15, 13, 0), QStringLiteral("Asia/Riyadh"));
    pc.setPlace(kMakkah);
    const QVariantList rowsBefore = pc.day->rows();
    const QDateTime fajr = pc.prayerOn(QDate(2026, 12, 15), Prayer::Fajr);
    QCOMPARE(pc.dayClock->dayPeriod().morningStart(), fajr.time());

    pc.zone = QTimeZone("Europe/London");
    pc.timers.advance(1min);
    QCOMPARE(pc.dayClock->dayPeriod().morningStart(),
        fajr.toTimeZone(QTimeZone("Europe/London")).time());
    QCOMPARE(pc.day->rows().first().toMap().value(QStringLiteral("time")),
        rowsBefore.first().toMap().value(QStringLiteral("time")));
}

void TestPrayerDay::recomputedAtMidnightAndOnChanges()
{
    Computer pc(local(2026, 6, 20, 23, 58), QStringLiteral("Europe/London"));
    pc.setPlace(kLondon);
    const int fajrBefore = minuteOf(pc.prayerOn(QDate(2026, 6, 20), Prayer::Fajr));
    QCOMPARE(pc.dayClock->dayPeriod().morningStart().hour() * 60
            + pc.dayClock->dayPeriod().morningStart().minute(),
        fajrBefore);
    // Past midnight: the new day's times.
    pc.timers.advance(3min);
    QCOMPARE(pc.dayClock->dayPeriod().morningStart(),
        pc.prayerOn(QDate(2026, 6, 21), Prayer::Fajr).time());
    // After a sleep of three days, woken: that day's.
    pc.moved += 72h;
    pc.timers.advance(1min);
    QCOMPARE(pc.dayClock->dayPeriod().morningStart(),
        pc.prayerOn(QDate(2026, 6, 24), Prayer::Fajr).time());
    // Another method: other angles, another Fajr.
    const QTime mwl = pc.dayClock->dayPeriod().morningStart();
    QVERIFY(pc.prayers->setMethod(QStringLiteral("isna")));
    QVERIFY(pc.dayClock->dayPeriod().morningStart() > mwl);
    QCOMPARE(pc.dayClock->dayPeriod().morningStart(),
        pc.prayerOn(QDate(2026, 6, 24), Prayer::Fajr).time());
}

void TestPrayerDay::remindersFollowThePrayer_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("london");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("minutes");

    QTest::addRow("morning 20 after Fajr, Makkah")
        << local(2026, 12, 15, 1, 0) << "Asia/Riyadh" << false << 0 << 20;
    QTest::addRow("morning right at Fajr")
        << local(2026, 12, 15, 1, 0) << "Asia/Riyadh" << false << 0 << 0;
    QTest::addRow("morning 120 after Fajr")
        << local(2026, 12, 15, 1, 0) << "Asia/Riyadh" << false << 0 << 120;
    QTest::addRow("evening 20 after Asr, Makkah")
        << local(2026, 12, 15, 12, 30) << "Asia/Riyadh" << false << 1 << 20;
    QTest::addRow("morning on the day the clocks go forward, London")
        << local(2026, 3, 29, 0, 30) << "Europe/London" << true << 0 << 20;
    QTest::addRow("evening on the day the clocks go back, London")
        << local(2026, 10, 25, 12, 30) << "Europe/London" << true << 1 << 45;
}

void TestPrayerDay::remindersFollowThePrayer()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, zone);
    QFETCH(bool, london);
    QFETCH(int, part);
    QFETCH(int, minutes);

    Computer pc(local(2026, 1, 1, 0, 0), zone);
    pc.setPlace(london ? kLondon : kMakkah);
    const bool morning = part == 0;
    if (morning) {
        pc.prayers->setMorningAfterPrayer(true);
        pc.prayers->setMorningMinutesAfter(minutes);
        pc.settings->setMorningReminder(true);
    } else {
        pc.prayers->setEveningAfterPrayer(true);
        pc.prayers->setEveningMinutesAfter(minutes);
        pc.settings->setEveningReminder(true);
    }
    // Restarted on the day itself, from the store.
    pc.moved += std::chrono::milliseconds(
        pc.wall().msecsTo(QDateTime(start.date(), start.time(), pc.zone)));
    pc.sent.clear();
    pc.restart();
    pc.timers.advance(14h);

    const QDateTime due = pc.prayerOn(start.date(), morning ? Prayer::Fajr : Prayer::Asr)
                              .addSecs(minutes * 60)
                              .toTimeZone(pc.zone);
    QCOMPARE(pc.sent,
        QStringList { QStringLiteral("%1 %2").arg(
            QString::fromLatin1(morning ? "morning" : "evening"), stamp(due)) });
}

void TestPrayerDay::reminderMovedPastItsTimeStartsTomorrow()
{
    // At 09:00 in Makkah the user turns on "20 minutes after Fajr": Fajr
    // was hours ago, so no missed reminder now; tomorrow's comes on time.
    Computer pc(local(2026, 12, 15, 9, 0), QStringLiteral("Asia/Riyadh"));
    pc.setPlace(kMakkah);
    pc.settings->setMorningReminderTime(11 * 60);
    pc.settings->setMorningReminder(true);
    pc.prayers->setMorningAfterPrayer(true);
    pc.timers.advance(24h);
    const QDateTime due = pc.prayerOn(QDate(2026, 12, 16), Prayer::Fajr).addSecs(20 * 60);
    QCOMPARE(pc.sent, QStringList { QStringLiteral("morning ") + stamp(due) });
}

void TestPrayerDay::afterEachPrayer_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("london");
    QTest::addColumn<int>("minutes");
    // The reminder is turned on at the start (as the user does), then:
    // "run 5h" lets the timers run; "jump 2h" moves the wall clock while
    // they stand still (sleep); "wake" checks at once (the window became
    // active); "restart" quits and starts again on the same store; "off";
    // "minutes 5"; "silence" (stop reminding today); "zone X".
    QTest::addColumn<QStringList>("steps");
    // "dhuhr 2026-12-15": after that prayer of the place's date, on time
    // (the prayer and the minutes in force then, on the computer's clock);
    // "... @2026-12-15 17:00": at that wall time (a missed one).
    QTest::addColumn<QStringList>("expected");

    const QString riyadh = QStringLiteral("Asia/Riyadh");
    const QStringList fiveOf15 { "fajr 2026-12-15", "dhuhr 2026-12-15", "asr 2026-12-15",
        "maghrib 2026-12-15", "isha 2026-12-15" };

    // Turned on at 03:00, yesterday's Isha is in force: chosen past its
    // time, it is not a missed one.
    QTest::addRow("the five occasions of a day") << local(2026, 12, 15, 3, 0) << riyadh << false
                                                 << 20 << QStringList { "run 24h" } << fiveOf15;
    QTest::addRow("right at each prayer") << local(2026, 12, 15, 3, 0) << riyadh << false << 0
                                          << QStringList { "run 24h" } << fiveOf15;
    QTest::addRow("two days running, once each")
        << local(2026, 12, 15, 3, 0) << riyadh << false << 20 << QStringList { "run 48h" }
        << fiveOf15
            + QStringList { "fajr 2026-12-16", "dhuhr 2026-12-16", "asr 2026-12-16",
                  "maghrib 2026-12-16", "isha 2026-12-16" };
    // 15:00 is after Dhuhr's reminder, before Asr's.
    QTest::addRow("a restart in the middle: not again")
        << local(2026, 12, 15, 3, 0) << riyadh << false << 20
        << QStringList { "run 12h", "restart", "run 12h" } << fiveOf15;
    QTest::addRow("asleep across Asr's time, woken before Maghrib: once, at once")
        << local(2026, 12, 15, 3, 0) << riyadh << false << 20
        << QStringList { "run 12h", "jump 2h", "wake", "run 10h" }
        << QStringList { "fajr 2026-12-15", "dhuhr 2026-12-15", "asr 2026-12-15 @2026-12-15 17:00",
               "maghrib 2026-12-15", "isha 2026-12-15" };
    QTest::addRow("closed across Fajr's and Dhuhr's times: only Dhuhr's, at the start")
        << local(2026, 12, 15, 3, 0) << riyadh << false << 20
        << QStringList { "run 1h", "jump 10h", "restart", "run 1h" }
        << QStringList { "dhuhr 2026-12-15 @2026-12-15 14:00" };
    // Asleep from 11:00 to 16:00: Dhuhr's was due, and over at Asr.
    QTest::addRow("missed until the next prayer: never")
        << local(2026, 12, 15, 3, 0) << riyadh << false << 20
        << QStringList { "run 8h", "jump 5h", "wake", "run 1h" }
        << QStringList { "fajr 2026-12-15", "asr 2026-12-15 @2026-12-15 16:00" };
    QTest::addRow("Isha's lasts past midnight")
        << local(2026, 12, 15, 19, 0) << riyadh << false << 20
        << QStringList { "run 10m", "jump 6h", "wake", "run 10m" }
        << QStringList { "isha 2026-12-15 @2026-12-16 01:10" };
    // Umm al-Qura's Isha is 90 minutes after Maghrib: Maghrib's reminder,
    // due after Isha, still comes, and Isha's after it.
    QTest::addRow("minutes reaching past the next prayer")
        << local(2026, 12, 15, 12, 0) << riyadh << false << 120 << QStringList { "run 12h" }
        << QStringList { "dhuhr 2026-12-15", "asr 2026-12-15", "maghrib 2026-12-15",
               "isha 2026-12-15" };
    QTest::addRow("turned off") << local(2026, 12, 15, 3, 0) << riyadh << false << 20
                                << QStringList { "run 10h", "off", "run 14h" }
                                << QStringList { "fajr 2026-12-15", "dhuhr 2026-12-15" };
    // At 12:30 Dhuhr's reminder (12:41) is ahead; moved to 5 minutes it is
    // past: no missed one, Asr's at 5 minutes.
    QTest::addRow("minutes moved past the time: the next prayer's")
        << local(2026, 12, 15, 12, 30) << riyadh << false << 20
        << QStringList { "minutes 5", "run 4h" } << QStringList { "asr 2026-12-15" };
    QTest::addRow("silenced today, reminded tomorrow")
        << local(2026, 12, 15, 3, 0) << riyadh << false << 20
        << QStringList { "silence", "run 27h" } << QStringList { "fajr 2026-12-16" };
    // London leaves GMT for BST at 01:00 on 29 March 2026, and goes back at
    // 02:00 on 25 October.
    QTest::addRow("daylight saving begins, London")
        << local(2026, 3, 29, 0, 30) << QStringLiteral("Europe/London") << true << 20
        << QStringList { "run 23h" }
        << QStringList { "fajr 2026-03-29", "dhuhr 2026-03-29", "asr 2026-03-29",
               "maghrib 2026-03-29", "isha 2026-03-29" };
    QTest::addRow("daylight saving ends, London")
        << local(2026, 10, 25, 0, 30) << QStringLiteral("Europe/London") << true << 20
        << QStringList { "run 25h" }
        << QStringList { "fajr 2026-10-25", "dhuhr 2026-10-25", "asr 2026-10-25",
               "maghrib 2026-10-25", "isha 2026-10-25" };
    // The computer on London's clock, the place Makkah: Makkah's prayers,
    // at their moments on London's clock.
    QTest::addRow("the place's prayers on another zone's clock")
        << local(2026, 12, 15, 0, 0) << QStringLiteral("Europe/London") << false << 20
        << QStringList { "run 24h" } << fiveOf15;
}

void TestPrayerDay::afterEachPrayer()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, zone);
    QFETCH(bool, london);
    QFETCH(int, minutes);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    Computer pc(start, zone);
    pc.setPlace(london ? kLondon : kMakkah);
    pc.prayers->setAfterPrayerMinutes(minutes);
    pc.prayers->setAfterPrayerReminder(true);
    int minutesNow = minutes;
    for (const QString &step : std::as_const(steps)) {
        const QStringList w = step.split(u' ');
        if (w[0] == u"run") {
            pc.timers.advance(std::chrono::minutes(
                w[1].endsWith(u'h') ? w[1].chopped(1).toInt() * 60 : w[1].chopped(1).toInt()));
        } else if (w[0] == u"jump") {
            pc.moved += std::chrono::hours(w[1].chopped(1).toInt());
        } else if (w[0] == u"wake") {
            pc.scheduler->check();
        } else if (w[0] == u"restart") {
            pc.restart();
        } else if (w[0] == u"off") {
            pc.prayers->setAfterPrayerReminder(false);
        } else if (w[0] == u"minutes") {
            minutesNow = w[1].toInt();
            pc.prayers->setAfterPrayerMinutes(minutesNow);
        } else if (w[0] == u"silence") {
            pc.scheduler->silenceToday();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

    QStringList want;
    for (const QString &e : std::as_const(expected)) {
        const QStringList w = e.split(u' ');
        int i = 0;
        while (i < PrayerTimes::kPrayerCount && PrayerTimes::key(Prayer(i)) != w[0])
            ++i;
        QVERIFY2(i < PrayerTimes::kPrayerCount, qPrintable(e));
        const Prayer prayer = Prayer(i);
        const QDate date = QDate::fromString(w[1], Qt::ISODate);
        const QString at = e.contains(u'@')
            ? e.section(u'@', 1)
            : stamp(pc.prayerOn(date, prayer).addSecs(minutesNow * 60).toTimeZone(pc.zone));
        want << QStringLiteral("after %1 %2").arg(PrayerTimes::arabicName(prayer), at);
    }
    QCOMPARE(pc.sent, want);
}

void TestPrayerDay::nextPrayerAndTimeLeft_data()
{
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("markedRow");

    QTest::addRow("just after Dhuhr: Asr") << int(Prayer::Dhuhr) << 60 << "العصر" << 3;
    QTest::addRow("just after Fajr: sunrise") << int(Prayer::Fajr) << 1 << "الشروق" << 1;
    QTest::addRow("after Isha: tomorrow's Fajr") << int(Prayer::Isha) << 60 << "الفجر" << -1;
}

void TestPrayerDay::nextPrayerAndTimeLeft()
{
    QFETCH(int, after);
    QFETCH(int, secondsLater);
    QFETCH(QString, name);
    QFETCH(int, markedRow);

    const QDate date(2026, 12, 15);
    Computer pc(QDateTime(date, QTime(0, 30)), QStringLiteral("Asia/Riyadh"));
    pc.setPlace(kMakkah);
    const QDateTime from = pc.prayerOn(date, Prayer(after)).addSecs(secondsLater);
    pc.timers.advance(std::chrono::milliseconds(pc.wall().msecsTo(from)));
    QCOMPARE(pc.wall(), from);

    const auto next = pc.day->next();
    QVERIFY(next);
    const QDateTime target = markedRow >= 0 ? pc.prayerOn(date, Prayer(markedRow))
                                            : pc.prayerOn(date.addDays(1), Prayer::Fajr);
    QCOMPARE(next->second, target);
    const qint64 left = (from.secsTo(target) + 59) / 60;
    QCOMPARE(pc.day->nextText(),
        QStringLiteral("%1 بعد %2:%3")
            .arg(name)
            .arg(left / 60)
            .arg(left % 60, 2, 10, QLatin1Char('0')));

    const QVariantList rows = pc.day->rows();
    QCOMPARE(rows.size(), 6);
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap row = rows.at(i).toMap();
        QCOMPARE(row.value(QStringLiteral("next")).toBool(), i == (markedRow < 0 ? 0 : markedRow));
        QVERIFY(row.value(QStringLiteral("accessibleName"))
                    .toString()
                    .startsWith(row.value(QStringLiteral("name")).toString()));
    }
    QVERIFY2(pc.day->nextSpoken().startsWith(name + QLatin1Char(' ')
                 + target.toString(QStringLiteral("HH:mm")) + QStringLiteral("، التالية، بعد ")),
        qPrintable(pc.day->nextSpoken()));
    // A minute on, the time left is a minute less; the rows stay as they
    // are (a view built on them is not built anew each minute).
    QSignalSpy rowsChanged(pc.day.get(), &PrayerDay::changed);
    QSignalSpy timeLeftChanged(pc.day.get(), &PrayerDay::timeLeftChanged);
    QVERIFY(left > 1);
    pc.timers.advance(60s);
    const qint64 less = left - 1;
    QVERIFY2(pc.day->nextText().endsWith(
                 QStringLiteral("%1:%2").arg(less / 60).arg(less % 60, 2, 10, QLatin1Char('0'))),
        qPrintable(pc.day->nextText()));
    QCOMPARE(timeLeftChanged.count(), 1);
    QCOMPARE(rowsChanged.count(), 0);
    // Past the time marked, another is next: the rows change.
    pc.timers.advance(std::chrono::milliseconds(pc.wall().msecsTo(target)) + 1min);
    QVERIFY(rowsChanged.count() >= 1);
    QVERIFY(pc.day->next()->second > target);
}

void TestPrayerDay::ramadanFollowsTheShownHijriDate()
{
    // 28 February 2025 is 29 Sha'ban 1446 by Umm al-Qura; moved a day on
    // it shows 1 Ramadan, and Isha comes 120 minutes after Maghrib.
    Computer pc(local(2025, 2, 28, 10, 0), QStringLiteral("Asia/Riyadh"));
    pc.setPlace(kMakkah);
    const auto gap = [&pc] {
        const auto &today = pc.day->today();
        return today ? today->at(Prayer::Maghrib).secsTo(today->at(Prayer::Isha)) / 60 : -1;
    };
    QVERIFY(std::abs(gap() - 90) <= 1);
    pc.settings->setHijriOffset(1);
    QVERIFY(std::abs(gap() - 120) <= 1);
}

void TestPrayerDay::onlyWhatTheTimesUseMovesThem()
{
    Computer pc(local(2026, 12, 15, 10, 0), QStringLiteral("Asia/Riyadh"));
    pc.setPlace(kMakkah);
    QSignalSpy changed(pc.day.get(), &PrayerDay::changed);
    // The reading font, theme and reminders change no time.
    pc.settings->setFontSize(pc.settings->fontSize() + 2);
    pc.settings->setGridLayout(!pc.settings->gridLayout());
    pc.settings->setMorningReminder(true);
    QCOMPARE(changed.count(), 0);
    // The Hijri offset may (Ramadan's Isha): worked out again.
    pc.settings->setHijriOffset(1);
    QCOMPARE(changed.count(), 1);
}

void TestPrayerDay::noPlaceNothingTicks()
{
    // With no place nothing is shown: no minute tells anything.
    Computer pc(local(2026, 12, 15, 10, 0), QStringLiteral("Asia/Riyadh"));
    QSignalSpy changed(pc.day.get(), &PrayerDay::changed);
    QSignalSpy timeLeft(pc.day.get(), &PrayerDay::timeLeftChanged);
    pc.timers.advance(10min);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(timeLeft.count(), 0);
    // A place set: the minutes tick; cleared: they stop again.
    pc.setPlace(kMakkah);
    timeLeft.clear();
    pc.timers.advance(2min);
    QCOMPARE(timeLeft.count(), 2);
    pc.prayers->clearPlace();
    timeLeft.clear();
    pc.timers.advance(10min);
    QCOMPARE(timeLeft.count(), 0);
}

QTEST_GUILESS_MAIN(TestPrayerDay)
#include "tst_prayer_day.moc"
