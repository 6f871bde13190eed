#include "services/app_settings.h"
#include "services/reminder_scheduler.h"
#include "storage/preference_store.h"

#include "fake_timer.h"
#include "test_support.h"

#include <QTimeZone>
#include <QtTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::TempStore;

namespace {

using Section = ReminderScheduler::Section;

// A computer whose timers run on `timers` (they stand still while it
// sleeps) and whose wall clock is `timers` plus whatever the clock was
// moved by, in a time zone that can change under the app. The app on it
// can be restarted on the same store.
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
        auto t = std::make_unique<FakeTimer>(&timers);
        scheduler = std::make_unique<ReminderScheduler>(
            settings.get(), prefs.get(),
            [this](Section s) { return s == Section::Morning ? morning : evening; },
            [this] { return wall(); }, std::move(t));
        QObject::connect(scheduler.get(), &ReminderScheduler::remind, scheduler.get(),
            [this](Section s, int done, int total) {
                sent << QStringLiteral("%1 %2 %3/%4")
                            .arg(QString::fromLatin1(s == Section::Morning ? "morning" : "evening"),
                                wall().toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                            .arg(done)
                            .arg(total);
            });
        scheduler->check();
    }
    void restart()
    {
        scheduler.reset();
        settings.reset();
        prefs.reopen();
        startApp();
    }

    QDateTime start;
    QTimeZone zone;
    FakeClock timers;
    std::chrono::milliseconds moved { 0 };
    TempStore prefs;
    ReminderScheduler::Progress morning { 0, 10 };
    ReminderScheduler::Progress evening { 0, 12 };
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<ReminderScheduler> scheduler;
    QStringList sent;
};

