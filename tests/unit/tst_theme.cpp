/*
 * Tests the theme layer: colour roles for each brightness, component and text styles, the ink
 * picked over a section colour, bundled reading and interface fonts and their glyph coverage, icon
 * lookup, and the live Theme object that switches modes. Most slots read fixed ThemeData values
 * from AppTheme::light, dark, paper and dim, with no state between them. The Theme tests build
 * AppSettings on a fresh TempStore and drive it through setThemeMode, setReadingBackground,
 * setSystemDark and a colour scheme source, then read Theme's current colours. initTestCase
 * registers the bundled fonts first, and the font and icon slots depend on that. Each slot with a
 * _data partner runs once per row that the partner adds.
 */
#include "platform/color_scheme.h"
#include "services/app_settings.h"
#include "test_support.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/font_registry.h"
#include "theme/icons.h"
#include "theme/section_style.h"
#include "theme/theme.h"

#include <QDBusVariant>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

// Brings in the statically linked QML plugin's registration so its import is available in this
// test binary.
Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

// Reads one colour role from a ColorScheme gadget by property name through the meta-object, so
// data rows can name roles as strings. The name must match a property exactly; the assert catches
// a misspelt row in debug builds.
QRgb role(const ColorScheme &scheme, const char *name)
{
    // Gadget properties are read with readOnGadget on the static meta-object, since ColorScheme is
    // not a QObject.
    const QMetaObject &mo = ColorScheme::staticMetaObject;
    const int index = mo.indexOfProperty(name);
    Q_ASSERT(index >= 0);
    // The property comes back as a QVariant holding a QColor; rgba() gives the ARGB value that the
    // data rows compare against as uint.
    return mo.property(index).readOnGadget(&scheme).value<QColor>().rgba();
}

// Gives the face the font engine actually picks for a family at 24 px, so callers can compare its
// family name and ask whether it holds a glyph.
QRawFont rawFontFor(const QString &family)
{
    QFont font(family);
    font.setPixelSize(24);
    return QRawFont::fromFont(font);
}

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    // Registration must succeed before anything else runs, because later slots ask the font
    // database for bundled families by name.
    void initTestCase() { QVERIFY(FontRegistry::ensureRegistered()); }

    void overriddenRoles_data();
    void overriddenRoles();
    void generatedRolesStay_data();
    void generatedRolesStay();
    void componentsFollowTheScheme();
    void textStyles();

    void onColor_data();
    void onColor();

    void fontLabels();
    void fontResolve_data();
    void fontResolve();
    void everyFamilyIsRegistered_data();
    void everyFamilyIsRegistered();
    void interfaceFontHasItsWeights();
    void readingFontsCoverQuranicMarks_data();
    void readingFontsCoverQuranicMarks();

    void storedIconCodePointsExistInTheirFonts();
    void uiIconNames_data();
    void uiIconNames();
    void unknownIconsFallBack();

    void themeFollowsTheMode();
    void themeSwitchBlends();
    void desktopSchemeOverPalette_data();
    void desktopSchemeOverPalette();
    void portalValues_data();
    void portalValues();
    void textContrast_data();
    void textContrast();
    void readingBackgroundDecides_data();
    void readingBackgroundDecides();
};

void TestTheme::overriddenRoles_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<uint>("light");
    QTest::addColumn<uint>("dark");
    QTest::addRow("primary") << "primary" << 0xFF0E6B5Cu << 0xFF7BD4C0u;
    QTest::addRow("onPrimary") << "onPrimary" << 0xFFFFFFFFu << 0xFF00382Fu;
    QTest::addRow("primaryContainer") << "primaryContainer" << 0xFFCDEBE2u << 0xFF0F5247u;
    QTest::addRow("onPrimaryContainer") << "onPrimaryContainer" << 0xFF00201Au << 0xFFC9EFE5u;
    QTest::addRow("secondary") << "secondary" << 0xFF9A7614u << 0xFFE0BE63u;
    QTest::addRow("onSecondary") << "onSecondary" << 0xFFFFFFFFu << 0xFF3B2F00u;
    QTest::addRow("secondaryContainer") << "secondaryContainer" << 0xFFF5E7BFu << 0xFF4A3B0Au;
    QTest::addRow("onSecondaryContainer") << "onSecondaryContainer" << 0xFF3A2C00u << 0xFFF7E3A8u;
    QTest::addRow("surface") << "surface" << 0xFFF7F4ECu << 0xFF0C1613u;
    QTest::addRow("onSurface") << "onSurface" << 0xFF1B2622u << 0xFFE4EEE9u;
    QTest::addRow("onSurfaceVariant") << "onSurfaceVariant" << 0xFF58645Fu << 0xFFA5B4AEu;
    QTest::addRow("surfaceContainerLowest")
        << "surfaceContainerLowest" << 0xFFFFFFFFu << 0xFF08100Eu;
    QTest::addRow("surfaceContainerLow") << "surfaceContainerLow" << 0xFFFCFAF4u << 0xFF111D1Au;
    QTest::addRow("surfaceContainer") << "surfaceContainer" << 0xFFF1EDE3u << 0xFF15231Fu;
    QTest::addRow("surfaceContainerHigh") << "surfaceContainerHigh" << 0xFFEBE6DAu << 0xFF1B2B27u;
    QTest::addRow("surfaceContainerHighest")
        << "surfaceContainerHighest" << 0xFFE4DECFu << 0xFF22342Fu;
    QTest::addRow("outline") << "outline" << 0xFFB9B3A4u << 0xFF52625Du;
    QTest::addRow("outlineVariant") << "outlineVariant" << 0xFFE2DCCDu << 0xFF263631u;
}

