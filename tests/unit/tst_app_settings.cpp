/*
 * Tests AppSettings against the JSON file of a real PreferenceStore in a temporary folder. The
 * reading rows write raw bytes, construct AppSettings on them and compare every listed property,
 * then check that reading changed nothing on disk. The setter rows set one property through the
 * meta-object system and check four things: the value read back, the `changed` signal count, the
 * number of file writes, and that only one key changed, with its JSON type. The QML case loads the
 * static plugin and sets values from script, as the screens do.
 */
#include "services/app_settings.h"

#include "test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <cmath>
#include <limits>

// Links the statically built QML module so that `import Tazora` in qmlSetsThroughProperties
// resolves, along with the ReadingMode and AppSettings enums it uses.
Q_IMPORT_QML_PLUGIN(TazoraPlugin)

using testsupport::TempStore;
using Theme = AppSettings::ThemeMode;

namespace {

// The properties compareProperties checks, by their property names, not their stored keys; an
// entry in defaults() or withDefaults() that is not named here is never compared.
const QByteArrayList kProperties = { "themeMode", "readingBackground", "readingFont", "fontSize",
    "readingMode", "gridLayout", "haptics", "autoAdvance", "tapToCount", "shortSpokenCounts",
    "hijriOffset", "morningReminder", "morningReminderTime", "eveningReminder",
    "eveningReminderTime", "reminderOnlyIfIncomplete" };

// What AppSettings reports when nothing usable is stored. Each value has the type the property
// returns: fontSize as a double and reminder times as int minutes since midnight (6 * 60 = 06:00,
// 17 * 60 = 17:00).
QVariantMap defaults()
{
    return {
        { "themeMode", QVariant::fromValue(Theme::System) },
        { "readingBackground", QVariant::fromValue(AppSettings::ReadingBackground::Theme) },
        { "readingFont", QStringLiteral("ArbFONTS-Amiri") },
        { "fontSize", 24.0 },
        { "readingMode", QVariant::fromValue(ReadingMode::Horizontal) },
        { "gridLayout", true },
        { "haptics", true },
        { "autoAdvance", true },
        { "tapToCount", true },
        { "shortSpokenCounts", false },
        { "hijriOffset", 0 },
        { "morningReminder", false },
        { "morningReminderTime", 6 * 60 },
        { "eveningReminder", false },
        { "eveningReminderTime", 17 * 60 },
        { "reminderOnlyIfIncomplete", true },
    };
}

// Starts from the defaults and replaces entries by key, so a row only spells out what differs; an
// override key absent from the defaults is simply added.
QVariantMap withDefaults(const QVariantMap &overrides)
{
    QVariantMap all = defaults();
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

// A value with its type, so that 16 stored as an integer does not pass for
// the double 16.0.
QString describe(const QVariant &v)
{
    // Int and LongLong print the same "int" text because the Json overload reads integers as
    // int64. The int-versus-double split stays, so int 30 and double 30 describe differently.
    switch (v.typeId()) {
    case QMetaType::QString:
        return QStringLiteral("string \"%1\"").arg(v.toString());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("bool true") : QStringLiteral("bool false");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QStringLiteral("int %1").arg(v.toLongLong());
    case QMetaType::Double:
        return QStringLiteral("double %1").arg(v.toDouble());
    default:
        return QStringLiteral("unexpected %1").arg(QString::fromLatin1(v.typeName()));
    }
}

// Turns a stored JSON value into the same text as the QVariant overload, by way of a QVariant of
// the matching kind. Any JSON type outside the four listed, such as null, array or object, is
// reported by its type name and never matches an expected value.
QString describe(const Json &v)
{
    if (v.is_string())
        return describe(QVariant(QString::fromStdString(v.get<std::string>())));
    if (v.is_boolean())
        return describe(QVariant(v.get<bool>()));
    if (v.is_number_integer())
        return describe(QVariant(qint64(v.get<std::int64_t>())));
    if (v.is_number_float())
        return describe(QVariant(v.get<double>()));
    return QStringLiteral("unexpected %1").arg(QString::fromUtf8(v.type_name()));
}

// Checks each name in kProperties in turn; on failure the message shows the property name and both
// values as plain text.
void compareProperties(const AppSettings &settings, const QVariantMap &expected)
{
    for (const QByteArray &name : kProperties) {
        const QVariant actual = settings.property(name.constData());
        QVERIFY2(actual == expected.value(QString::fromLatin1(name)),
            qPrintable(QStringLiteral("%1: got %2, expected %3")
                           .arg(QString::fromLatin1(name), actual.toString(),
                               expected.value(QString::fromLatin1(name)).toString())));
    }
}

} // namespace

// Each `_data` slot fills a table, and the slot of the same name then runs once per row.
class TestAppSettings : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void setters_data();
    void setters();
    void qmlSetsThroughProperties();
};

