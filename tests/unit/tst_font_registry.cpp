// Fonts register on first use: a start takes only the faces it draws, and
// each face, once asked for, draws in itself. A process of its own, so that
// nothing is registered before the first test.
#include "theme/app_fonts.h"
#include "theme/font_registry.h"
#include "theme/icons.h"

#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QResource>
#include <QSet>
#include <QTest>

namespace {

QSet<QString> registeredFileNames()
{
    QSet<QString> names;
    for (const FontRegistry::File &f : FontRegistry::registeredFiles())
        names.insert(f.name);
    return names;
}

QStringList interfaceAndIconFamilies()
{
    return { QStringLiteral("IBMPlexSansArabic"), Icons::familyName(Icons::Style::Filled),
        Icons::familyName(Icons::Style::Outlined), Icons::familyName(Icons::Style::Rounded) };
}

} // namespace

class TestFontRegistry : public QObject
{
    Q_OBJECT

private slots:
    void nothingBeforeFirstUse();
    void interfaceFaceAlone();
    void heldFacesWaitForRelease();
    void readingFaceOnFirstUse_data();
    void readingFaceOnFirstUse();
    void iconFontWhenItsStyleIsAskedFor();
    void everyFileIsReachable();
    void fontsAreReadInPlace();
};

void TestFontRegistry::nothingBeforeFirstUse()
{
    QVERIFY(FontRegistry::registeredFiles().isEmpty());
    QVERIFY(FontRegistry::registeredFamilies().isEmpty());
}

void TestFontRegistry::interfaceFaceAlone()
{
    QVERIFY(FontRegistry::ensureInterface());
    const QSet<QString> expected = { QStringLiteral("IBMPlexSansArabic-Regular.ttf"),
        QStringLiteral("IBMPlexSansArabic-Medium.ttf"),
        QStringLiteral("IBMPlexSansArabic-Bold.ttf") };
    QCOMPARE(registeredFileNames(), expected);
    QFont font(QStringLiteral("IBMPlexSansArabic"));
    font.setPixelSize(20);
    QCOMPARE(QFontInfo(font).family().toLower(), QStringLiteral("ibm plex sans arabic"));
    // Asked again: nothing more.
    QVERIFY(FontRegistry::ensureInterface());
    QCOMPARE(FontRegistry::registeredFiles().size(), 3);
}

void TestFontRegistry::heldFacesWaitForRelease()
{
    // A start asks for faces before its first frame and holds them: none
    // is registered until the release, then each once, in the order asked.
    const QString filled = Icons::familyName(Icons::Style::Filled);
    const QString rounded = Icons::familyName(Icons::Style::Rounded);
    const QSet<QString> before = registeredFileNames();
    QVERIFY(!before.contains(filled + QStringLiteral(".ttf")));
    FontRegistry::hold();
    QVERIFY(FontRegistry::ensureFamily(filled));
    QVERIFY(FontRegistry::ensureInterface()); // registered already: not again
    QVERIFY(FontRegistry::ensureFamily(filled));
    QVERIFY(!FontRegistry::ensureFamily(QStringLiteral("Arial")));
    QCOMPARE(registeredFileNames(), before);
    FontRegistry::release();
    QCOMPARE(FontRegistry::registeredFiles().size(), before.size() + 1);
    QCOMPARE(FontRegistry::registeredFiles().last().name, filled + QStringLiteral(".ttf"));
    QFont font(filled);
    font.setPixelSize(24);
    QCOMPARE(QFontInfo(font).family(), filled);
    // Released, a face asked for registers at once again.
    QVERIFY(FontRegistry::ensureFamily(rounded));
    QVERIFY(registeredFileNames().contains(rounded + QStringLiteral(".ttf")));
}

void TestFontRegistry::readingFaceOnFirstUse_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    // The catalogue in its order: each key adds its own file(s) alone.
    for (const QString &family : ReadingFonts::families()) {
        const bool thuluth = FontRegistry::thuluthKeys().contains(family);
        QTest::addRow("%s", qPrintable(family))
            << family << (thuluth ? FontRegistry::thuluthFamily() : family);
    }
}

void TestFontRegistry::readingFaceOnFirstUse()
{
    QFETCH(QString, family);
    QFETCH(QString, face);
    const QSet<QString> before = registeredFileNames();
    const QStringList files = FontRegistry::filesOf(family);
    QVERIFY(!files.isEmpty());
    // What the views call to draw in a face.
    QCOMPARE(AppFonts::loaded(family), family);
    const QSet<QString> after = registeredFileNames();
    QCOMPARE(after, before + QSet<QString>(files.begin(), files.end()));
    QFont font(family);
    font.setPixelSize(20);
    QCOMPARE(QFontInfo(font).family().toLower(), face.toLower());
}

void TestFontRegistry::iconFontWhenItsStyleIsAskedFor()
{
    const QString family = Icons::familyName(Icons::Style::Outlined);
    QVERIFY(!registeredFileNames().contains(family + QStringLiteral(".ttf")));
    // The family a view draws an outlined icon with comes with its font.
    QCOMPARE(Icons::family(Icons::Style::Outlined), family);
    QVERIFY(registeredFileNames().contains(family + QStringLiteral(".ttf")));
    QFont font(family);
    font.setPixelSize(24);
    QCOMPARE(QFontInfo(font).family(), family);
}

void TestFontRegistry::everyFileIsReachable()
{
    // A font file that no family names would never be registered.
    QSet<QString> reachable;
    for (const QString &family : ReadingFonts::families() + interfaceAndIconFamilies()) {
        for (const QString &file : FontRegistry::filesOf(family))
            reachable.insert(file);
    }
    const QStringList files
        = QDir(QStringLiteral(":/assets/fonts"))
              .entryList({ QStringLiteral("*.ttf"), QStringLiteral("*.otf") }, QDir::Files);
    QVERIFY(!files.isEmpty());
    QCOMPARE(reachable, QSet<QString>(files.begin(), files.end()));
    QVERIFY(FontRegistry::filesOf(QStringLiteral("Arial")).isEmpty());
    QVERIFY(!FontRegistry::ensureFamily(QStringLiteral("Arial")));
}

void TestFontRegistry::fontsAreReadInPlace()
{
    // Stored uncompressed, a face is handed to Qt from the binary itself;
    // a compressed one would be copied out on the heap at registration.
    for (const QString &file : QDir(QStringLiteral(":/assets/fonts"))
                                   .entryList({ QStringLiteral("*.ttf") }, QDir::Files)) {
        const QResource resource(QStringLiteral(":/assets/fonts/") + file);
        QVERIFY2(resource.compressionAlgorithm() == QResource::NoCompression, qPrintable(file));
    }
}

QTEST_MAIN(TestFontRegistry)
#include "tst_font_registry.moc"
