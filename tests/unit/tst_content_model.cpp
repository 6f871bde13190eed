/*
 * Tests reading and writing Zikr and AzkarSection through the json helpers. It covers how fromMap
 * reads each field, with its defaults and fallback ids, and which wrongly typed inputs throw
 * SectionReadError. It also checks that toMap followed by fromMap gives back an equal section,
 * that the stored form matches a fixture byte for byte, and that copyWith changes only the fields
 * it is given.
 */
#include "models/azkar_section.h"
#include "models/json.h"
#include "models/zikr.h"

#include <QTest>

namespace {
// For literals that the tests know to be valid JSON; the parse result is taken directly.
Json parsed(const char *text)
{
    return *json::parse(std::string(text));
}
} // namespace

class TestContentModel : public QObject
{
    Q_OBJECT

private slots:
    // Only a JSON integer in int range, or text holding one with an optional sign, gives a count.
    // Fractions, even whole ones like 7.0, and words, null, booleans, values too large for int and
    // a missing key all give 0.
    void zikrCount_data()
    {
        QTest::addColumn<QString>("countJson");
        QTest::addColumn<int>("expected");
        QTest::addRow("integer") << "7" << 7;
        QTest::addRow("negative") << "-2" << -2;
        QTest::addRow("zero") << "0" << 0;
        QTest::addRow("text digits") << "\"7\"" << 7;
        QTest::addRow("text with sign") << "\"+12\"" << 12;
        QTest::addRow("whole fraction") << "7.0" << 0;
        QTest::addRow("fraction") << "2.5" << 0;
        QTest::addRow("words") << "\"seven\"" << 0;
        QTest::addRow("fraction text") << "\"3.0\"" << 0;
        QTest::addRow("null") << "null" << 0;
        QTest::addRow("bool") << "true" << 0;
        // 99999999999 is beyond the int range, so it gives 0 rather than a wrapped value.
        QTest::addRow("too large") << "99999999999" << 0;
        QTest::addRow("absent") << "" << 0;
    }
    void zikrCount()
    {
        QFETCH(QString, countJson);
        QFETCH(int, expected);
        // The absent row leaves the count key out entirely, rather than giving it an empty value.
        const QString text = countJson.isEmpty()
            ? QStringLiteral(R"({"text":"x"})")
            : QStringLiteral(R"({"text":"x","count":%1})").arg(countJson);
        QCOMPARE(Zikr::fromMap(*json::parse(text), QStringLiteral("t#0")).count(), expected);
    }

