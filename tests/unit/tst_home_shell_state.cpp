// The home shell's tab and back rule, and the splash's picture size and
// delay.
#include "screens/home_shell/home_shell_state.h"
#include "screens/splash/splash_screen_state.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

class TestHomeShellState : public QObject
{
    Q_OBJECT

private slots:
    void startsOnSections()
    {
        const HomeShellState state;
        QCOMPARE(state.tab(), 0);
        QVERIFY(state.canLeave());
    }

    void select_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("notifications");
        QTest::addRow("to favourites") << 0 << 1 << 1 << 1;
        QTest::addRow("to settings") << 0 << 2 << 2 << 1;
        QTest::addRow("back to sections") << 2 << 0 << 0 << 1;
        QTest::addRow("same tab, no change") << 1 << 1 << 1 << 0;
        QTest::addRow("below the tabs ignored") << 1 << -1 << 1 << 0;
        QTest::addRow("past the tabs ignored") << 1 << 3 << 1 << 0;
    }
    void select()
    {
        QFETCH(int, from);
        QFETCH(int, index);
        QFETCH(int, expected);
        QFETCH(int, notifications);
        HomeShellState state;
        state.select(from);
        QSignalSpy changed(&state, &HomeShellState::tabChanged);
        state.select(index);
        QCOMPARE(state.tab(), expected);
        QCOMPARE(changed.count(), notifications);
    }

    // Back on favourites or settings shows sections and keeps the app; a
    // second back is not consumed, so the app leaves.
    void backRule_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addRow("favourites") << 1;
        QTest::addRow("settings") << 2;
    }
    void backRule()
    {
        QFETCH(int, tab);
        HomeShellState state;
        state.select(tab);
        QVERIFY(!state.canLeave());
        QVERIFY(state.consumeBack());
        QCOMPARE(state.tab(), 0);
        QVERIFY(state.canLeave());
        QVERIFY(!state.consumeBack());
        QCOMPARE(state.tab(), 0);
    }

    void splashImageSide_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("side");
        QTest::addRow("small screen") << 200.0 << 400.0 << 160.0;
        QTest::addRow("large screen") << 1400.0 << 1000.0 << 320.0;
        QTest::addRow("phone, in range") << 420.0 << 820.0 << 260.4;
        QTest::addRow("landscape uses the height") << 900.0 << 300.0 << 186.0;
        QTest::addRow("nothing to measure") << 0.0 << 0.0 << 160.0;
        QTest::addRow("negative") << -50.0 << 500.0 << 160.0;
        QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 500.0 << 160.0;
    }
    void splashImageSide()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, side);
        QCOMPARE(SplashScreenState::imageSide(width, height), side);
    }

    void splashDelayFiresOnce()
    {
        SplashScreenState state;
        QCOMPARE(state.delayMs(), 1800);
        state.setDelayMs(20);
        QSignalSpy finished(&state, &SplashScreenState::finished);
        state.componentComplete();
        QVERIFY(state.pending());
        QVERIFY(finished.wait(2000));
        QVERIFY(!state.pending());
        QTest::qWait(60);
        QCOMPARE(finished.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHomeShellState)

#include "tst_home_shell_state.moc"