void TestTheme::overriddenRoles()
{
    QFETCH(QString, role);
    QFETCH(uint, light);
    QFETCH(uint, dark);
    // indexOfProperty takes a char pointer, so the role name is turned into Latin-1 bytes once and
    // used for both brightnesses.
    const QByteArray name = role.toLatin1();
    // The leading :: picks the helper in the anonymous namespace rather than the QString named
    // role fetched above.
    QCOMPARE(::role(AppTheme::light().scheme, name), light);
    QCOMPARE(::role(AppTheme::dark().scheme, name), dark);
}

void TestTheme::generatedRolesStay_data()
{
    // Every role the app leaves to the generated scheme, against Google's
    // reference implementation of Material 3 colour, written down once:
    // material-color-utilities 0.4.0 (npm @material/material-color-utilities),
    // MaterialDynamicColors.<role>.getArgb(new SchemeTonalSpot(
    // Hct.fromInt(0xFF0E6B5C), isDark, 0)); onInverseSurface is its
    // inverseOnSurface.
    QTest::addColumn<QString>("role");
    QTest::addColumn<uint>("light");
    QTest::addColumn<uint>("dark");
    // Some pairs swap between brightnesses: light onTertiaryContainer equals dark
    // tertiaryContainer, and surfaceTint mirrors inversePrimary.
    QTest::addRow("tertiary") << "tertiary" << 0xFF436278u << 0xFFABCAE4u;
    QTest::addRow("onTertiary") << "onTertiary" << 0xFFFFFFFFu << 0xFF113348u;
    QTest::addRow("tertiaryContainer") << "tertiaryContainer" << 0xFFC8E6FFu << 0xFF2B4A5Fu;
    QTest::addRow("onTertiaryContainer") << "onTertiaryContainer" << 0xFF2B4A5Fu << 0xFFC8E6FFu;
    QTest::addRow("error") << "error" << 0xFFBA1A1Au << 0xFFFFB4ABu;
    QTest::addRow("onError") << "onError" << 0xFFFFFFFFu << 0xFF690005u;
    QTest::addRow("errorContainer") << "errorContainer" << 0xFFFFDAD6u << 0xFF93000Au;
    QTest::addRow("onErrorContainer") << "onErrorContainer" << 0xFF93000Au << 0xFFFFDAD6u;
    QTest::addRow("surfaceVariant") << "surfaceVariant" << 0xFFDBE5E0u << 0xFF3F4946u;
    QTest::addRow("surfaceDim") << "surfaceDim" << 0xFFD5DBD8u << 0xFF0E1513u;
    QTest::addRow("surfaceBright") << "surfaceBright" << 0xFFF5FBF7u << 0xFF343B38u;
    QTest::addRow("inverseSurface") << "inverseSurface" << 0xFF2B3230u << 0xFFDEE4E0u;
    QTest::addRow("onInverseSurface") << "onInverseSurface" << 0xFFECF2EFu << 0xFF2B3230u;
    QTest::addRow("inversePrimary") << "inversePrimary" << 0xFF84D6C3u << 0xFF056B5Bu;
    QTest::addRow("shadow") << "shadow" << 0xFF000000u << 0xFF000000u;
    QTest::addRow("scrim") << "scrim" << 0xFF000000u << 0xFF000000u;
    QTest::addRow("surfaceTint") << "surfaceTint" << 0xFF056B5Bu << 0xFF84D6C3u;
}

void TestTheme::generatedRolesStay()
{
    QFETCH(QString, role);
    QFETCH(uint, light);
    QFETCH(uint, dark);
    // A role that drifts from these values means the generated scheme changed under the app, not
    // just an overridden colour.
    QCOMPARE(::role(AppTheme::light().scheme, role.toLatin1()), light);
    QCOMPARE(::role(AppTheme::dark().scheme, role.toLatin1()), dark);
}

void TestTheme::componentsFollowTheScheme()
{
    const ThemeData light = AppTheme::light();
    const ThemeData dark = AppTheme::dark();

    // The snack bar has its own fixed ink in the light theme only.
    QCOMPARE(light.snackBar.background.rgba(), 0xFF1F3530u);
    // Light snack bar colours are fixed values, while the dark ones below are taken from scheme
    // roles.
    QCOMPARE(light.snackBar.textColor.rgba(), 0xFFFFFFFFu);
    QCOMPARE(dark.snackBar.background, dark.scheme.surfaceContainerHighest);
    QCOMPARE(dark.snackBar.textColor, dark.scheme.onSurface);

    // Cards and fields sit on different containers per brightness.
    QCOMPARE(light.card.color, light.scheme.surfaceContainerLowest);
    QCOMPARE(dark.card.color, dark.scheme.surfaceContainerLow);
    QCOMPARE(light.textField.fill, light.scheme.surfaceContainerLowest);
    QCOMPARE(dark.textField.fill, dark.scheme.surfaceContainerHigh);

    // Everything in this loop holds for both brightnesses alike; only the checks above differ
    // between light and dark.
    for (const ThemeData &t : { light, dark }) {
        QCOMPARE(t.pageBackground, t.scheme.surface);
        // QCOMPARE on qreal uses a fuzzy compare, so the fractional values such as 1.6 below match
        // without exact bit equality.
        QCOMPARE(t.card.radius, 20.0);
        QCOMPARE(t.card.borderColor, t.scheme.outlineVariant);
        QCOMPARE(t.navigationBar.height, 68.0);
        QCOMPARE(t.navigationBar.indicator, t.scheme.primaryContainer);
        QCOMPARE(t.filledButton.minHeight, 48.0);
        QCOMPARE(t.filledButton.paddingHorizontal, 22.0);
        QCOMPARE(t.outlinedButton.paddingHorizontal, 20.0);
        QCOMPARE(t.outlinedButton.borderColor, t.scheme.outline);
        QCOMPARE(t.fab.radius, 18.0);
        QCOMPARE(t.textField.focusedBorderColor, t.scheme.primary);
        QCOMPARE(t.textField.focusedBorderWidth, 1.6);
        QCOMPARE(t.bottomSheet.topRadius, 28.0);
        QCOMPARE(t.bottomSheet.dragHandleColor, t.scheme.outline);
        QCOMPARE(t.dialog.radius, 24.0);
        QCOMPARE(t.snackBar.radius, 14.0);
        QCOMPARE(t.divider.color, t.scheme.outlineVariant);
        QCOMPARE(t.progressIndicator.trackColor, t.scheme.surfaceContainerHighest);
        QCOMPARE(t.segmentedButton.selectedBackground, t.scheme.primaryContainer);
        QCOMPARE(t.tooltip.background, t.scheme.inverseSurface);
        QCOMPARE(t.tooltip.textColor, t.scheme.onInverseSurface);
    }
}