// "90m", "-2h", "4h29m", "30s".
std::chrono::milliseconds parseSpan(const QString &text)
{
    qint64 total = 0;
    qint64 n = 0;
    const qint64 sign = text.startsWith(u'-') ? -1 : 1;
    for (const QChar c : text) {
        if (c.isDigit()) {
            n = n * 10 + c.digitValue();
        } else if (c != u'-') {
            total += n * (c == u'h' ? 3'600'000 : c == u'm' ? 60'000 : 1000);
            n = 0;
        }
    }
    return std::chrono::milliseconds(sign * total);
}

QDateTime local(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

} // namespace

class TestReminderScheduler : public QObject
{
    Q_OBJECT

private slots:
    void schedule_data();
    void schedule();
    void sentListKeepsOnlyNearbyDays();
    void occasionsFollowTheDayPeriod();
};

void TestReminderScheduler::schedule_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("zone");
    // Stored before the app starts: "morning 06:00", "evening 17:00" turn a
    // reminder on at that time; "all" reminds even of a complete section.
    QTest::addColumn<QStringList>("settings");
    // Steps, one after another: "run 5m" lets the timers run (the computer
    // is awake); "jump 2h" moves the wall clock while the timers stand still
    // (sleep, or the clock set by hand; may be negative); "zone X"; "wake"
    // (the window became active: a check at once); "restart" (the app quits
    // and starts again on the same store); "complete morning", "part
    // morning" (3 azkar done); "silence" (stop reminding today); "set
    // morning 07:00" (the user turns it on or moves it while the app runs).
    QTest::addColumn<QStringList>("steps");
    // Reminders sent: section, local wall time, progress.
    QTest::addColumn<QStringList>("expected");

    const QString riyadh = QStringLiteral("Asia/Riyadh");
    const QStringList morning { QStringLiteral("morning 06:00") };
    const QStringList both { QStringLiteral("morning 06:00"), QStringLiteral("evening 17:00") };

    QTest::addRow("before the time") << local(2026, 12, 15, 5, 0) << riyadh << morning
                                     << QStringList { "run 59m" } << QStringList {};
    QTest::addRow("at the time") << local(2026, 12, 15, 5, 0) << riyadh << morning
                                 << QStringList { "run 61m" }
                                 << QStringList { "morning 2026-12-15 06:00 0/10" };
    QTest::addRow("once only, however long it runs")
        << local(2026, 12, 15, 5, 0) << riyadh << morning << QStringList { "run 18h" }
        << QStringList { "morning 2026-12-15 06:00 0/10" };
    QTest::addRow("partly done: the progress goes along")
        << local(2026, 12, 15, 5, 0) << riyadh << morning
        << QStringList { "part morning", "run 2h" }
        << QStringList { "morning 2026-12-15 06:00 3/10" };
    QTest::addRow("asleep across the time, woken within the morning")
        << local(2026, 12, 15, 5, 0) << riyadh << morning << QStringList { "jump 4h", "run 2m" }
        << QStringList { "morning 2026-12-15 09:01 0/10" }; // within the minute
    QTest::addRow("woken, the window active: at once")
        << local(2026, 12, 15, 5, 0) << riyadh << morning
        << QStringList { "jump 4h10m", "wake", "run 1h" }
        << QStringList { "morning 2026-12-15 09:10 0/10" };
    QTest::addRow("asleep until after the morning")
        << local(2026, 12, 15, 5, 0) << riyadh << morning << QStringList { "jump 7h", "run 10h" }
        << QStringList {};
    QTest::addRow("started late in the morning")
        << local(2026, 12, 15, 11, 59) << riyadh << morning << QStringList {}
        << QStringList { "morning 2026-12-15 11:59 0/10" };
    QTest::addRow("started in the afternoon: no morning reminder") << local(2026, 12, 15, 12,
        0) << riyadh << morning << QStringList { "run 10h" } << QStringList {};
    QTest::addRow("complete before its time: nothing")
        << local(2026, 12, 15, 5, 0) << riyadh << morning
        << QStringList { "complete morning", "run 2h" } << QStringList {};
    QTest::addRow("complete before its time, reminded all the same")
        << local(2026, 12, 15, 5, 0) << riyadh << QStringList { "morning 06:00", "all" }
        << QStringList { "complete morning", "run 2h" }
        << QStringList { "morning 2026-12-15 06:00 10/10" };
    QTest::addRow("clock set back after the reminder")
        << local(2026, 12, 15, 5, 59) << riyadh << morning
        << QStringList { "run 2m", "jump -1h", "run 3h" }
        << QStringList { "morning 2026-12-15 06:00 0/10" };
    QTest::addRow("clock set back before the time")
        << local(2026, 12, 15, 5, 30) << riyadh << morning
        << QStringList { "jump -2h", "run 2h", "run 31m" }
        << QStringList { "morning 2026-12-15 06:00 0/10" };
    QTest::addRow("clock set forward into the morning")
        << local(2026, 12, 15, 4, 0) << riyadh << morning << QStringList { "jump 3h", "run 1m" }
        << QStringList { "morning 2026-12-15 07:01 0/10" };
    QTest::addRow("clock set forward past the morning")
        << local(2026, 12, 15, 4, 0) << riyadh << morning
        << QStringList { "jump 9h", "run 1m", "run 5h" } << QStringList {};
    // Berlin leaves CET for CEST at 02:00 on 29 March 2026: 06:00 comes
    // four and a half hours after 00:30, not five and a half.
    QTest::addRow("daylight saving begins")
        << local(2026, 3, 29, 0, 30) << QStringLiteral("Europe/Berlin") << morning
        << QStringList { "run 4h29m", "run 2m" } << QStringList { "morning 2026-03-29 06:00 0/10" };
    QTest::addRow("daylight saving ends")
        << local(2026, 10, 25, 0, 30) << QStringLiteral("Europe/Berlin") << morning
        << QStringList { "run 6h31m" } << QStringList { "morning 2026-10-25 06:00 0/10" };
    QTest::addRow("time zone moves the wall clock into the time")
        << local(2026, 12, 15, 3, 30) << QStringLiteral("Europe/London") << morning
        << QStringList { "zone Asia/Riyadh", "run 1m" }
        << QStringList { "morning 2026-12-15 06:31 0/10" };
    QTest::addRow("time zone moves the time further off")
        << local(2026, 12, 15, 5, 30) << riyadh << morning
        << QStringList { "zone Europe/London", "run 3h29m", "run 2m" }
        << QStringList { "morning 2026-12-15 06:00 0/10" };
    QTest::addRow("two days running")
        << local(2026, 12, 15, 5, 0) << riyadh << both << QStringList { "run 48h" }
        << QStringList { "morning 2026-12-15 06:00 0/10", "evening 2026-12-15 17:00 0/12",
               "morning 2026-12-16 06:00 0/10", "evening 2026-12-16 17:00 0/12" };
    QTest::addRow("evening missed, started after midnight")
        << local(2026, 12, 16, 1, 0) << riyadh << both << QStringList { "run 17h" }
        << QStringList { "evening 2026-12-16 01:00 0/12", "morning 2026-12-16 06:00 0/10",
               "evening 2026-12-16 17:00 0/12" };
    QTest::addRow("evening time after midnight")
        << local(2026, 12, 15, 23, 0) << riyadh << QStringList { "evening 00:30" }
        << QStringList { "run 2h" } << QStringList { "evening 2026-12-16 00:30 0/12" };
    QTest::addRow("restarted after the reminder: not again")
        << local(2026, 12, 15, 5, 59) << riyadh << morning
        << QStringList { "run 2m", "restart", "run 1h" }
        << QStringList { "morning 2026-12-15 06:00 0/10" };
    QTest::addRow("restarted the next day: reminded again")
        << local(2026, 12, 15, 5, 59) << riyadh << morning
        << QStringList { "run 2m", "jump 24h", "restart" }
        << QStringList { "morning 2026-12-15 06:00 0/10", "morning 2026-12-16 06:01 0/10" };
    QTest::addRow("silenced today, reminded tomorrow")
        << local(2026, 12, 15, 5, 0) << riyadh << both << QStringList { "silence", "run 26h" }
        << QStringList { "morning 2026-12-16 06:00 0/10" };
    QTest::addRow("turned on after its time: from tomorrow")
        << local(2026, 12, 15, 7, 0) << riyadh << QStringList {}
        << QStringList { "set morning 06:00", "run 24h" }
        << QStringList { "morning 2026-12-16 06:00 0/10" };
    QTest::addRow("moved to a time still ahead: today")
        << local(2026, 12, 15, 7, 0) << riyadh << QStringList {}
        << QStringList { "set morning 07:02", "run 5m" }
        << QStringList { "morning 2026-12-15 07:02 0/10" };
}

