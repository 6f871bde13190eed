#include "app/open_requests.h"
#include "app/tazora_app.h"
#include "fake_timer.h"
#include "platform/recording_instance_guard.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/day_clock.h"
#include "services/progress_store.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::TempStore;

// The root's lifecycle rules: paused and quitting write pending counts at
// once; inactive and hidden don't; resuming looks for a new day.
class TestTazoraApp : public QObject
{
    Q_OBJECT

private slots:
    void lifecycle_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("flushes");
        QTest::addRow("suspended") << int(Qt::ApplicationSuspended) << true;
        QTest::addRow("inactive") << int(Qt::ApplicationInactive) << false;
        QTest::addRow("hidden") << int(Qt::ApplicationHidden) << false;
        QTest::addRow("active") << int(Qt::ApplicationActive) << false;
    }
    void lifecycle()
    {
        QFETCH(int, state);
        QFETCH(bool, flushes);
        TempStore store;
        AppSettings settings(store.get());
        AzkarLibrary library(store.get(), Json::array(), [] { return qint64(1); });
        ProgressStore progress(store.get());
        TazoraApp root(nullptr, &settings, &library, &progress);

        const Zikr zikr(QStringLiteral("s#0"), QStringLiteral("x"), 3, {});
        progress.increment(zikr);
        // The tap is held for 400 ms before it is saved...
        QVERIFY(!store->contains(QStringLiteral("progressCounts")));
        root.didChangeAppLifecycleState(Qt::ApplicationState(state));
        // ...unless the app is paused, which writes it at once.
        QCOMPARE(store->contains(QStringLiteral("progressCounts")), flushes);
        if (flushes) {
            store.reopen();
            QCOMPARE(
                store->getString(QStringLiteral("progressCounts")), QStringLiteral(R"({"s#0":1})"));
        }
    }

    // The window active again (back from sleep, say): the day clock looks
    // at the wall clock at once instead of waiting for its timer.
    void activeLooksAtTheClock_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("looks");
        QTest::addRow("active") << int(Qt::ApplicationActive) << true;
        QTest::addRow("inactive") << int(Qt::ApplicationInactive) << false;
    }
    void activeLooksAtTheClock()
    {
        QFETCH(int, state);
        QFETCH(bool, looks);
        TempStore store;
        FakeClock timers;
        QDateTime now(QDate(2026, 12, 15), QTime(22, 0));
        AppSettings settings(store.get());
        AzkarLibrary library(store.get(), Json::array(), [] { return qint64(1); });
        ProgressStore progress(
            store.get(), [&] { return now; }, std::make_unique<FakeTimer>(&timers));
        DayClock day(
            &progress, [&] { return now; }, std::make_unique<FakeTimer>(&timers));
        TazoraApp root(nullptr, &settings, &library, &progress, &day);
        QSignalSpy days(&day, &DayClock::dayChanged);
        now = now.addSecs(9 * 3600); // asleep: the timers stood still
        root.didChangeAppLifecycleState(Qt::ApplicationState(state));
        QCOMPARE(days.count(), looks ? 1 : 0);
        QCOMPARE(day.today(), looks ? QDate(2026, 12, 16) : QDate(2026, 12, 15));
    }

    void quitFlushes()
    {
        TempStore store;
        AppSettings settings(store.get());
        AzkarLibrary library(store.get(), Json::array(), [] { return qint64(1); });
        ProgressStore progress(store.get());
        TazoraApp root(nullptr, &settings, &library, &progress);
        progress.increment(Zikr(QStringLiteral("s#0"), QStringLiteral("x"), 3, {}));
        root.detached();
        store.reopen();
        QCOMPARE(
            store->getString(QStringLiteral("progressCounts")), QStringLiteral(R"({"s#0":1})"));
    }

    // A later start's request, as the instance guard hands it over: a
    // section to open reaches the root; a bare start or a garbled request
    // opens nothing. Each wants the window (made again if it was let go
    // of in the tray), but a start in the background (at login) leaves it.
    void startRequests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("wantsWindow");
        QTest::addRow("open a section")
            << TazoraApp::startRequest(QStringLiteral("أذكار المساء")) << "أذكار المساء" << true;
        QTest::addRow("bare start") << TazoraApp::startRequest({}) << "" << true;
        QTest::addRow("garbled") << QByteArray("{\"open\": ") << "" << true;
        QTest::addRow("not a string") << QByteArray(R"({"open": 3})") << "" << true;
        QTest::addRow("background start") << TazoraApp::backgroundStartRequest() << "" << false;
    }
    void startRequests()
    {
        QFETCH(QByteArray, request);
        QFETCH(QString, section);
        QFETCH(bool, wantsWindow);
        TempStore store;
        AppSettings settings(store.get());
        AzkarLibrary library(store.get(), Json::array(), [] { return qint64(1); });
        ProgressStore progress(store.get());
        TazoraApp root(nullptr, &settings, &library, &progress);
        RecordingInstanceGuard guard;
        connect(&guard, &InstanceGuard::requestReceived, &root, &TazoraApp::handleRequest);

        QSignalSpy windowWanted(&root, &TazoraApp::windowRequested);

        OpenRequests::instance()->takeSection();
        guard.deliver(request);
        QCOMPARE(OpenRequests::instance()->takeSection(), section);
        QCOMPARE(windowWanted.size(), wantsWindow ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestTazoraApp)
#include "tst_tazora_app.moc"