// The stored keys are not all the property names: fontFamily is read as readingFont,
// azkarDirection as readingMode and isGridDesign as gridLayout. The "every value set" row relies
// on that mapping.
void TestAppSettings::reading_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file at all
    QTest::addColumn<QVariantMap>("expected");

    // An empty file column means reading() writes no file at all, while "{}" is an existing file
    // with no keys; both must give the defaults.
    QTest::newRow("no file") << QByteArray() << defaults();
    QTest::newRow("nothing stored") << QByteArray("{}") << defaults();
    QTest::newRow("every value set")
        << QByteArray(R"({"themeMode":"dark","fontFamily":"ArefRuqaa","fontSize":30.5,)"
                      R"("azkarDirection":"vertical","isGridDesign":false,"haptics":false,)"
                      R"("autoAdvance":false,"tapToCount":false,"shortSpokenCounts":true,)"
                      R"("hijriOffset":-1})")
        << withDefaults({ { "themeMode", QVariant::fromValue(Theme::Dark) },
               { "readingFont", QStringLiteral("ArefRuqaa") }, { "fontSize", 30.5 },
               { "readingMode", QVariant::fromValue(ReadingMode::Vertical) },
               { "gridLayout", false }, { "haptics", false }, { "autoAdvance", false },
               { "tapToCount", false }, { "shortSpokenCounts", true }, { "hijriOffset", -1 } });
    QTest::newRow("light theme") << QByteArray(R"({"themeMode":"light"})")
                                 << withDefaults(
                                        { { "themeMode", QVariant::fromValue(Theme::Light) } });
    // Theme names match case for case: "Dark" is not "dark", so the default System theme is kept.
    QTest::newRow("unknown theme") << QByteArray(R"({"themeMode":"Dark"})") << defaults();
    QTest::newRow("paper background")
        << QByteArray(R"({"readingBackground":"paper"})")
        << withDefaults({ { "readingBackground",
               QVariant::fromValue(AppSettings::ReadingBackground::Paper) } });
    QTest::newRow("dim background")
        << QByteArray(R"({"readingBackground":"dim"})")
        << withDefaults({ { "readingBackground",
               QVariant::fromValue(AppSettings::ReadingBackground::Dim) } });
    QTest::newRow("unknown background")
        << QByteArray(R"({"readingBackground":"sepia"})") << defaults();
    QTest::newRow("background of the wrong type")
        << QByteArray(R"({"readingBackground":1})") << defaults();
    QTest::newRow("unknown font") << QByteArray(R"({"fontFamily":"Times New Roman"})")
                                  << defaults();
    // "scroll" is the stored form of the List mode. "list" on the next row is not accepted and
    // leaves the default Horizontal.
    QTest::newRow("scroll is the list mode")
        << QByteArray(R"({"azkarDirection":"scroll"})")
        << withDefaults({ { "readingMode", QVariant::fromValue(ReadingMode::List) } });
    QTest::newRow("list is no stored form")
        << QByteArray(R"({"azkarDirection":"list"})") << defaults();
    // 60 is 2.5 times the default 24 and the top of the range. The rows after it show clamping on
    // read: 75 becomes 60 and 3.5 becomes 16.
    QTest::newRow("two and a half times the default")
        << QByteArray(R"({"fontSize":60})") << withDefaults({ { "fontSize", 60.0 } });
    QTest::newRow("size above range")
        << QByteArray(R"({"fontSize":75})") << withDefaults({ { "fontSize", 60.0 } });
    QTest::newRow("size below range")
        << QByteArray(R"({"fontSize":3.5})") << withDefaults({ { "fontSize", 16.0 } });
    // An integer in the file still reads as the double 30.0, the type the fontSize property has.
    QTest::newRow("size stored as an integer")
        << QByteArray(R"({"fontSize":30})") << withDefaults({ { "fontSize", 30.0 } });
    // The Hijri offset is clamped to -2..2 on read: 5 becomes 2 and -9 becomes -2.
    QTest::newRow("offset above range")
        << QByteArray(R"({"hijriOffset":5})") << withDefaults({ { "hijriOffset", 2 } });
    QTest::newRow("offset below range")
        << QByteArray(R"({"hijriOffset":-9})") << withDefaults({ { "hijriOffset", -2 } });
    // The largest int64 still clamps to the top, 2, instead of being narrowed into an int.
    QTest::newRow("offset beyond int") << QByteArray(R"({"hijriOffset":9223372036854775807})")
                                       << withDefaults({ { "hijriOffset", 2 } });
    // Every key holds a JSON type other than its own, and each falls back to its default. This
    // includes hijriOffset 1.0: a float is not taken for the integer setting.
    QTest::newRow("values of other types") << QByteArray(
        R"({"themeMode":2,"fontFamily":["ArefRuqaa"],"fontSize":"30",)"
        R"("azkarDirection":true,"isGridDesign":0,"haptics":"false",)"
        R"("autoAdvance":null,"tapToCount":{},"shortSpokenCounts":"yes",)"
        R"("hijriOffset":1.0})") << defaults();
    // Reminder times are minutes since midnight: 330 is 05:30 for the morning, and 90 is 01:30,
    // which the evening accepts as past midnight.
    QTest::newRow("reminders set")
        << QByteArray(R"({"morningReminder":true,"morningReminderTime":330,)"
                      R"("eveningReminder":true,"eveningReminderTime":90,)"
                      R"("reminderOnlyIfIncomplete":false})")
        << withDefaults({ { "morningReminder", true }, { "morningReminderTime", 330 },
               { "eveningReminder", true }, { "eveningReminderTime", 90 },
               { "reminderOnlyIfIncomplete", false } });
    // A time outside its section's time of day, or no time at all.
    QTest::newRow("reminder times out of their time of day")
        << QByteArray(R"({"morningReminderTime":720,"eveningReminderTime":180})") << defaults();
    // -300 and 1440 (24:00) are outside any day, so both times keep their defaults.
    QTest::newRow("reminder times out of any day")
        << QByteArray(R"({"morningReminderTime":-300,"eveningReminderTime":1440})") << defaults();
    QTest::newRow("reminder values of other types") << QByteArray(
        R"({"morningReminder":"true","morningReminderTime":"06:30",)"
        R"("eveningReminder":1,"eveningReminderTime":1000.5,)"
        R"("reminderOnlyIfIncomplete":0})") << defaults();
}

