// Where the window opens, and the width classes the views bind to.
#include "services/window_geometry.h"
#include "widgets/window_class.h"

#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

using Placement = WindowGeometry::Placement;
using Saved = WindowGeometry::Saved;
using Screens = QList<QRect>;

Q_DECLARE_METATYPE(Placement)
Q_DECLARE_METATYPE(Saved)

class TestWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void place_data()
    {
        QTest::addColumn<Saved>("saved");
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<Placement>("expected");

        const QRect fullHd(0, 0, 1920, 1040);
        const QRect laptop(0, 0, 1280, 720);
        const QRect second(1920, 0, 1280, 1024);

        QTest::addRow("first start, large screen: 1100x760 centred")
            << Saved {} << Screens { fullHd } << Placement { QRect(410, 140, 1100, 760), false };
        QTest::addRow("first start, small screen: 90 %% of it")
            << Saved {} << Screens { laptop } << Placement { QRect(90, 36, 1100, 648), false };
        QTest::addRow("first start, smaller than the minimum: the screen")
            << Saved {} << Screens { QRect(0, 0, 320, 480) }
            << Placement { QRect(0, 0, 320, 480), false };
        QTest::addRow("first start, no screen known")
            << Saved {} << Screens {} << Placement { QRect(0, 0, 1100, 760), false };
        QTest::addRow("remembered")
            << Saved { QRect(100, 50, 900, 700), false } << Screens { fullHd }
            << Placement { QRect(100, 50, 900, 700), false };
        QTest::addRow("remembered maximised") << Saved { QRect(100, 50, 900, 700),
            true } << Screens { fullHd } << Placement { QRect(100, 50, 900, 700), true };
        QTest::addRow("remembered on the second screen")
            << Saved { QRect(2000, 100, 800, 700), false } << Screens { fullHd, second }
            << Placement { QRect(2000, 100, 800, 700), false };
        QTest::addRow("second screen gone: centred on the primary")
            << Saved { QRect(2000, 100, 800, 700), false } << Screens { fullHd }
            << Placement { QRect(560, 170, 800, 700), false };
        QTest::addRow("mostly off the right edge: pulled back")
            << Saved { QRect(1800, 200, 800, 700), false } << Screens { fullHd }
            << Placement { QRect(1120, 200, 800, 700), false };
        QTest::addRow("above the top: pulled down") << Saved { QRect(300, -400, 800, 700),
            false } << Screens { fullHd } << Placement { QRect(300, 0, 800, 700), false };
        QTest::addRow("a sliver showing is not enough") << Saved { QRect(1900, 100, 800, 700),
            false } << Screens { fullHd } << Placement { QRect(560, 170, 800, 700), false };
        QTest::addRow("larger than the screen now: shrunk to it")
            << Saved { QRect(0, 0, 2500, 1400), false } << Screens { laptop }
            << Placement { QRect(0, 0, 1280, 720), false };
        QTest::addRow("below the minimum: raised to it") << Saved { QRect(100, 100, 200, 300),
            false } << Screens { fullHd } << Placement { QRect(100, 100, 360, 560), false };
    }
    void place()
    {
        QFETCH(Saved, saved);
        QFETCH(Screens, screens);
        QFETCH(Placement, expected);
        const Placement got = WindowGeometry::place(saved, screens);
        QCOMPARE(got.rect, expected.rect);
        QCOMPARE(got.maximized, expected.maximized);
    }

    // What the store holds, read back: whole, partial, broken, wrong-typed.
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("hasRect");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("maximized");

        QTest::addRow("nothing stored") << QByteArray("{}") << false << QRect() << false;
        QTest::addRow("all stored") << QByteArray(
            R"({"windowX":10,"windowY":-20,"windowWidth":900,"windowHeight":700,"windowMaximized":true})")
                                    << true << QRect(10, -20, 900, 700) << true;
        QTest::addRow("one part missing")
            << QByteArray(R"({"windowX":10,"windowY":20,"windowWidth":900,"windowMaximized":true})")
            << false << QRect() << true;
        QTest::addRow("zero width is broken")
            << QByteArray(R"({"windowX":10,"windowY":20,"windowWidth":0,"windowHeight":700})")
            << false << QRect() << false;
        QTest::addRow("negative height is broken")
            << QByteArray(R"({"windowX":10,"windowY":20,"windowWidth":900,"windowHeight":-5})")
            << false << QRect() << false;
        QTest::addRow("absurd position is broken") << QByteArray(
            R"({"windowX":9000000000,"windowY":20,"windowWidth":900,"windowHeight":700})")
                                                   << false << QRect() << false;
        QTest::addRow("a string reads as absent") << QByteArray(
            R"({"windowX":"10","windowY":20,"windowWidth":900,"windowHeight":700,"windowMaximized":"yes"})")
                                                  << false << QRect() << false;
        QTest::addRow("a fraction reads as absent")
            << QByteArray(R"({"windowX":10.5,"windowY":20,"windowWidth":900,"windowHeight":700})")
            << false << QRect() << false;
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, hasRect);
        QFETCH(QRect, rect);
        QFETCH(bool, maximized);
        testsupport::TempStore store;
        store.openWith(file);
        const Saved saved = WindowGeometry::read(*store.get());
        QCOMPARE(saved.rect.has_value(), hasRect);
        if (hasRect)
            QCOMPARE(*saved.rect, rect);
        QCOMPARE(saved.maximized, maximized);
    }

    // Written, closed, opened again: the same placement comes back, and
    // the other settings in the file are kept.
    void writeThenRead()
    {
        testsupport::TempStore store;
        store.openWith(R"({"fontSize":30})");
        WindowGeometry::write(*store.get(), QRect(40, 60, 800, 640), true);
        store.reopen();
        const Saved saved = WindowGeometry::read(*store.get());
        QVERIFY(saved.rect.has_value());
        QCOMPARE(*saved.rect, QRect(40, 60, 800, 640));
        QVERIFY(saved.maximized);
        QCOMPARE(store->getDouble(QStringLiteral("fontSize")).value_or(0), 30.0);
    }

    void windowClass_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("size");
        QTest::addRow("phone") << qreal(400) << int(WindowClass::Compact);
        QTest::addRow("just below medium") << qreal(599.5) << int(WindowClass::Compact);
        QTest::addRow("medium from 600") << qreal(600) << int(WindowClass::Medium);
        QTest::addRow("medium up to 839") << qreal(839) << int(WindowClass::Medium);
        QTest::addRow("expanded from 840") << qreal(840) << int(WindowClass::Expanded);
        QTest::addRow("desktop") << qreal(1400) << int(WindowClass::Expanded);
    }
    void windowClass()
    {
        QFETCH(qreal, width);
        QFETCH(int, size);
        WindowClass windowClass;
        windowClass.setWidth(width);
        QCOMPARE(int(windowClass.size()), size);
        QCOMPARE(windowClass.wide(), size != WindowClass::Compact);
        QCOMPARE(windowClass.expanded(), size == WindowClass::Expanded);
    }

    // Only a change of class notifies the views, not every pixel of a
    // resize.
    void windowClassNotifiesOnCrossing()
    {
        WindowClass windowClass;
        QSignalSpy changed(&windowClass, &WindowClass::sizeChanged);
        for (const qreal width : { 400.0, 500.0, 700.0, 800.0, 900.0, 1400.0, 420.0 })
            windowClass.setWidth(width);
        QCOMPARE(changed.count(), 3);
    }

    // Whoever hears either signal reads a width and a class that belong
    // together: a layout bound to both never sees the new width with the
    // old class (a list pane as wide as the window beside a rail), which
    // would lay the grid out once for nothing.
    void windowClassChangesWidthAndClassTogether_data()
    {
        QTest::addColumn<qreal>("from");
        QTest::addColumn<qreal>("to");
        QTest::addRow("compact to medium") << qreal(580) << qreal(600);
        QTest::addRow("medium to compact") << qreal(600) << qreal(580);
        QTest::addRow("medium to expanded") << qreal(820) << qreal(840);
        QTest::addRow("expanded to medium") << qreal(840) << qreal(820);
        QTest::addRow("compact to expanded") << qreal(400) << qreal(1400);
        QTest::addRow("within a class") << qreal(700) << qreal(720);
    }
    void windowClassChangesWidthAndClassTogether()
    {
        QFETCH(qreal, from);
        QFETCH(qreal, to);
        WindowClass windowClass;
        windowClass.setWidth(from);
        QList<qreal> widthsAtSize;
        QList<int> sizesAtWidth;
        connect(&windowClass, &WindowClass::sizeChanged, this,
            [&] { widthsAtSize.append(windowClass.width()); });
        connect(&windowClass, &WindowClass::widthChanged, this,
            [&] { sizesAtWidth.append(int(windowClass.size())); });
        windowClass.setWidth(to);
        const int expected = int(WindowClass::classify(to));
        QCOMPARE(sizesAtWidth, QList<int> { expected });
        const bool crossed = WindowClass::classify(from) != WindowClass::classify(to);
        QCOMPARE(widthsAtSize, crossed ? QList<qreal> { to } : QList<qreal> {});
    }
};

QTEST_GUILESS_MAIN(TestWindowGeometry)

#include "tst_window_geometry.moc"
