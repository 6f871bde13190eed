#include "app/reminder_controller.h"
#include "platform/autostart.h"
#include "platform/recording_notifier.h"
#include "services/app_settings.h"
#include "services/prayer_day.h"
#include "services/prayer_settings.h"
#include "services/reminder_scheduler.h"
#include "storage/preference_store.h"

#include "fake_timer.h"
#include "test_support.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::TempStore;
using Section = ReminderScheduler::Section;

namespace {

// The reminders as main puts them together, with no tray (as offscreen),
// a recording notifier and the autostart entry in a folder of the test's.
struct Reminders
{
    explicit Reminders(QStringList autostartArguments = { QStringLiteral("--background") })
        : arguments(std::move(autostartArguments))
    {
        build();
    }
    // Starts the reminders afresh on what the store holds.
    void build()
    {
        controller.reset();
        scheduler.reset();
        settings = std::make_unique<AppSettings>(prefs.get());
        scheduler = std::make_unique<ReminderScheduler>(
            settings.get(), prefs.get(), [this](Section) { return morning; },
            [this] { return start.addMSecs(timers.now().count()); },
            std::make_unique<FakeTimer>(&timers));
        controller = std::make_unique<ReminderController>(settings.get(), prefs.get(),
            scheduler.get(), &notifier, nullptr, Autostart(autostartDir.path()), arguments);
        scheduler->check();
    }
    [[nodiscard]] QString entryFile() const { return Autostart(autostartDir.path()).filePath(); }

    QDateTime start { QDate(2026, 12, 15), QTime(5, 59), QTimeZone("Asia/Riyadh") };
    FakeClock timers;
    QStringList arguments;
    TempStore prefs;
    QTemporaryDir autostartDir;
    ReminderScheduler::Progress morning { 0, 24 };
    RecordingNotifier notifier;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<ReminderScheduler> scheduler;
    std::unique_ptr<ReminderController> controller;
};

// desktop-file-validate's verdict on a file: empty when it is valid.
QString validate(const QString &file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty())
        return QStringLiteral("SKIP");
    QProcess p;
    p.start(tool, { file });
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode() == 0 && !out.contains(QStringLiteral("error")) ? QString() : out;
}

} // namespace

class TestReminders : public QObject
{
    Q_OBJECT

private slots:
    void dueReminderBecomesANotification_data();
    void dueReminderBecomesANotification();
    void actingOnTheNotificationOpensItsSection();
    void autostartFollowsTheSwitches();
    void afterPrayerReminderBecomesANotification();
    void afterPrayerReminderKeepsTheAppAroundWithAPlace();
    void autostartEntryValidates_data();
    void autostartEntryValidates();
    void withNoTrayClosingQuits();
};

void TestReminders::dueReminderBecomesANotification_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("body");
    QTest::addRow("nothing done yet") << 0 << QString();
    QTest::addRow("part done: the progress") << 3 << QStringLiteral("أتممت 3 من 24");
}

void TestReminders::dueReminderBecomesANotification()
{
    QFETCH(int, done);
    QFETCH(QString, body);
    Reminders r;
    r.morning.done = done;
    r.prefs->setBool(QString::fromLatin1(AppSettings::kMorningReminderKey), true);
    r.build();
    QVERIFY(r.notifier.shown.isEmpty());
    r.timers.advance(2min);
    QCOMPARE(r.notifier.shown.size(), 1);
    QCOMPARE(r.notifier.shown[0].key, QStringLiteral("أذكار الصباح"));
    QCOMPARE(r.notifier.shown[0].title, QStringLiteral("حان وقت أذكار الصباح"));
    QCOMPARE(r.notifier.shown[0].body, body);
}

void TestReminders::actingOnTheNotificationOpensItsSection()
{
    Reminders r;
    QSignalSpy opened(r.controller.get(), &ReminderController::openRequested);
    r.notifier.activate(QStringLiteral("المساء"));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0][0].toString(), QStringLiteral("المساء"));
}