    // An id that is absent, empty or null takes the fallback, while a numeric id becomes its text.
    // Numbers and booleans in text or info are kept as their JSON text, such as "3.0" and "true".
    void zikrFieldsAndFallbackId_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("info");
        QTest::addRow("all present") << R"({"id":"a#1","text":"نص","count":3,"info":"ملاحظة"})"
                                     << "a#1"
                                     << "نص"
                                     << "ملاحظة";
        QTest::addRow("no id") << R"({"text":"نص"})"
                               << "fb#4"
                               << "نص"
                               << "";
        QTest::addRow("empty id") << R"({"id":"","text":"t"})"
                                  << "fb#4"
                                  << "t"
                                  << "";
        QTest::addRow("null id") << R"({"id":null,"text":"t"})"
                                 << "fb#4"
                                 << "t"
                                 << "";
        QTest::addRow("numeric id") << R"({"id":12,"text":"t"})"
                                    << "12"
                                    << "t"
                                    << "";
        QTest::addRow("nothing") << R"({})"
                                 << "fb#4"
                                 << ""
                                 << "";
        QTest::addRow("number text") << R"({"text":3.0,"info":true})"
                                     << "fb#4"
                                     << "3.0"
                                     << "true";
    }
    void zikrFieldsAndFallbackId()
    {
        QFETCH(QString, map);
        QFETCH(QString, id);
        QFETCH(QString, text);
        QFETCH(QString, info);
        const Zikr z = Zikr::fromMap(*json::parse(map), QStringLiteral("fb#4"));
        QCOMPARE(z.id(), id);
        QCOMPARE(z.text(), text);
        QCOMPARE(z.info(), info);
    }

    // The target is never below 1, so counts of 0 or -5 give 1. An info holding only whitespace
    // counts as no info.
    void zikrTargetAndNote()
    {
        QCOMPARE(Zikr(QStringLiteral("a"), {}, 0, {}).target(), 1);
        QCOMPARE(Zikr(QStringLiteral("a"), {}, -5, {}).target(), 1);
        QCOMPARE(Zikr(QStringLiteral("a"), {}, 33, {}).target(), 33);
        QVERIFY(!Zikr(QStringLiteral("a"), {}, 1, QStringLiteral("\n")).hasInfo());
        QVERIFY(!Zikr(QStringLiteral("a"), {}, 1, QStringLiteral("  \t ")).hasInfo());
        QVERIFY(Zikr(QStringLiteral("a"), {}, 1, QStringLiteral(" x\n")).hasInfo());
    }

    // Only a title is given, so every other field takes its default: type "عام", no azkar, icon
    // 0xE0EF, white icon, teal background, black text, enabled and not immutable.
    void sectionWithOnlyATitleTakesDefaults()
    {
        const AzkarSection s = AzkarSection::fromMap(parsed(R"({"title":"قسمي"})"));
        QCOMPARE(s.title(), QStringLiteral("قسمي"));
        QCOMPARE(s.type(), QStringLiteral("عام"));
        QVERIFY(s.azkar().isEmpty());
        QCOMPARE(s.iconType(), SectionIconType::Icon);
        QCOMPARE(s.iconCodePoint(), 0xE0EF);
        QVERIFY(!s.imagePath());
        QCOMPARE(s.iconColor(), QRgb(0xFFFFFFFF));
        QCOMPARE(s.color(), QRgb(0xFF0E7C6B));
        QCOMPARE(s.textColor(), QRgb(0xFF000000));
        QVERIFY(s.enabled());
        QVERIFY(!s.isImmutable());

        const AzkarSection untitled = AzkarSection::fromMap(parsed("{}"));
        // A section without a title reads as "بدون عنوان".
        QCOMPARE(untitled.title(), QStringLiteral("بدون عنوان"));
    }

    // A fallback id is the type, "#" and the position in the list. The zikr with its own id keeps
    // it and does not shift the numbering, so the third gets "#2".
    void sectionAzkarTakeFallbackIdsFromType()
    {
        const AzkarSection s = AzkarSection::fromMap(parsed(
            R"({"type":"المساء","azkar":[{"text":"a"},{"id":"keep","text":"b"},{"text":"c"}]})"));
        QCOMPARE(s.azkar().size(), 3);
        QCOMPARE(s.azkar().at(0).id(), QStringLiteral("المساء#0"));
        QCOMPARE(s.azkar().at(1).id(), QStringLiteral("keep"));
        QCOMPARE(s.azkar().at(2).id(), QStringLiteral("المساء#2"));

        // Without a type the fallback ids use the default type.
        const AzkarSection untyped = AzkarSection::fromMap(parsed(R"({"azkar":[{"text":"a"}]})"));
        QCOMPARE(untyped.azkar().at(0).id(), QStringLiteral("عام#0"));
    }

    // A code point is read only from a JSON integer, and text or a fraction keeps the default
    // 0xE0EF. For an image section a string icon is the path, and an integer icon gives both the
    // code point and a path holding its digits. The icon type is matched case-sensitively, so
    // "IMAGE" reads as an icon.
    void iconsAndImages_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("isImage");
        QTest::addColumn<int>("codePoint");
        QTest::addColumn<QString>("imagePath"); // "<null>" for none
        QTest::addRow("icon int") << R"({"icon":983726})" << false << 983726 << "<null>";
        QTest::addRow("icon text") << R"({"icon":"983726"})" << false << 0xE0EF << "<null>";
        QTest::addRow("icon fraction") << R"({"icon":5.0})" << false << 0xE0EF << "<null>";
        QTest::addRow("image path")
            << R"({"iconType":"image","icon":"/p/a.png"})" << true << 0xE0EF << "/p/a.png";
        QTest::addRow("image without icon")
            << R"({"iconType":"image"})" << true << 0xE0EF << "<null>";
        QTest::addRow("image null icon")
            << R"({"iconType":"image","icon":null})" << true << 0xE0EF << "<null>";
        QTest::addRow("image int icon")
            << R"({"iconType":"image","icon":983048})" << true << 983048 << "983048";
        QTest::addRow("odd icon type")
            << R"({"iconType":"IMAGE","icon":"/x"})" << false << 0xE0EF << "<null>";
    }
    void iconsAndImages()
    {
        QFETCH(QString, map);
        QFETCH(bool, isImage);
        QFETCH(int, codePoint);
        QFETCH(QString, imagePath);
        const AzkarSection s = AzkarSection::fromMap(*json::parse(map));
        QCOMPARE(s.isImage(), isImage);
        QCOMPARE(s.iconCodePoint(), codePoint);
        QCOMPARE(s.imagePath().value_or(QStringLiteral("<null>")), imagePath);
    }

    // An integer colour keeps its low 32 bits: -1 and 8589934591 (2^33 - 1) both give 0xFFFFFFFF.
    // Hex text, a fraction and null fall back to the default 0xFF0E7C6B.
    void colours_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<quint32>("expected");
        // 4294959242 is 0xFFFFFFFF minus 0x1F75, which is 0xFFFFE08A.
        QTest::addRow("unsigned argb") << "4294959242" << quint32(0xFFFFE08A);
        QTest::addRow("small int") << "255" << quint32(0x000000FF);
        QTest::addRow("negative wraps") << "-1" << quint32(0xFFFFFFFF);
        QTest::addRow("wider than 32 bits") << "8589934591" << quint32(0xFFFFFFFF);
        QTest::addRow("hex text") << "\"#FF0000\"" << quint32(0xFF0E7C6B);
        QTest::addRow("fraction") << "4294967295.0" << quint32(0xFF0E7C6B);
        QTest::addRow("null") << "null" << quint32(0xFF0E7C6B);
    }
    void colours()
    {
        QFETCH(QString, value);
        QFETCH(quint32, expected);
        const AzkarSection s
            = AzkarSection::fromMap(*json::parse(QStringLiteral(R"({"color":%1})").arg(value)));
        QCOMPARE(quint32(s.color()), expected);
    }

    // A field of the wrong JSON type is an error rather than a default: enabled not a bool,
    // isImmutable not a bool, azkar not a list, an element of azkar not a map, or a top level that
    // is not an object.
    void unreadableSections_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addRow("enabled text") << R"({"enabled":"true"})";
        QTest::addRow("enabled null") << R"({"enabled":null})";
        QTest::addRow("immutable number") << R"({"isImmutable":1})";
        QTest::addRow("azkar map") << R"({"azkar":{"a":1}})";
        QTest::addRow("azkar text") << R"({"azkar":"x"})";
        QTest::addRow("zikr not a map") << R"({"azkar":[{"text":"a"}, "b"]})";
        QTest::addRow("not an object") << R"([1,2])";
    }
    void unreadableSections()
    {
        QFETCH(QString, map);
        QVERIFY_THROWS_EXCEPTION(SectionReadError, AzkarSection::fromMap(*json::parse(map)));
    }

    void roundTrip_data()
    {
        QTest::addColumn<AzkarSection>("section");
        // The azkar cover a newline-only info, quotes and backslashes in the text, and a negative
        // count, so each must survive dumping and parsing unchanged.
        const QList<Zikr> azkar = { Zikr(QStringLiteral("custom_1#0"),
                                        QStringLiteral("سبحان الله\n"), 33, QStringLiteral("\n")),
            Zikr(QStringLiteral("custom_1#1"), QStringLiteral("\"quoted\" \\ /"), -1, {}) };
        QTest::addRow("icon") << AzkarSection(QStringLiteral("قسم"), QStringLiteral("custom_1"),
            SectionIconType::Icon, 0xF02AE, std::nullopt, 0xFFFFE08A, 0xFF3F4A9E, 0xFF1B2622, false,
            false, azkar);
        // The image case has a non-ASCII path, zero colours, and both flags set to true.
        QTest::addRow("image") << AzkarSection(QStringLiteral("صورة"), QStringLiteral("custom_2"),
            SectionIconType::Image, 0xE0EF, QStringLiteral("/home/u/صورة.png"), 0, 0, 0, true, true,
            {});
    }
    void roundTrip()
    {
        QFETCH(AzkarSection, section);
        // Dumping, parsing and reading back must give a section equal to the original in every
        // field.
        const std::string text = json::dump(section.toMap());
        QCOMPARE(AzkarSection::fromMap(*json::parse(text)), section);
    }

    // An image section without a path reads back as one, with nothing under "icon".
    void imageWithoutPathRoundTrip()
    {
        const AzkarSection s(QStringLiteral("x"), QStringLiteral("t"), SectionIconType::Image,
            0xE0EF, std::nullopt, 0, 0, 0, true, false, {});
        const Json m = s.toMap();
        // Without a path, toMap writes null under "icon", and fromMap still reads the section back
        // as an image.
        QVERIFY(m["icon"].is_null());
        const AzkarSection back = AzkarSection::fromMap(m);
        QVERIFY(back.isImage());
        QVERIFY(!back.imagePath());
    }

    // The stored form, byte for byte: key order, unsigned colours, compact,
    // non-ASCII as it is, escapes for quotes, backslashes and control characters.
    void storedFormIsExact()
    {
        const AzkarSection s(QStringLiteral("أذكار النوم"),
            QStringLiteral("custom_1700000000000000"), SectionIconType::Icon, 0xF02AE, std::nullopt,
            0xFFFFFFFF, 0xFF3F4A9E, 0xFF1B2622, true, false,
            { Zikr(QStringLiteral("custom_1700000000000000#0"),
                QStringLiteral("بِاسْمِكَ اللَّهُمَّ \"أَمُوتُ\"\tوَأَحْيَا\n"), 1,
                QStringLiteral("رواه البخاري\\مسلم\n")) });
        // TAZORA_FIXTURES_DIR gives the fixture folder at build time. The fixture holds the exact
        // expected bytes.
        QFile fixture(QStringLiteral(TAZORA_FIXTURES_DIR "/stored_section.json"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        // Trimming drops any trailing newline in the file, since the dump has none.
        const QByteArray expected = fixture.readAll().trimmed();
        QCOMPARE(QByteArray::fromStdString(json::dump(s.toMap())), expected);
    }

    void copyWithChangesOnlyItsFields()
    {
        const AzkarSection s(QStringLiteral("a"), QStringLiteral("t"), SectionIconType::Icon, 1,
            std::nullopt, 2, 3, 4, false, true,
            { Zikr(QStringLiteral("t#0"), QStringLiteral("x"), 1, {}) });
        // An empty change set gives back an equal section.
        QCOMPARE(s.copyWith({}), s);
        // The designated fields change only the title and isImmutable, which goes from true to
        // false, and the checks after it confirm that the other fields are kept.
        const AzkarSection c = s.copyWith({ .title = QStringLiteral("b"), .isImmutable = false });
        QCOMPARE(c.title(), QStringLiteral("b"));
        QVERIFY(!c.isImmutable());
        QCOMPARE(c.type(), s.type());
        QCOMPARE(c.azkar(), s.azkar());
        QCOMPARE(c.color(), s.color());
        QCOMPARE(c.enabled(), s.enabled());
    }
};

QTEST_GUILESS_MAIN(TestContentModel)
#include "tst_content_model.moc"
