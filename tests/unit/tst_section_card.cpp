// The section card's rules (done, status line, bar) and the avatar's
// pictures: the gradient's colours and direction, the rounded corners, the
// picture cut to the square, and the fallbacks for files that are gone or
// are no images.
#include "widgets/section_card.h"
#include "widgets/section_card_avatar.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

int lightness(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

} // namespace

class TestSectionCard : public QObject
{
    Q_OBJECT

private slots:
    void status_data();
    void status();
    void gradientStart_data();
    void gradientStart();
    void gradientImage_data();
    void gradientImage();
    void picture();
    void unreadablePictures();
    void providerIds();

private:
    // An 80x60 file: red with a white square on its left quarter.
    QString writePicture(const QString &name) const;
    QTemporaryDir _dir;
};

void TestSectionCard::status_data()
{
    QTest::addColumn<int>("completed");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("progress");

    QTest::addRow("empty section") << 0 << 0 << false << QStringLiteral("لا توجد أذكار") << 0.0;
    // A section emptied after counting: still never done, bar still empty.
    QTest::addRow("empty section, old count")
        << 3 << 0 << false << QStringLiteral("أتممت 3 من 0") << 0.0;
    QTest::addRow("none yet, one") << 0 << 1 << false << QStringLiteral("ذكر واحد") << 0.0;
    QTest::addRow("none yet, seven") << 0 << 7 << false << QStringLiteral("7 أذكار") << 0.0;
    QTest::addRow("none yet, 39") << 0 << 39 << false << QStringLiteral("39 ذكرًا") << 0.0;
    QTest::addRow("negative count") << -2 << 7 << false << QStringLiteral("7 أذكار") << 0.0;
    QTest::addRow("one of seven") << 1 << 7 << false << QStringLiteral("أتممت 1 من 7") << 1.0 / 7;
    QTest::addRow("two of five") << 2 << 5 << false << QStringLiteral("أتممت 2 من 5") << 0.4;
    QTest::addRow("six of seven") << 6 << 7 << false << QStringLiteral("أتممت 6 من 7") << 6.0 / 7;
    QTest::addRow("all") << 7 << 7 << true << QStringLiteral("اكتمل اليوم") << 1.0;
    QTest::addRow("single zikr") << 1 << 1 << true << QStringLiteral("اكتمل اليوم") << 1.0;
    // Azkar removed after they were counted.
    QTest::addRow("more than all") << 9 << 7 << true << QStringLiteral("اكتمل اليوم") << 1.0;
}

void TestSectionCard::status()
{
    QFETCH(int, completed);
    QFETCH(int, total);
    QFETCH(bool, done);
    QFETCH(QString, status);
    QFETCH(double, progress);

    QCOMPARE(SectionCardRules::isDone(completed, total), done);
    QCOMPARE(SectionCardRules::status(completed, total), status);
    QCOMPARE(SectionCardRules::progress(completed, total), progress);
}

void TestSectionCard::gradientStart_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("start");

    // Every channel moves 12 % of its way to 255 (rounded).
    QTest::addRow("deep blue") << QColor(0x3F, 0x4A, 0x9E) << QColor(0x56, 0x60, 0xAA);
    QTest::addRow("black") << QColor(Qt::black) << QColor(31, 31, 31);
    QTest::addRow("white stays") << QColor(Qt::white) << QColor(Qt::white);
    QTest::addRow("default green") << QColor::fromRgba(0xFF0E7C6B) << QColor(0x2B, 0x8C, 0x7D);
    QTest::addRow("translucent") << QColor(0, 0, 0, 0) << QColor(31, 31, 31, 31);
}

void TestSectionCard::gradientStart()
{
    QFETCH(QColor, color);
    QFETCH(QColor, start);
    QCOMPARE(SectionAvatarRules::gradientStart(color).rgba(), start.rgba());
}

void TestSectionCard::gradientImage_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addRow("left to right") << false;
    QTest::addRow("right to left") << true;
}