void TestReminders::autostartFollowsTheSwitches()
{
    Reminders r({ QStringLiteral("--background"), QStringLiteral("--data-dir"),
        QStringLiteral("/tmp/my azkar") });
    QVERIFY(!QFile::exists(r.entryFile()));

    r.settings->setMorningReminder(true);
    QVERIFY(QFile::exists(r.entryFile()));
    QFile f(r.entryFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY2(text.contains(QStringLiteral("\nExec=") + QCoreApplication::applicationFilePath()
                 + QStringLiteral(" --background --data-dir \"/tmp/my azkar\"\n")),
        qPrintable(text));

    // A second reminder keeps it; only the last one off removes it.
    r.settings->setEveningReminder(true);
    r.settings->setMorningReminder(false);
    QVERIFY(QFile::exists(r.entryFile()));
    r.settings->setEveningReminder(false);
    QVERIFY(!QFile::exists(r.entryFile()));
    // Other settings do not touch it.
    r.settings->setHaptics(false);
    QVERIFY(!QFile::exists(r.entryFile()));
}

namespace {

// The reminders with the prayer day of Makkah beside them.
struct WithPrayers
{
    WithPrayers()
    {
        prayers = std::make_unique<PrayerSettings>(r.prefs.get());
        day = std::make_unique<PrayerDay>(
            prayers.get(), r.settings.get(), nullptr,
            [this] { return r.start.addMSecs(r.timers.now().count()); },
            std::make_unique<FakeTimer>(&r.timers));
        QObject::connect(prayers.get(), &PrayerSettings::changed, r.scheduler.get(),
            [this] { r.scheduler->prayerSettingsChanged(); });
        r.scheduler->setAfterPrayers(ReminderController::afterPrayersFrom(day.get()));
        r.controller->followPrayers(prayers.get());
        r.scheduler->check();
    }
    bool setMakkah()
    {
        return prayers->setPlace(QStringLiteral("مكة المكرمة"), QStringLiteral("SA"), 21.4225,
            39.8262, QStringLiteral("Asia/Riyadh"));
    }

    Reminders r;
    std::unique_ptr<PrayerSettings> prayers;
    std::unique_ptr<PrayerDay> day;
};

} // namespace

void TestReminders::afterPrayerReminderBecomesANotification()
{
    // At 05:59 Fajr's reminder (20 minutes after it) has passed: turned on
    // now, the first comes after Dhuhr, opening the after-prayer section.
    WithPrayers p;
    QVERIFY(p.setMakkah());
    p.prayers->setAfterPrayerReminder(true);
    QVERIFY(p.r.notifier.shown.isEmpty());
    p.r.timers.advance(7h);
    QCOMPARE(p.r.notifier.shown.size(), 1);
    QCOMPARE(p.r.notifier.shown[0].key, QStringLiteral("أذكار بعد الصلاة"));
    QCOMPARE(p.r.notifier.shown[0].title, QStringLiteral("حان وقت أذكار بعد الصلاة"));
    QCOMPARE(p.r.notifier.shown[0].body, QStringLiteral("بعد صلاة الظهر"));
    // The section's day progress says nothing of one prayer: a complete
    // section is reminded after the next prayer all the same.
    p.r.morning.done = p.r.morning.total;
    p.r.timers.advance(4h);
    QCOMPARE(p.r.notifier.shown.size(), 2);
    QCOMPARE(p.r.notifier.shown[1].body, QStringLiteral("بعد صلاة العصر"));

    QSignalSpy opened(p.r.controller.get(), &ReminderController::openRequested);
    p.r.notifier.activate(p.r.notifier.shown[1].key);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0][0].toString(), QStringLiteral("أذكار بعد الصلاة"));
}

void TestReminders::afterPrayerReminderKeepsTheAppAroundWithAPlace()
{
    WithPrayers p;
    // On with no place: nothing will come, nothing starts at login.
    p.prayers->setAfterPrayerReminder(true);
    QVERIFY(!QFile::exists(p.r.entryFile()));
    QVERIFY(!p.r.controller->mayStayHidden());
    QVERIFY(p.setMakkah());
    QVERIFY(QFile::exists(p.r.entryFile()));
    QVERIFY(p.r.controller->mayStayHidden());
    p.prayers->setAfterPrayerReminder(false);
    QVERIFY(!QFile::exists(p.r.entryFile()));
    QVERIFY(!p.r.controller->mayStayHidden());
}

void TestReminders::autostartEntryValidates_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("plain") << QStringLiteral("/usr/bin/tazora")
                           << QStringList { QStringLiteral("--background") };
    QTest::addRow("a data folder with spaces, quotes, $ and backslash")
        << QStringLiteral("/opt/Tazora app/tazora")
        << QStringList { QStringLiteral("--background"), QStringLiteral("--data-dir"),
               QStringLiteral("/home/u/a \"b\" $c \\d 100%") };
}

void TestReminders::autostartEntryValidates()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    Autostart autostart(dir.path());
    QVERIFY(autostart.write(program, arguments));
    const QString verdict = validate(autostart.filePath());
    if (verdict == u"SKIP")
        QSKIP("desktop-file-validate is not installed (package desktop-file-utils)");
    QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
    QVERIFY(autostart.remove());
    QVERIFY(!autostart.exists());
}

void TestReminders::withNoTrayClosingQuits()
{
    Reminders r;
    r.settings->setMorningReminder(true);
    QVERIFY(!r.controller->keepsRunning());
    // A start in the background stays hidden only while a notification can
    // reach the desktop (its action, or a second start, brings the window).
    QVERIFY(r.controller->mayStayHidden());
    r.notifier.available = false;
    QVERIFY(!r.controller->mayStayHidden());
    r.notifier.available = true;
    r.settings->setMorningReminder(false);
    QVERIFY(!r.controller->mayStayHidden());
}

QTEST_GUILESS_MAIN(TestReminders)
#include "tst_reminders.moc"