// Runs one reading row: open the store on the row's bytes, build a const AppSettings, compare
// every property.
void TestAppSettings::reading()
{
    QFETCH(QByteArray, file);
    QFETCH(QVariantMap, expected);

    TempStore prefs;
    // With no bytes, no file is created, so the store opens on a folder with no preferences file.
    if (!file.isEmpty())
        prefs.openWith(file);
    const AppSettings settings(prefs.get());
    compareProperties(settings, expected);

    // Reading repairs nothing on disk, even a clamped or unknown value.
    QCOMPARE(prefs.fileBytes(), file);
    QCOMPARE(prefs->fileWrites(), 0);
}

// Columns: the starting file, the property set, the value given, the value read back, the stored
// key (the JSON name, which can differ from the property), and the JSON value expected under it.
void TestAppSettings::setters_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("read");
    QTest::addColumn<QString>("key"); // empty: nothing may be written
    QTest::addColumn<QVariant>("stored");

    // Every row opens on a written file, "{}" where nothing is stored, so there is always a parsed
    // file to compare before and after.
    const QByteArray none = "{}";
    const QVariant nothing;
    auto theme = [](Theme t) { return QVariant::fromValue(t); };
    auto mode = [](ReadingMode::Value m) { return QVariant::fromValue(m); };
    const QString amiri = QStringLiteral("ArbFONTS-Amiri");

    QTest::newRow("theme dark") << none << QByteArray("themeMode") << theme(Theme::Dark)
                                << theme(Theme::Dark) << "themeMode" << QVariant("dark");
    QTest::newRow("theme light") << QByteArray(R"({"themeMode":"dark"})") << QByteArray("themeMode")
                                 << theme(Theme::Light) << theme(Theme::Light) << "themeMode"
                                 << QVariant("light");
    QTest::newRow("theme system") << QByteArray(R"({"themeMode":"light"})")
                                  << QByteArray("themeMode") << theme(Theme::System)
                                  << theme(Theme::System) << "themeMode" << QVariant("system");
    // Setting the value already in effect, here the default System, must emit no signal and write
    // nothing.
    QTest::newRow("theme unchanged") << none << QByteArray("themeMode") << theme(Theme::System)
                                     << theme(Theme::System) << "" << nothing;

    using Background = AppSettings::ReadingBackground;
    auto background = [](Background b) { return QVariant::fromValue(b); };
    QTest::newRow("paper background")
        << none << QByteArray("readingBackground") << background(Background::Paper)
        << background(Background::Paper) << "readingBackground" << QVariant("paper");
    QTest::newRow("dim background")
        << QByteArray(R"({"readingBackground":"paper"})") << QByteArray("readingBackground")
        << background(Background::Dim) << background(Background::Dim) << "readingBackground"
        << QVariant("dim");
    QTest::newRow("background back to the theme's")
        << QByteArray(R"({"readingBackground":"dim"})") << QByteArray("readingBackground")
        << background(Background::Theme) << background(Background::Theme) << "readingBackground"
        << QVariant("theme");
    // 7 names no ReadingBackground, so the setter keeps Dim and writes nothing.
    QTest::newRow("background no value names")
        << QByteArray(R"({"readingBackground":"dim"})") << QByteArray("readingBackground")
        << QVariant::fromValue(static_cast<Background>(7)) << background(Background::Dim) << ""
        << nothing;

    QTest::newRow("font") << none << QByteArray("readingFont") << QVariant("ArefRuqaa")
                          << QVariant("ArefRuqaa") << "fontFamily" << QVariant("ArefRuqaa");
    // An unknown font is replaced by the default Amiri. Because the file held another font, Amiri
    // is written; on the next row the default is already in effect, so nothing is written.
    QTest::newRow("unknown font falls back")
        << QByteArray(R"({"fontFamily":"AM_Thulth"})") << QByteArray("readingFont")
        << QVariant("Comic Sans") << QVariant(amiri) << "fontFamily" << QVariant(amiri);
    QTest::newRow("unknown font while on the default")
        << none << QByteArray("readingFont") << QVariant("Comic Sans") << QVariant(amiri) << ""
        << nothing;

    QTest::newRow("size") << none << QByteArray("fontSize") << QVariant(30.5) << QVariant(30.5)
                          << "fontSize" << QVariant(30.5);
    // The int 30 becomes the double 30.0, and describe() checks that the file holds a JSON float,
    // not the integer 30.
    QTest::newRow("whole size stored as a double")
        << none << QByteArray("fontSize") << QVariant(30) << QVariant(30.0) << "fontSize"
        << QVariant(30.0);
    QTest::newRow("size below range") << none << QByteArray("fontSize") << QVariant(12.0)
                                      << QVariant(16.0) << "fontSize" << QVariant(16.0);
    QTest::newRow("size above range") << none << QByteArray("fontSize") << QVariant(70.0)
                                      << QVariant(60.0) << "fontSize" << QVariant(60.0);
    QTest::newRow("size unchanged")
        << none << QByteArray("fontSize") << QVariant(24.0) << QVariant(24.0) << "" << nothing;
    // The stored integer 30 reads as 30.0, so setting 30.0 counts as unchanged and the file is not
    // rewritten as a float.
    QTest::newRow("size unchanged from a stored integer")
        << QByteArray(R"({"fontSize":30})") << QByteArray("fontSize") << QVariant(30.0)
        << QVariant(30.0) << "" << nothing;
    // 61 clamps to 60, which equals the current size, so the clamped result counts as no change.
    QTest::newRow("size beyond the top while at the top")
        << QByteArray(R"({"fontSize":60.0})") << QByteArray("fontSize") << QVariant(61.0)
        << QVariant(60.0) << "" << nothing;
    // A NaN size is refused outright: 24 is kept and nothing is written, where a clamp would have
    // moved it.
    QTest::newRow("size not a number")
        << none << QByteArray("fontSize") << QVariant(std::numeric_limits<double>::quiet_NaN())
        << QVariant(24.0) << "" << nothing;

    QTest::newRow("list mode stored as scroll")
        << none << QByteArray("readingMode") << mode(ReadingMode::List) << mode(ReadingMode::List)
        << "azkarDirection" << QVariant("scroll");
    QTest::newRow("vertical mode")
        << none << QByteArray("readingMode") << mode(ReadingMode::Vertical)
        << mode(ReadingMode::Vertical) << "azkarDirection" << QVariant("vertical");
    QTest::newRow("back to horizontal")
        << QByteArray(R"({"azkarDirection":"scroll"})") << QByteArray("readingMode")
        << mode(ReadingMode::Horizontal) << mode(ReadingMode::Horizontal) << "azkarDirection"
        << QVariant("horizontal");
    QTest::newRow("mode unchanged")
        << none << QByteArray("readingMode") << mode(ReadingMode::Horizontal)
        << mode(ReadingMode::Horizontal) << "" << nothing;
    // The plain int 7 is not a ReadingMode value, so the mode stays Horizontal.
    QTest::newRow("mode that does not exist") << none << QByteArray("readingMode") << QVariant(7)
                                              << mode(ReadingMode::Horizontal) << "" << nothing;

    QTest::newRow("grid off") << none << QByteArray("gridLayout") << QVariant(false)
                              << QVariant(false) << "isGridDesign" << QVariant(false);
    QTest::newRow("grid on again")
        << QByteArray(R"({"isGridDesign":false})") << QByteArray("gridLayout") << QVariant(true)
        << QVariant(true) << "isGridDesign" << QVariant(true);
    QTest::newRow("grid unchanged")
        << none << QByteArray("gridLayout") << QVariant(true) << QVariant(true) << "" << nothing;
    QTest::newRow("haptics off") << none << QByteArray("haptics") << QVariant(false)
                                 << QVariant(false) << "haptics" << QVariant(false);
    QTest::newRow("auto-advance off") << none << QByteArray("autoAdvance") << QVariant(false)
                                      << QVariant(false) << "autoAdvance" << QVariant(false);
    QTest::newRow("tap-to-count off") << none << QByteArray("tapToCount") << QVariant(false)
                                      << QVariant(false) << "tapToCount" << QVariant(false);
    QTest::newRow("short spoken counts on")
        << none << QByteArray("shortSpokenCounts") << QVariant(true) << QVariant(true)
        << "shortSpokenCounts" << QVariant(true);

    QTest::newRow("offset") << none << QByteArray("hijriOffset") << QVariant(-1) << QVariant(-1)
                            << "hijriOffset" << QVariant(-1);
    QTest::newRow("offset above range") << none << QByteArray("hijriOffset") << QVariant(3)
                                        << QVariant(2) << "hijriOffset" << QVariant(2);
    QTest::newRow("offset below range") << none << QByteArray("hijriOffset") << QVariant(-7)
                                        << QVariant(-2) << "hijriOffset" << QVariant(-2);
    // 3 clamps to 2, which is already stored, so nothing is written.
    QTest::newRow("plus at the top")
        << QByteArray(R"({"hijriOffset":2})") << QByteArray("hijriOffset") << QVariant(3)
        << QVariant(2) << "" << nothing;
    QTest::newRow("offset unchanged")
        << none << QByteArray("hijriOffset") << QVariant(0) << QVariant(0) << "" << nothing;

    QTest::newRow("morning reminder on") << none << QByteArray("morningReminder") << QVariant(true)
                                         << QVariant(true) << "morningReminder" << QVariant(true);
    QTest::newRow("evening reminder on") << none << QByteArray("eveningReminder") << QVariant(true)
                                         << QVariant(true) << "eveningReminder" << QVariant(true);
    QTest::newRow("reminding of complete sections too")
        << none << QByteArray("reminderOnlyIfIncomplete") << QVariant(false) << QVariant(false)
        << "reminderOnlyIfIncomplete" << QVariant(false);
    QTest::newRow("morning time") << none << QByteArray("morningReminderTime") << QVariant(450)
                                  << QVariant(450) << "morningReminderTime" << QVariant(450);
    // 13 * 60 = 780 (13:00) is outside the morning, so the default 360 stays. The next row refuses
    // 179 (02:59) for the same reason.
    QTest::newRow("morning time in the afternoon is refused")
        << none << QByteArray("morningReminderTime") << QVariant(13 * 60) << QVariant(360) << ""
        << nothing;
    QTest::newRow("morning time before 03:00 is refused")
        << none << QByteArray("morningReminderTime") << QVariant(179) << QVariant(360) << ""
        << nothing;
    // 30 (00:30) is accepted for the evening because it runs past midnight; 180 (03:00) on the
    // next row is refused, leaving 1020.
    QTest::newRow("evening time past midnight")
        << none << QByteArray("eveningReminderTime") << QVariant(30) << QVariant(30)
        << "eveningReminderTime" << QVariant(30);
    QTest::newRow("evening time at 03:00 is refused")
        << none << QByteArray("eveningReminderTime") << QVariant(180) << QVariant(1020) << ""
        << nothing;
    QTest::newRow("evening time unchanged") << none << QByteArray("eveningReminderTime")
                                            << QVariant(1020) << QVariant(1020) << "" << nothing;
}