void TestTheme::textStyles()
{
    for (const ThemeData &t : { AppTheme::light(), AppTheme::dark() }) {
        // Each entry holds a reference into t, so the table must not outlive the ThemeData being
        // looped over.
        const struct
        {
            const TextStyle &style;
            int size;
            int weight;
            qreal lineHeight;
            QColor color;
        } expected[] = {
            { t.headlineSmall, 24, QFont::Bold, 1.3, t.scheme.onSurface },
            { t.titleLarge, 22, QFont::Bold, 1.3, t.scheme.onSurface },
            { t.titleMedium, 16, QFont::Bold, 1.35, t.scheme.onSurface },
            { t.titleSmall, 14, QFont::Medium, 1.4, t.scheme.onSurface },
            { t.bodyLarge, 16, QFont::Normal, 1.55, t.scheme.onSurface },
            { t.bodyMedium, 14, QFont::Normal, 1.55, t.scheme.onSurface },
            { t.bodySmall, 12, QFont::Normal, 1.45, t.scheme.onSurfaceVariant },
            { t.labelLarge, 14, QFont::Medium, 1.3, t.scheme.onSurface },
        };
        for (const auto &e : expected) {
            // The expected family is the substitution name, not the face's own family checked in
            // interfaceFontHasItsWeights.
            QCOMPARE(e.style.font.family(), QStringLiteral("IBMPlexSansArabic"));
            QCOMPARE(e.style.font.pixelSize(), e.size);
            QCOMPARE(e.style.font.weight(), e.weight);
            QCOMPARE(e.style.lineHeight, e.lineHeight);
            // Line height in pixels is size times factor: bodyLarge gives 16 × 1.55 = 24.8,
            // titleMedium 16 × 1.35 = 21.6.
            QCOMPARE(e.style.lineHeightPx(), e.size * e.lineHeight);
            QCOMPARE(e.style.color, e.color);
        }
    }
}

void TestTheme::onColor_data()
{
    QTest::addColumn<uint>("color");
    QTest::addColumn<uint>("ink");
    // Rows give a colour and the ink expected on it: white for colours that read as dark, the dark
    // onSurface tone otherwise.
    QTest::addRow("deep blue") << 0xFF3F4A9Eu << 0xFFFFFFFFu;
    QTest::addRow("pale gold") << 0xFFF5E7BFu << 0xFF1B2622u;
    QTest::addRow("black") << 0xFF000000u << 0xFFFFFFFFu;
    QTest::addRow("white") << 0xFFFFFFFFu << 0xFF1B2622u;
    QTest::addRow("default section green") << 0xFF0E7C6Bu << 0xFFFFFFFFu;
    // The morning amber reads as dark: (L + 0.05)^2 is about 0.134.
    QTest::addRow("amber") << 0xFFD08A0Au << 0xFFFFFFFFu;
    // Either side of the 0.15 threshold: 0.1536 and 0.1499.
    QTest::addRow("grey 9E") << 0xFF9E9E9Eu << 0xFF1B2622u;
    // One step down in every channel crosses the threshold. 0x9D is 157/255 ≈ 0.616, which
    // linearises to about 0.337, and (0.337 + 0.05)² ≈ 0.1499 is below 0.15.
    QTest::addRow("grey 9D") << 0xFF9D9D9Du << 0xFFFFFFFFu;
    // Alpha plays no part.
    QTest::addRow("translucent white") << 0x10FFFFFFu << 0xFF1B2622u;
}

void TestTheme::onColor()
{
    QFETCH(uint, color);
    QFETCH(uint, ink);
    // Both overloads are checked, so the QRgb and QColor paths must reach the same answer for
    // every row.
    QCOMPARE(SectionStyle::onColor(QRgb(color)), QRgb(ink));
    QCOMPARE(SectionStyle::onColor(QColor::fromRgba(color)).rgba(), QRgb(ink));
}