void TestSectionCard::gradientImage()
{
    QFETCH(bool, rightToLeft);
    const QColor color(0x3F, 0x4A, 0x9E);
    const QImage image = SectionAvatarRules::gradient(color, QSize(100, 100), rightToLeft);
    QCOMPARE(image.size(), QSize(100, 100));

    // Corners cut with a radius of 32: the very corner is empty, a pixel
    // just inside the arc is solid, and the middle edge is solid.
    for (const QPoint corner : { QPoint(0, 0), QPoint(99, 0), QPoint(0, 99), QPoint(99, 99) })
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    QCOMPARE(qAlpha(image.pixel(50, 0)), 255);
    QCOMPARE(qAlpha(image.pixel(12, 12)), 255);
    // Antialiased: some pixel on the arc is partly covered.
    bool partial = false;
    for (int i = 0; i < 12 && !partial; ++i) {
        const int a = qAlpha(image.pixel(i, 10));
        partial = a > 0 && a < 255;
    }
    QVERIFY(partial);

    // Lightest at the top-start corner, the colour itself at bottom-end.
    const QPoint topStart = rightToLeft ? QPoint(88, 12) : QPoint(12, 12);
    const QPoint topEnd = rightToLeft ? QPoint(12, 12) : QPoint(88, 12);
    const QPoint bottomEnd = rightToLeft ? QPoint(12, 88) : QPoint(88, 88);
    QVERIFY(lightness(image.pixel(topStart)) > lightness(image.pixel(bottomEnd)) + 30);
    // The other diagonal runs across the gradient: both ends in the middle.
    QVERIFY(qAbs(lightness(image.pixel(topEnd)) - lightness(image.pixel(50, 50))) <= 6);
    const QColor nearEnd = QColor::fromRgba(image.pixel(bottomEnd));
    QVERIFY2(qAbs(nearEnd.red() - color.red()) <= 6, qPrintable(nearEnd.name()));
}

QString TestSectionCard::writePicture(const QString &name) const
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(QColor(0xD3, 0x2F, 0x2F));
    for (int y = 20; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    const QString path = _dir.filePath(name);
    if (!image.save(path))
        return {};
    return path;
}

void TestSectionCard::picture()
{
    const QString path = writePicture(QStringLiteral("صورة القسم #1.png"));
    QVERIFY(!path.isEmpty());
    QVERIFY(SectionAvatarRules::imageReadable(path));

    const QImage image = SectionAvatarRules::picture(path, QSize(50, 50));
    QCOMPARE(image.size(), QSize(50, 50));
    // Covered, not letterboxed: 80x60 becomes 67x50 with 8 pixels cut on
    // either side, so the white block shows at the left edge, red in the
    // middle, and the corners are cut round.
    QCOMPARE(QColor::fromRgba(image.pixel(25, 25)), QColor(0xD3, 0x2F, 0x2F));
    QCOMPARE(QColor::fromRgba(image.pixel(3, 25)), QColor(Qt::white));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(49, 49)), 0);
    QCOMPARE(qAlpha(image.pixel(25, 0)), 255);
}

void TestSectionCard::unreadablePictures()
{
    const QString missing = _dir.filePath(QStringLiteral("deleted.png"));
    const QString text = _dir.filePath(QStringLiteral("notes.png"));
    {
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
    }
    for (const QString &path : { missing, text, _dir.path(), QString(), QStringLiteral("  ") }) {
        QVERIFY2(!SectionAvatarRules::imageReadable(path), qPrintable(path));
        QVERIFY(SectionAvatarRules::picture(path, QSize(50, 50)).isNull());
    }
}

void TestSectionCard::providerIds()
{
    const QString path = writePicture(QStringLiteral("a b/../pic #2.png").replace('/', '_'));
    QVERIFY(!path.isEmpty());

    // The path survives the URL, whatever it holds.
    const QUrl pictureUrl = SectionAvatarRules::pictureSource(path);
    QCOMPARE(pictureUrl.scheme(), QStringLiteral("image"));
    QCOMPARE(pictureUrl.host(), QStringLiteral("sectionavatar"));
    const QString pictureId = pictureUrl.path().mid(1);
    QCOMPARE(pictureId, SectionAvatarRules::pictureId(path));

    SectionAvatarImageProvider provider;
    QSize size;
    QImage image = provider.requestImage(pictureId, &size, QSize(40, 40));
    QCOMPARE(size, QSize(40, 40));
    QCOMPARE(QColor::fromRgba(image.pixel(20, 20)), QColor(0xD3, 0x2F, 0x2F));

    const QUrl gradientUrl = SectionAvatarRules::gradientSource(QColor(0x3F, 0x4A, 0x9E), true);
    image = provider.requestImage(gradientUrl.path().mid(1), &size, QSize(30, 0));
    QCOMPARE(size, QSize(30, 30));
    QCOMPARE(image.pixel(15, 15),
        SectionAvatarRules::gradient(QColor(0x3F, 0x4A, 0x9E), QSize(30, 30), true).pixel(15, 15));
    // Without a requested size it still draws something square.
    image = provider.requestImage(gradientUrl.path().mid(1), &size, QSize());
    QCOMPARE(size.width(), size.height());
    QVERIFY(size.width() > 0);

    // Ids it does not know, and a deleted file, give no picture.
    for (const QString &bad :
        { QStringLiteral("x/1"), QStringLiteral("g/zz/r"), QStringLiteral("g/ff3f4a9e/up"),
            QStringLiteral("p/!!!"), SectionAvatarRules::pictureId(_dir.filePath("gone.png")) }) {
        QVERIFY2(SectionAvatarRules::forId(bad, QSize(20, 20)).isNull(), qPrintable(bad));
    }
}

QTEST_MAIN(TestSectionCard)
#include "tst_section_card.moc"