void TestReminderScheduler::schedule()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, zone);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    Computer pc(start, zone);
    const auto minutes = [](const QString &hhmm) {
        const QTime t = QTime::fromString(hhmm, QStringLiteral("HH:mm"));
        return t.hour() * 60 + t.minute();
    };
    for (const QString &s : std::as_const(settings)) {
        const QStringList w = s.split(u' ');
        if (w[0] == u"all") {
            pc.prefs->setBool(
                QString::fromLatin1(AppSettings::kReminderOnlyIfIncompleteKey), false);
        } else {
            const bool m = w[0] == u"morning";
            pc.prefs->setBool(QString::fromLatin1(m ? AppSettings::kMorningReminderKey
                                                    : AppSettings::kEveningReminderKey),
                true);
            pc.prefs->setInt(QString::fromLatin1(m ? AppSettings::kMorningReminderTimeKey
                                                   : AppSettings::kEveningReminderTimeKey),
                minutes(w[1]));
        }
    }
    pc.restart(); // reads what was stored

    for (const QString &step : std::as_const(steps)) {
        const QStringList w = step.split(u' ');
        if (w[0] == u"run") {
            pc.timers.advance(parseSpan(w[1]));
        } else if (w[0] == u"jump") {
            pc.moved += parseSpan(w[1]);
        } else if (w[0] == u"zone") {
            pc.zone = QTimeZone(w[1].toUtf8());
        } else if (w[0] == u"wake") {
            pc.scheduler->check();
        } else if (w[0] == u"restart") {
            pc.restart();
        } else if (w[0] == u"complete" || w[0] == u"part") {
            ReminderScheduler::Progress &p = w[1] == u"morning" ? pc.morning : pc.evening;
            p.done = w[0] == u"complete" ? p.total : 3;
        } else if (w[0] == u"silence") {
            pc.scheduler->silenceToday();
        } else if (w[0] == u"set") {
            QVERIFY(w[1] == u"morning");
            pc.settings->setMorningReminderTime(minutes(w[2]));
            pc.settings->setMorningReminder(true);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
    QCOMPARE(pc.sent, expected);
}

void TestReminderScheduler::sentListKeepsOnlyNearbyDays()
{
    // A list left from long ago is not carried on for ever.
    Computer pc(local(2026, 12, 15, 5, 0), QStringLiteral("Asia/Riyadh"));
    pc.prefs->setStringList(QString::fromLatin1(ReminderScheduler::kSentKey),
        { QStringLiteral("2020-01-01 morning"), QStringLiteral("2026-12-14 evening"),
            QStringLiteral("not a day") });
    pc.prefs->setBool(QString::fromLatin1(AppSettings::kMorningReminderKey), true);
    pc.restart();
    pc.timers.advance(2h);
    QCOMPARE(pc.sent, QStringList { "morning 2026-12-15 06:00 0/10" });
    QCOMPARE(pc.prefs->getStringList(QString::fromLatin1(ReminderScheduler::kSentKey)),
        QStringList({ "2026-12-14 evening", "2026-12-15 morning" }));
}

void TestReminderScheduler::occasionsFollowTheDayPeriod()
{
    // An evening reminder at 02:00, and the app started at 04:00: by the
    // default bounds the evening ended at 03:00, so nothing is due; with a
    // morning that starts at 05:00 the evening is still on, and its missed
    // reminder comes at once.
    Computer pc(local(2026, 12, 15, 4, 0), QStringLiteral("Asia/Riyadh"));
    pc.prefs->setBool(QString::fromLatin1(AppSettings::kEveningReminderKey), true);
    pc.prefs->setInt(QString::fromLatin1(AppSettings::kEveningReminderTimeKey), 2 * 60);
    pc.restart();
    QCOMPARE(pc.sent, QStringList());

    pc.scheduler->setDayPeriod(DayPeriod(5 * 60, 12 * 60));
    QCOMPARE(pc.sent, QStringList { "evening 2026-12-15 04:00 0/12" });
    // Its morning then comes at 05:00, with no reminder of its own.
    pc.timers.advance(2h);
    QCOMPARE(pc.sent.size(), 1);
}

QTEST_GUILESS_MAIN(TestReminderScheduler)
#include "tst_reminder_scheduler.moc"