void TestTheme::fontLabels()
{
    // Known catalogue keys map to display labels; the third call shows that an unknown key comes
    // back unchanged as its own label.
    QCOMPARE(ReadingFonts::label(QStringLiteral("DTHULUTH")), QStringLiteral("ثلث ديواني"));
    QCOMPARE(ReadingFonts::label(QStringLiteral("ArbFONTS-Amiri")), QStringLiteral("أميري"));
    QCOMPARE(ReadingFonts::label(QStringLiteral("Comic Sans")), QStringLiteral("Comic Sans"));
}

void TestTheme::fontResolve_data()
{
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QString>("resolved");
    // A stored key survives only when it matches a catalogue key exactly, spaces included;
    // anything else resolves to the default family.
    QTest::addRow("catalogue key")
        << std::optional(QStringLiteral("ArbFONTS-Noon")) << "ArbFONTS-Noon";
    QTest::addRow("key with a space")
        << std::optional(QStringLiteral("ArbFONTS-Amiri Bold")) << "ArbFONTS-Amiri Bold";
    QTest::addRow("unknown") << std::optional(QStringLiteral("Arial")) << "ArbFONTS-Amiri";
    // Matching is case-sensitive: a known key in lower case still falls back to the default.
    QTest::addRow("case differs") << std::optional(QStringLiteral("dthuluth")) << "ArbFONTS-Amiri";
    QTest::addRow("empty") << std::optional(QString()) << "ArbFONTS-Amiri";
    // An empty string and an absent value both fall back, so callers need not tell them apart.
    QTest::addRow("missing") << std::optional<QString>() << "ArbFONTS-Amiri";
}

void TestTheme::fontResolve()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(QString, resolved);
    QCOMPARE(ReadingFonts::resolve(stored), resolved);
}

void TestTheme::everyFamilyIsRegistered_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face"); // the family of the file that draws it
    // One row per reading family; the face column holds the family name the font file itself
    // reports.
    for (const QString &family : ReadingFonts::families()) {
        // The Thuluth face ships unmodified under its own family name.
        const bool thuluth = FontRegistry::thuluthKeys().contains(family);
        QTest::addRow("%s", qPrintable(family))
            << family << (thuluth ? QStringLiteral("Tholoth") : family);
    }
    // The three icon font families are checked the same way, with face equal to family.
    for (auto style : { Icons::Style::Filled, Icons::Style::Rounded, Icons::Style::Outlined })
        QTest::addRow("%s", qPrintable(Icons::familyName(style)))
            << Icons::familyName(style) << Icons::familyName(style);
}

void TestTheme::everyFamilyIsRegistered()
{
    QFETCH(QString, family);
    QFETCH(QString, face);
    // The failure message names the face, so a missing registration is easy to spot in the log.
    QVERIFY2(FontRegistry::registeredFamilies().contains(face), qPrintable(face));
    // And asking for it by name gets that face, not some other.
    QFont font(family);
    font.setPixelSize(20);
    // QFontInfo reports the family actually matched; comparing in lower case allows for
    // substituted names that come back in lower case.
    QCOMPARE(QFontInfo(font).family().toLower(), face.toLower());
}

void TestTheme::interfaceFontHasItsWeights()
{
    // "IBMPlexSansArabic" is a substitution for the face's own family, and
    // each theme weight gets its own face rather than a synthesised one.
    QVERIFY(FontRegistry::registeredFamilies().contains(QStringLiteral("IBM Plex Sans Arabic")));
    // The three weights the text styles use, each with the style name its own face must report.
    const struct
    {
        int weight;
        const char *style;
    } faces[]
        = { { QFont::Normal, "Regular" }, { QFont::Medium, "Medium" }, { QFont::Bold, "Bold" } };
    for (const auto &face : faces) {
        // Asking through AppTheme::font gives the same family and weight the theme's text styles
        // use.
        const QFont font = AppTheme::font(16, face.weight);
        const QRawFont raw = QRawFont::fromFont(font);
        // Substituted names come back in lower case.
        QCOMPARE(raw.familyName().toLower(), QStringLiteral("ibm plex sans arabic"));
        QCOMPARE(raw.styleName(), QLatin1String(face.style));
        // A synthesised bold would report the regular face's style name and weight, so these two
        // checks prove a real face was chosen.
        QCOMPARE(raw.weight(), face.weight);
    }
}

void TestTheme::readingFontsCoverQuranicMarks_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    // The face that draws what the first lacks; empty when it lacks nothing.
    QTest::addColumn<QString>("fallback");
    // Thuluth keys get the default reading family as fallback; every other family must cover the
    // marks by itself, shown by an empty fallback.
    for (const QString &family : ReadingFonts::families()) {
        // Tholoth may not take in Amiri's marks (its licence is not
        // theirs): Amiri draws them beside it.
        if (FontRegistry::thuluthKeys().contains(family))
            QTest::addRow("%s", qPrintable(family))
                << family << "Tholoth" << ReadingFonts::kDefaultFamily;
        else
            QTest::addRow("%s", qPrintable(family)) << family << family << QString();
    }
    // The interface font goes through the same checks under its substitution name.
    QTest::addRow("interface") << AppTheme::kFontFamily << "IBM Plex Sans Arabic" << QString();
}