// Runs one setter row: set the property, then check what reads back, what was signalled, what was
// written, and what a fresh AppSettings reads after the store reopens.
void TestAppSettings::setters()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QVariant, read);
    QFETCH(QString, key);
    QFETCH(QVariant, stored);

    TempStore prefs;
    prefs.openWith(file);
    AppSettings settings(prefs.get());
    // fileJson() flushes the store before reading, so this is the file as it stands before the
    // setter runs.
    const Json before = prefs.fileJson();
    // The spy is made after construction, so only signals from the setter below are counted.
    QSignalSpy spy(&settings, &AppSettings::changed);

    // The call must succeed even for rows whose value the setter refuses; a refusal shows only in
    // what reads back and in the absence of a write.
    QVERIFY(settings.setProperty(property.constData(), value));
    QCOMPARE(settings.property(property.constData()), read);

    const Json after = prefs.fileJson();
    // Rows with no key: no signal, no file write, and a file identical to the one before.
    if (key.isEmpty()) {
        QCOMPARE(spy.count(), 0);
        QCOMPARE(prefs->fileWrites(), 0);
        QCOMPARE(after, before);
        return;
    }
    // An accepted change gives exactly one signal and exactly one file write.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(prefs->fileWrites(), 1);
    const std::string k = key.toStdString();
    QVERIFY(after.contains(k));
    // Compared through describe() so that the JSON type counts: for fontSize a stored integer 30
    // would not pass for the expected double 30.0.
    QCOMPARE(describe(after.at(k)), describe(stored));
    // Exactly that key: everything else is as it was.
    Json rest = after;
    // With the changed key removed from both the old and new file, what is left must be equal, so
    // the setter touched no other key.
    rest.erase(k);
    Json restBefore = before;
    restBefore.erase(k);
    QCOMPARE(rest, restBefore);

    // The written form reads back as the same setting.
    prefs.reopen();
    // A new AppSettings on the reopened store must read the written form as the same value,
    // proving the stored name maps back to the property.
    const AppSettings again(prefs.get());
    QCOMPARE(again.property(property.constData()), read);
}