void TestTheme::readingFontsCoverQuranicMarks()
{
    // A mark missing from the face is drawn from a fallback font, which
    // splits the shaping run and can break the joining around it.
    QFETCH(QString, family);
    QFETCH(QString, face);
    QFETCH(QString, fallback);
    // The family must resolve to the expected face before its coverage means anything.
    const QRawFont raw = rawFontFor(family);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName().toLower(), face.toLower());
    // A default QRawFont is invalid, so with no fallback the second half of the coverage check is
    // always false.
    const QRawFont second = fallback.isEmpty() ? QRawFont() : rawFontFor(fallback);
    // The needed code points are three single values plus two inclusive ranges of 8 and 7, 18 in
    // all.
    QList<char32_t> needed = { 0x0640, 0x0670, 0x0671 };
    for (char32_t c = 0x064B; c <= 0x0652; ++c)
        needed.append(c);
    for (char32_t c = 0x06D6; c <= 0x06DC; ++c)
        needed.append(c);
    // A failure prints the missing code point in hex.
    for (char32_t c : needed) {
        QVERIFY2(raw.supportsCharacter(c) || (second.isValid() && second.supportsCharacter(c)),
            qPrintable(QString::number(uint(c), 16)));
    }

    // Lays the text out as one line of unbounded width, so the whole string shapes at once and any
    // change of font shows up as a separate glyph run.
    const auto runsOf = [&family](const QString &text) {
        QFont font(family);
        font.setPixelSize(24);
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        return layout.glyphRuns();
    };
    // Vowelled text shapes in the face alone: one font, so no run is cut
    // and every letter keeps its joining.
    const QString vowelled = QStringLiteral("الْحَمْدُ لِلَّهِ رَبِّ الْعَالَمِينَ، سُبْحَانَ اللَّهِ وَبِحَمْدِهِ");
    // And with the Quranic marks: in the face alone where it has them, else
    // only the face and its fallback draw, and no character goes missing.
    const QString quranic = QStringLiteral("ذَٰلِكَ الْكِتَابُ لَا رَيْبَ ۛ فِيهِ ۛ هُدًى لِّلْمُتَّقِينَ "
                                           "اللّهُـمَّ إِنِّـي أَصْبَـحْتُ ٱلرَّحْمَٰنِ بِهِۦ");
    for (const QString &text : { vowelled, quranic }) {
        const QList<QGlyphRun> runs = runsOf(text);
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun &run : runs) {
            const QString drawnBy = run.rawFont().familyName().toLower();
            // Vowelled text must come from the face alone even for a family with a fallback; the
            // Quranic text may also use the fallback when one is given.
            if (text == vowelled || fallback.isEmpty())
                QCOMPARE(drawnBy, face.toLower());
            else
                QVERIFY2(drawnBy == face.toLower() || drawnBy == fallback.toLower(),
                    qPrintable(drawnBy));
            // Glyph index 0 is the font's missing-glyph slot, so finding it in a run means a
            // character was drawn as a blank box.
            QVERIFY2(!run.glyphIndexes().contains(0), qPrintable(drawnBy));
        }
    }
}

void TestTheme::storedIconCodePointsExistInTheirFonts()
{
    // The count guards the table itself: adding or dropping a stored icon must show up here.
    QCOMPARE(Icons::storedIcons().size(), 33); // 32 choices and the default book
    for (const Icons::StoredIcon &icon : Icons::storedIcons()) {
        // The stored code point is resolved first; the glyph it resolves to may differ from the
        // stored value, and its own code point and style are what get checked in the font.
        const auto glyph = Icons::lookupCodePoint(icon.codePoint);
        QVERIFY2(glyph, icon.name);
        const QRawFont raw = rawFontFor(Icons::familyName(glyph->style));
        QVERIFY(raw.isValid());
        QVERIFY2(raw.supportsCharacter(glyph->codePoint), icon.name);
        const QVariantMap map = Icons::forCodePoint(icon.codePoint);
        QCOMPARE(map.value("known").toBool(), true);
        // The map's glyph string is built from the resolved code point, not the stored one.
        QCOMPARE(map.value("glyph").toString(), QString(QChar(glyph->codePoint)));
    }
    // The morning and evening sections' icons, and the mirrored aeroplane.
    QCOMPARE(Icons::forStored(0xF02AE), *Icons::lookup(u"wb_sunny_rounded"));
    QCOMPARE(Icons::forStored(0xF0008), *Icons::lookup(u"nights_stay_rounded"));
    QCOMPARE(Icons::forStored(0xF02AE).style, Icons::Style::Rounded);
    // Only some icons are drawn mirrored; the second check shows the flag is not set on every
    // icon.
    QVERIFY(Icons::forStored(0xF773).mirrored);
    QVERIFY(!Icons::forStored(0xF6B3).mirrored);
}

void TestTheme::uiIconNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Icons::Style>("style");
    QTest::addColumn<uint>("codePoint");
    using S = Icons::Style;
    // The name's suffix picks the font style: _rounded and _outlined pick those fonts, and a bare
    // name is Filled.
    QTest::addRow("rounded suffix") << "check_rounded" << S::Rounded << 0xE5CAu;
    QTest::addRow("outlined suffix") << "auto_stories_outlined" << S::Outlined << 0xE666u;
    QTest::addRow("plain is filled") << "favorite" << S::Filled << 0xE87Du;
    // _border is part of the Filled name, whereas an _outline ending is read as an alias for the
    // Outlined style.
    QTest::addRow("border variant") << "favorite_border" << S::Filled << 0xE87Eu;
    QTest::addRow("outline alias") << "lightbulb_outline" << S::Outlined << 0xE0F0u;
    QTest::addRow("info outline alias") << "info_outline" << S::Outlined << 0xE88Eu;
    QTest::addRow("renamed icon") << "door_front_door_rounded" << S::Rounded << 0xEFFDu;
    QTest::addRow("search off") << "search_off_rounded" << S::Rounded << 0xEA76u;
}

void TestTheme::uiIconNames()
{
    QFETCH(QString, name);
    QFETCH(Icons::Style, style);
    QFETCH(uint, codePoint);
    const auto glyph = Icons::lookup(name);
    QVERIFY(glyph);
    QCOMPARE(glyph->style, style);
    QCOMPARE(uint(glyph->codePoint), codePoint);
    // The code point must also exist in that style's font, or the lookup would return a glyph that
    // draws as a blank.
    QVERIFY(rawFontFor(Icons::familyName(style)).supportsCharacter(codePoint));
    // familyOf must agree with lookup, since a caller may set the font family and the glyph
    // separately.
    QCOMPARE(Icons::familyOf(name), Icons::familyName(style));
}

void TestTheme::unknownIconsFallBack()
{
    const Icons::Glyph fallback = Icons::fallback();
    // The fallback itself must be drawable, or every unknown icon would show as a blank.
    QVERIFY(rawFontFor(Icons::familyName(fallback.style)).supportsCharacter(fallback.codePoint));

    // Zero, a negative value, a value past the Unicode range, one past 32 bits, and a code point
    // that resolves by name but is not a stored choice all land on the fallback.
    for (qint64 stored :
        { qint64(0), qint64(-1), qint64(0xE5CA), qint64(0x110000), qint64(1) << 40 }) {
        QCOMPARE(Icons::forStored(stored), fallback);
        QCOMPARE(Icons::forCodePoint(stored).value("known").toBool(), false);
    }
    QVERIFY(!Icons::lookup(u"no_such_icon_rounded"));
    QVERIFY(!Icons::lookup(u""));
    // glyph() logs the unknown name before returning the fallback as a one-character string; the
    // capture checks that the name reaches the log.
    testsupport::LogCapture log;
    QCOMPARE(Icons::glyph(QStringLiteral("no_such_icon")), QString(QChar(fallback.codePoint)));
    QVERIFY(log.contains(QStringLiteral("no_such_icon")));
}

void TestTheme::themeFollowsTheMode()
{
    testsupport::TempStore store;
    AppSettings settings(store.get());
    Theme theme(&settings);
    // A zero duration makes each switch land at once, so the colours can be read straight after
    // the setting changes.
    theme.setThemeAnimationMs(0);
    // The platform starts light, so System mode begins light further down.
    theme.setSystemDark(false);
    QSignalSpy spy(&theme, &Theme::changed);

    QVERIFY(!theme.dark());
    QCOMPARE(theme.snackBar().background.rgba(), 0xFF1F3530u);

    settings.setThemeMode(AppSettings::ThemeMode::Dark);
    QVERIFY(theme.dark());
    QCOMPARE(theme.primary().rgba(), 0xFF7BD4C0u);
    QCOMPARE(theme.snackBar().background, AppTheme::dark().scheme.surfaceContainerHighest);
    // One mode change gives one changed signal.
    QCOMPARE(spy.count(), 1);

    // System follows the platform.
    settings.setThemeMode(AppSettings::ThemeMode::System);
    QVERIFY(!theme.dark());
    theme.setSystemDark(true);
    QVERIFY(theme.dark());
    settings.setThemeMode(AppSettings::ThemeMode::Light);
    QVERIFY(!theme.dark());
    QCOMPARE(theme.surface().rgba(), 0xFFF7F4ECu);
    // The platform changing under an explicit mode does nothing.
    spy.clear();
    // With an explicit Light mode, the platform going light gives no signal at all, not even a
    // redundant one.
    theme.setSystemDark(false);
    QCOMPARE(spy.count(), 0);
}

void TestTheme::themeSwitchBlends()
{
    testsupport::TempStore store;
    AppSettings settings(store.get());
    Theme theme(&settings);
    settings.setThemeMode(AppSettings::ThemeMode::Light);
    // The animation is run to its end first, so the switch below starts from settled light
    // colours.
    theme.finishAnimation();
    // 200 ms is the default duration, since this test never sets one.
    QCOMPARE(theme.themeAnimationMs(), 200);

    settings.setThemeMode(AppSettings::ThemeMode::Dark);
    // The target is known at once; the colours get there over the duration.
    QVERIFY(theme.dark());
    // Straight after the switch dark() already reports the target, but the colours are still the
    // light ones.
    QCOMPARE(theme.surface(), AppTheme::light().scheme.surface);
    // QTRY polls until the blend finishes, allowing up to 2000 ms against the 200 ms duration.
    QTRY_COMPARE_WITH_TIMEOUT(theme.current(), AppTheme::dark(), 2000);
    QCOMPARE(theme.surface().rgba(), 0xFF0C1613u);

    // Part way, colours are mixed and everything else is the target's.
    const ThemeData half = AppTheme::lerp(AppTheme::light(), AppTheme::dark(), 0.5);
    const QColor a = AppTheme::light().scheme.surface, b = AppTheme::dark().scheme.surface;
    // Integer halving of the channels can differ from the blend's rounding by one, hence the
    // tolerance.
    QVERIFY(qAbs(half.scheme.surface.red() - (a.red() + b.red()) / 2) <= 1);
    // The light snack bar background's green is 0x35; the dark one is dark
    // surfaceContainerHighest, whose green is 0x34. The midpoint is (53 + 52) / 2 = 52 in integer
    // terms, with one step of tolerance.
    QVERIFY(qAbs(half.snackBar.background.green() - (0x35 + 0x34) / 2) <= 1);
    QCOMPARE(half.card.radius, 20.0);
    // brightness is not blended; at 0.5 it is already the target's.
    QCOMPARE(half.brightness, Brightness::Dark);
    // At t = 1 the blend must equal the target exactly, so the animation ends on the real dark
    // theme.
    QCOMPARE(AppTheme::lerp(AppTheme::light(), AppTheme::dark(), 1.0), AppTheme::dark());
}