// Sets four properties from QML script through their enums and bindings, as screens do, then
// checks the stored forms.
void TestAppSettings::qmlSetsThroughProperties()
{
    TempStore prefs;
    AppSettings settings(prefs.get());
    QSignalSpy spy(&settings, &AppSettings::changed);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The script raises hijriOffset from 0 to 1 and asks for maxFontSize + 5, which the setter
    // clamps down to maxFontSize. The returned list holds the two enum checks, the offset and the
    // size.
    component.setData(R"(
        import QtQml
        import Tazora
        QtObject {
            function run(s) {
                s.readingMode = ReadingMode.List
                s.themeMode = AppSettings.Dark
                s.hijriOffset = s.hijriOffset + 1
                s.fontSize = s.maxFontSize + 5
                return [s.readingMode === ReadingMode.List, s.themeMode === AppSettings.Dark,
                        s.hijriOffset, s.fontSize]
            }
        })",
        QUrl());
    // create() returns an object the caller owns; the unique_ptr deletes it at the end. A null
    // result means the QML failed to load, and errorString() says why.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    QVariant result;
    // The settings go in as a QVariant holding the QObject pointer, so the script reads and writes
    // them as a QML object.
    QVERIFY(QMetaObject::invokeMethod(object.get(), "run", Q_RETURN_ARG(QVariant, result),
        Q_ARG(QVariant, QVariant::fromValue(&settings))));
    // The clamped size reads back as 60, the top of the range shown in the reading rows.
    QCOMPARE(result.toList(), (QVariantList { true, true, 1, 60 }));
    // Four assignments, each a real change, so four signals.
    QCOMPARE(spy.count(), 4);
    // The List mode is stored under azkarDirection as "scroll", the same stored form the reading
    // rows accept.
    QCOMPARE(prefs->getString(QStringLiteral("azkarDirection")).value_or(QString()),
        QStringLiteral("scroll"));
    QCOMPARE(
        prefs->getString(QStringLiteral("themeMode")).value_or(QString()), QStringLiteral("dark"));
    QCOMPARE(prefs->getInt(QStringLiteral("hijriOffset")).value_or(0), 1);
    QCOMPARE(prefs->getDouble(QStringLiteral("fontSize")).value_or(0), 60.0);
}

QTEST_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