// The desktop's colour scheme decides the system mode once it says light or
// dark; nothing heard, or no preference, leaves it to the palette; a mode
// of one's own wins over both.
void TestTheme::desktopSchemeOverPalette_data()
{
    using Scheme = ColorSchemeSource::Scheme;
    using Mode = AppSettings::ThemeMode;
    // Rows pair the app's mode, the palette's brightness and the desktop's answer with the
    // expected result.
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("paletteDark");
    QTest::addColumn<Scheme>("scheme");
    QTest::addColumn<bool>("dark");
    QTest::addRow("nothing heard, light palette")
        << Mode::System << false << Scheme::Unknown << false;
    QTest::addRow("nothing heard, dark palette") << Mode::System << true << Scheme::Unknown << true;
    QTest::addRow("no preference, dark palette")
        << Mode::System << true << Scheme::NoPreference << true;
    QTest::addRow("dark over a light palette") << Mode::System << false << Scheme::Dark << true;
    QTest::addRow("light over a dark palette") << Mode::System << true << Scheme::Light << false;
    QTest::addRow("light mode over a dark desktop") << Mode::Light << true << Scheme::Dark << false;
    QTest::addRow("dark mode over a light desktop") << Mode::Dark << false << Scheme::Light << true;
}

void TestTheme::desktopSchemeOverPalette()
{
    QFETCH(AppSettings::ThemeMode, mode);
    QFETCH(bool, paletteDark);
    QFETCH(ColorSchemeSource::Scheme, scheme);
    QFETCH(bool, dark);
    testsupport::TempStore store;
    AppSettings settings(store.get());
    // The mode is set before Theme is built, so Theme starts from the stored mode rather than
    // reacting to a change.
    settings.setThemeMode(mode);
    Theme theme(&settings);
    theme.setThemeAnimationMs(0);
    theme.setSystemDark(paletteDark);
    FixedColorScheme desktop;
    // Theme subscribes before the desktop answers, so the answer reaches it through the source's
    // change, as a live desktop would send it.
    theme.followColorScheme(&desktop);
    desktop.setScheme(scheme);
    QCOMPARE(theme.dark(), dark);
    // The primary colour is checked too, so the switch reaches the colours and not just the flag.
    QCOMPARE(theme.primary(), (dark ? AppTheme::dark() : AppTheme::light()).scheme.primary);
    // A palette change under a desktop that said light or dark moves nothing.
    theme.setSystemDark(!paletteDark);
    // Only a Light or Dark answer pins the System mode; Unknown and NoPreference leave it to the
    // palette.
    const bool desktopSaid
        = scheme == ColorSchemeSource::Scheme::Dark || scheme == ColorSchemeSource::Scheme::Light;
    // In System mode with no pinning answer, flipping the palette must flip the theme; in every
    // other row the result stays put.
    if (mode == AppSettings::ThemeMode::System && !desktopSaid)
        QCOMPARE(theme.dark(), !paletteDark);
    else
        QCOMPARE(theme.dark(), dark);
}

// What the portal may answer: its numbers, inside one or two variants (the
// older Read adds one); anything else is no answer and changes nothing.
void TestTheme::portalValues_data()
{
    using Scheme = ColorSchemeSource::Scheme;
    QTest::addColumn<QVariant>("value");
    // The scheme column holds the enum as int, with -1 when schemeFrom gives nothing.
    QTest::addColumn<int>("scheme"); // -1: no answer
    // Wraps a value in a QDBusVariant inside a QVariant, the shape a D-Bus reply takes; nesting it
    // twice gives the shape the older Read returns.
    const auto wrapped = [](const QVariant &v) { return QVariant::fromValue(QDBusVariant(v)); };
    QTest::addRow("1 dark") << QVariant(1u) << int(Scheme::Dark);
    QTest::addRow("2 light") << QVariant(2u) << int(Scheme::Light);
    QTest::addRow("0 no preference") << QVariant(0u) << int(Scheme::NoPreference);
    // An unknown number still counts as an answer, NoPreference, while text, a boolean or an empty
    // value counts as none.
    QTest::addRow("7 unknown number") << QVariant(7u) << int(Scheme::NoPreference);
    // Signed and unsigned integers are both accepted.
    QTest::addRow("signed 1") << QVariant(1) << int(Scheme::Dark);
    QTest::addRow("ReadOne: one variant") << wrapped(1u) << int(Scheme::Dark);
    QTest::addRow("Read: two variants") << wrapped(wrapped(2u)) << int(Scheme::Light);
    QTest::addRow("text") << QVariant(QStringLiteral("1")) << -1;
    QTest::addRow("text in a variant") << wrapped(QStringLiteral("dark")) << -1;
    QTest::addRow("boolean") << QVariant(true) << -1;
    QTest::addRow("nothing") << QVariant() << -1;
}

void TestTheme::portalValues()
{
    QFETCH(QVariant, value);
    QFETCH(int, scheme);
    // An empty optional means no answer, which the source treats as leaving the current scheme
    // alone.
    const std::optional<ColorSchemeSource::Scheme> read = PortalColorScheme::schemeFrom(value);
    QCOMPARE(read ? int(*read) : -1, scheme);
}

namespace {

// WCAG 2 contrast ratio of two opaque colours.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each channel is linearised, then the three are weighted, with green
    // counting most.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            // Small values are scaled linearly and the rest go through the 2.4 power curve; for
            // example 0x9E = 0.620 gives ((0.620 + 0.055) / 1.055)^2.4 ≈ 0.342.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
            + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top whichever order the arguments come in, so the ratio runs from
    // 1 to 21; white on black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Text is readable (4.5:1 at least) on every background it is drawn on, in
// the light and dark themes and the paper and dim reading backgrounds.
void TestTheme::textContrast_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    // Paper and dim are checked as full themes alongside light and dark, since a reading
    // background swaps in a whole theme.
    const std::pair<const char *, ThemeData> themes[] = { { "light", AppTheme::light() },
        { "dark", AppTheme::dark() }, { "paper", AppTheme::paper() }, { "dim", AppTheme::dim() } };
    for (const auto &entry : themes) {
        const char *name = entry.first;
        const ThemeData &t = entry.second;
        const ColorScheme &c = t.scheme;
        // Each row is named "theme: what", so a failure names both the theme and the pairing.
        const auto row = [name](const char *what) -> QTestData & {
            return QTest::addRow("%s: %s", name, what);
        };
        row("text on the page") << c.onSurface << t.pageBackground;
        row("second text on the page") << c.onSurfaceVariant << t.pageBackground;
        row("accent text on the page") << c.primary << t.pageBackground;
        row("text on a card") << c.onSurface << t.card.color;
        row("second text on a card") << c.onSurfaceVariant << t.card.color;
        row("accent text on a card") << c.primary << t.card.color;
        row("text on a container") << c.onSurface << c.surfaceContainer;
        row("on the accent") << c.onPrimary << c.primary;
        row("on the accent container") << c.onPrimaryContainer << c.primaryContainer;
        row("on the second container") << c.onSecondaryContainer << c.secondaryContainer;
        row("app bar title") << t.appBar.titleColor << t.appBar.background;
        row("navigation label") << t.navigationBar.labelColor << t.navigationBar.background;
        row("snack bar") << t.snackBar.textColor << t.snackBar.background;
    }
}

void TestTheme::textContrast()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    const double ratio = contrast(ink, ground);
    // The failure message gives both colours in hex and the ratio to two decimals.
    QVERIFY2(ratio >= 4.5,
        qPrintable(
            QStringLiteral("%1 on %2: %3:1").arg(ink.name(), ground.name()).arg(ratio, 0, 'f', 2)));
}

// The reading background, when one of one's own, decides the page over the
// theme mode; paper is a light theme and dim a dark one, each its own.
void TestTheme::readingBackgroundDecides_data()
{
    using Mode = AppSettings::ThemeMode;
    using Background = AppSettings::ReadingBackground;
    // Rows pair a mode and a reading background with the page colour and brightness expected.
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Background>("background");
    QTest::addColumn<QColor>("page");
    QTest::addColumn<bool>("dark");
    const QColor light = AppTheme::light().pageBackground;
    const QColor dark = AppTheme::dark().pageBackground;
    const QColor paper = AppTheme::paper().pageBackground;
    const QColor dim = AppTheme::dim().pageBackground;
    QTest::addRow("theme's, light") << Mode::Light << Background::Theme << light << false;
    QTest::addRow("theme's, dark") << Mode::Dark << Background::Theme << dark << true;
    QTest::addRow("paper in the light mode") << Mode::Light << Background::Paper << paper << false;
    QTest::addRow("paper in the dark mode") << Mode::Dark << Background::Paper << paper << false;
    QTest::addRow("dim in the light mode") << Mode::Light << Background::Dim << dim << true;
    QTest::addRow("dim in the dark mode") << Mode::Dark << Background::Dim << dim << true;
}

void TestTheme::readingBackgroundDecides()
{
    QFETCH(AppSettings::ThemeMode, mode);
    QFETCH(AppSettings::ReadingBackground, background);
    QFETCH(QColor, page);
    QFETCH(bool, dark);
    // Four pages, each its own.
    const QSet<QRgb> pages { AppTheme::light().pageBackground.rgba(),
        AppTheme::dark().pageBackground.rgba(), AppTheme::paper().pageBackground.rgba(),
        AppTheme::dim().pageBackground.rgba() };
    // The four pages must all differ, or a row could pass while the wrong background is showing.
    QCOMPARE(pages.size(), 4);

    testsupport::TempStore store;
    AppSettings settings(store.get());
    Theme theme(&settings);
    // A zero duration makes each settings change visible at once.
    theme.setThemeAnimationMs(0);
    settings.setThemeMode(mode);
    settings.setReadingBackground(background);
    // The chosen page also becomes the scheme's surface, so the page and the containers built on
    // surface move together.
    QCOMPARE(theme.pageBackground(), page);
    QCOMPARE(theme.surface(), page);
    // dark() follows the reading background, not the mode: paper stays light even in dark mode,
    // and dim stays dark even in light mode.
    QCOMPARE(theme.dark(), dark);
    // Back to the theme's own: the mode's page again.
    settings.setReadingBackground(AppSettings::ReadingBackground::Theme);
    // Light mode maps to the light page and Dark to the dark one; System is not among the rows.
    QCOMPARE(theme.pageBackground(),
        (mode == AppSettings::ThemeMode::Dark ? AppTheme::dark() : AppTheme::light())
            .pageBackground);
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
