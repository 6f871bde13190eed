#include "core/arabic_text.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

// Ranges as "start-end start-end", so a failure shows both sides readably.
QString show(const QList<MatchRange> &ranges)
{
    QStringList parts;
    for (const MatchRange &r : ranges)
        parts.append(QStringLiteral("%1-%2").arg(r.start).arg(r.end));
    return parts.join(QLatin1Char(' '));
}

QString unit(char16_t u)
{
    return QString(QChar(u));
}

} // namespace

class TestArabicText : public QObject
{
    Q_OBJECT

private slots:
    void foldUnit_data();
    void foldUnit();
    void foldKeepsLayoutAndOtherScripts();
    void foldWhiteRuns_data();
    void foldWhiteRuns();
    void whiteIsWhatTrimmingTrims();
    void normalizeWithMap();
    void matches_data();
    void matches();
    void queryFoldedOnce();
    void indexOfFoldedFindsEveryPlace();
    void qmlFacade();
};

// One unit at a time: each row of the folding table and the units just
// outside each dropped range. `folded` -1 means the unit is dropped.
void TestArabicText::foldUnit_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("folded");

    const auto kept = [](const char *name, int u) { QTest::newRow(name) << u << u; };
    const auto dropped = [](const char *name, int u) { QTest::newRow(name) << u << -1; };
    const auto to = [](const char *name, int u, int v) { QTest::newRow(name) << u << v; };

    kept("U+060F before small signs", 0x060F);
    dropped("U+0610 first small sign", 0x0610);
    dropped("U+0615 small high tah", 0x0615);
    dropped("U+061A last small sign", 0x061A);
    kept("U+061B arabic semicolon", 0x061B);
    kept("U+063F before tatweel", 0x063F);
    dropped("U+0640 tatweel", 0x0640);
    kept("U+0641 feh", 0x0641);
    kept("U+064A yeh", 0x064A);
    dropped("U+064B fathatan", 0x064B);
    dropped("U+064E fatha", 0x064E);
    dropped("U+0651 shadda", 0x0651);
    dropped("U+0652 sukun", 0x0652);
    dropped("U+065F wavy hamza below", 0x065F);
    kept("U+0660 arabic-indic zero", 0x0660);
    kept("U+066F dotless qaf", 0x066F);
    dropped("U+0670 superscript alef", 0x0670);
    to("U+0671 alef wasla", 0x0671, 0x0627);
    kept("U+0672 alef wavy hamza", 0x0672);
    kept("U+06D5 ae", 0x06D5);
    dropped("U+06D6 first quranic mark", 0x06D6);
    dropped("U+06DA small high jeem", 0x06DA);
    dropped("U+06ED last quranic mark", 0x06ED);
    kept("U+06EE dal inverted v", 0x06EE);
    to("U+0622 alef madda", 0x0622, 0x0627);
    to("U+0623 alef hamza above", 0x0623, 0x0627);
    to("U+0625 alef hamza below", 0x0625, 0x0627);
    kept("U+0627 alef", 0x0627);
    kept("U+0621 bare hamza", 0x0621);
    to("U+0624 waw hamza", 0x0624, 0x0648);
    to("U+0626 yeh hamza", 0x0626, 0x064A);
    to("U+0649 alef maqsura", 0x0649, 0x064A);
    to("U+0629 taa marbuta", 0x0629, 0x0647);
    to("A", 'A', 'a');
    to("Z", 'Z', 'z');
    kept("@ before A", '@');
    kept("[ after Z", '[');
    kept("a", 'a');
    kept("U+00C0 latin capital with grave", 0x00C0);
    kept("U+0410 cyrillic capital a", 0x0410);
    kept("U+0740 syriac mark (tatweel's low byte)", 0x0740);
    kept("U+054B armenian (fathatan's low byte)", 0x054B);
    kept("U+FE8D alef presentation form", 0xFE8D);
    kept("U+D83D lone surrogate", 0xD83D);
    kept("U+0000", 0x0000);
}

void TestArabicText::foldUnit()
{
    QFETCH(int, input);
    QFETCH(int, folded);

    const char16_t u = char16_t(input);
    QCOMPARE(ArabicText::_isIgnorable(u), folded == -1);
    const QString expected = folded == -1 ? QString() : unit(char16_t(folded));
    QCOMPARE(ArabicText::normalize(unit(u)), expected);
    // Folding is per unit: the neighbours are untouched, short texts and
    // long ones (which fold in blocks of eight) alike, wherever the unit is.
    const QString b = QStringLiteral("ب");
    QCOMPARE(ArabicText::normalize(b + unit(u) + b), b + expected + b);
    for (int before : { 0, 7, 8, 13 }) {
        const QString pad = b.repeated(before);
        const QString tail = b.repeated(16);
        QCOMPARE(ArabicText::normalize(pad + unit(u) + tail), pad + expected + tail);
    }
}

void TestArabicText::foldKeepsLayoutAndOtherScripts()
{
    // White space is not trimmed (each run becomes one space); digits and
    // punctuation stay.
    QCOMPARE(ArabicText::normalize(u"  A،\tB ٣3.\n"), QStringLiteral(" a، b ٣3. "));
    QCOMPARE(ArabicText::normalize(u"ÀÉ Ωmega"), QStringLiteral("ÀÉ Ωmega"));
    QCOMPARE(ArabicText::normalize(u""), QString());
}

// Runs of white space fold to one space, wherever they fall in the blocks
// of eight the fast fold works in; `map` is the index map of the folded text.
void TestArabicText::foldWhiteRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::addColumn<QList<qsizetype>>("map");

    // أمسينا  وأمسى: the evening texts keep a doubled space.
    QTest::newRow("doubled space")
        << QStringLiteral("أمسينا  وأمسى") << QStringLiteral("امسينا وامسي")
        << QList<qsizetype> { 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12 };
    QTest::newRow("tab, line break, return")
        << QStringLiteral("ب \t\r\nب") << QStringLiteral("ب ب") << QList<qsizetype> { 0, 1, 5 };
    QTest::newRow("no-break and other unicode spaces")
        << QStringLiteral("ب\u00A0\u2009\u3000ب\u202F\u205F\u2028\u2029\u1680\u0085ب")
        << QStringLiteral("ب ب ب") << QList<qsizetype> { 0, 1, 4, 5, 11 };
    QTest::newRow("a lone line break becomes a space")
        << QStringLiteral("ب\nب") << QStringLiteral("ب ب") << QList<qsizetype> { 0, 1, 2 };
    QTest::newRow("run at the start and the end, not trimmed")
        << QStringLiteral("\n\n ب  ") << QStringLiteral(" ب ") << QList<qsizetype> { 0, 3, 4 };
    // A mark standing on a space is dropped and the spaces around it are
    // one run.
    QTest::newRow("mark between two spaces")
        << QStringLiteral("ب \u064E ب") << QStringLiteral("ب ب") << QList<qsizetype> { 0, 1, 4 };
    QTest::newRow("tatweel and marks between spaces")
        << QStringLiteral("بـ\u064E \u0640\u064E\t\u0651ب") << QStringLiteral("ب ب")
        << QList<qsizetype> { 0, 3, 8 };
    QTest::newRow("a letter between spaces keeps both")
        << QStringLiteral(" ب ") << QStringLiteral(" ب ") << QList<qsizetype> { 0, 1, 2 };
    // Lanes 0..7 and 8..15: a run across the block edge, a run filling a
    // whole block, and a mark right after a space in the second block.
    QTest::newRow("run across the block edge")
        << QStringLiteral("بببببببب  \u00A0بببببب") << QStringLiteral("بببببببب بببببب")
        << QList<qsizetype> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16 };
    QTest::newRow("run filling a block")
        << QStringLiteral("ببببببب          بببببب") << QStringLiteral("ببببببب بببببب")
        << QList<qsizetype> { 0, 1, 2, 3, 4, 5, 6, 7, 17, 18, 19, 20, 21, 22 };
    QTest::newRow("mark after a space in the second block")
        << QStringLiteral("بببببببب ب \u064E  بببببببب") << QStringLiteral("بببببببب ب بببببببب")
        << QList<qsizetype> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 19, 20, 21 };
    QTest::newRow("marks only after a space, then a space in the next block")
        << QStringLiteral("بببببب \u064E\u064E ببببببببب") << QStringLiteral("بببببب ببببببببب")
        << QList<qsizetype> { 0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18 };
}

void TestArabicText::foldWhiteRuns()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QFETCH(QList<qsizetype>, map);

    QCOMPARE(ArabicText::normalize(text), folded);
    const auto [refMap, refFolded] = ArabicText::_normalizeWithMap(text);
    QCOMPARE(refFolded, folded);
    QCOMPARE(refMap, map);
    // Ranges found through the fold kept for the text agree with those
    // found by folding it again, for every stretch of the folded text as
    // the query: each of its units is led back to where it came from.
    for (qsizetype len = 1; len <= 3; ++len) {
        for (qsizetype at = 0; at + len <= folded.size(); ++at) {
            const QStringView q = QStringView(folded).sliced(at, len);
            QCOMPARE(show(ArabicText::matchesFolded(text, folded, q)),
                show(ArabicText::matchesFolded(text, q)));
        }
    }
}

// The fold's white space is the query trimming's (QChar::isSpace): a query
// typed with any of them between two words finds the words with one space.
void TestArabicText::whiteIsWhatTrimmingTrims()
{
    const QString b = QStringLiteral("ب");
    const QString pad = b.repeated(6);
    for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
        const QChar c { char16_t(cp) };
        if (!c.isSpace())
            continue;
        const QString text = pad + c + c + c + b;
        QCOMPARE(ArabicText::normalize(text), pad + u' ' + b);
        QCOMPARE(ArabicText::_normalizeWithMap(text).second, pad + u' ' + b);
        QCOMPARE(show(ArabicText::matches(text, QStringLiteral("ب ب"))), QStringLiteral("5-10"));
        QCOMPARE(show(ArabicText::matchesFolded(
                     text, ArabicText::normalize(text), QStringLiteral("ب ب"))),
            QStringLiteral("5-10"));
    }
    // And nothing else is white: units around the white ones stay as they are.
    for (char16_t u : { u'\u0008', u'\u000E', u'\u001F', u'\u0084', u'\u0086', u'\u009F', u'\u00A1',
             u'\u1FFF', u'\u200B', u'\u200C', u'\u2027', u'\u202A', u'\u202E', u'\u2060', u'\uFEFF',
             u'\u3001' }) {
        const QString text = pad + QChar(u) + QChar(u) + b;
        QCOMPARE(ArabicText::normalize(text), text);
    }
}

void TestArabicText::normalizeWithMap()
{
    // ا ل ل ّ ه ُ ـ م ّ َ, space, آ ي ة
    const QString text = QString::fromUtf16(
        u"\u0627\u0644\u0644\u0651\u0647\u064F\u0640\u0645\u0651\u064E \u0622\u064A\u0629");
    const auto [map, folded] = ArabicText::_normalizeWithMap(text);
    QCOMPARE(folded, QStringLiteral("\u0627\u0644\u0644\u0647\u0645 \u0627\u064A\u0647"));
    QCOMPARE(map, (QList<qsizetype> { 0, 1, 2, 4, 7, 10, 11, 12, 13 }));
    QCOMPARE(ArabicText::normalize(text), folded);

    const auto [emptyMap, emptyFolded] = ArabicText::_normalizeWithMap(u"\u064B\u0640\u0670");
    QVERIFY(emptyMap.isEmpty());
    QVERIFY(emptyFolded.isEmpty());
}

void TestArabicText::matches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("ranges");

    // يا اللّهُـمَّ صلِّ: the trailing shadda and fatha join the range, the
    // space after them does not.
    QTest::newRow("bare allahumma in vowelled text") << QStringLiteral(
        "يا \u0627\u0644\u0644\u0651\u0647\u064F\u0640\u0645\u0651\u064E \u0635\u0644\u0651")
                                                     << QStringLiteral("اللهم") << "3-13";
    QTest::newRow("aya: madda and taa marbuta")
        << QStringLiteral("\u0622\u064A\u064E\u0629\u064C") << QStringLiteral("ايه") << "0-5";
    QTest::newRow("query ala finds text ali")
        << QStringLiteral("علي") << QStringLiteral("على") << "0-3";
    QTest::newRow("query ali finds vowelled ala")
        << QStringLiteral("عَلَى") << QStringLiteral("علي") << "0-5";
    QTest::newRow("waw hamza in text") << QStringLiteral("مؤمن") << QStringLiteral("مومن") << "0-4";
    QTest::newRow("waw hamza in query")
        << QStringLiteral("مومن") << QStringLiteral("مؤمن") << "0-4";
    QTest::newRow("yeh hamza") << QStringLiteral("قائم") << QStringLiteral("قايم") << "0-4";
    QTest::newRow("alef wasla and superscript alef") << QStringLiteral(
        "\u0671\u0644\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0670\u0646\u0650")
                                                     << QStringLiteral("الرحمن") << "0-12";
    QTest::newRow("marks inside the range")
        << QStringLiteral("سُبْحَانَ") << QStringLiteral("سبحان") << "0-9";
    QTest::newRow("marks before the first letter stay out")
        << QStringLiteral("بِسْمِ") << QStringLiteral("سم") << "2-6";
    QTest::newRow("leading mark of the text stays out")
        << QStringLiteral("\u064E\u0627") << QStringLiteral("ا") << "1-2";
    QTest::newRow("quranic pause mark after the word")
        << QStringLiteral("قال\u06D6 ربي") << QStringLiteral("قال") << "0-4";
    // Long enough to span several blocks of eight: سُبْحَانَ اللَّهِ وَبِحَمْدِهِ، سُبْحَانَ اللَّهِ الْعَظِيمِ
    const QString subhan = QStringLiteral("\u0633\u064F\u0628\u0652\u062D\u064E\u0627\u0646\u064E");
    const QString allah = QStringLiteral("\u0627\u0644\u0644\u0651\u064E\u0647\u0650");
    const QString wabihamdihi = QStringLiteral(
        " \u0648\u064E\u0628\u0650\u062D\u064E\u0645\u0652\u062F\u0650\u0647\u0650\u060C ");
    QTest::newRow("long vowelled text, two hits")
        << subhan + u' ' + allah + wabihamdihi + subhan + u' ' + allah
            + QStringLiteral(" \u0627\u0644\u0652\u0639\u064E\u0638\u0650\u064A\u0645\u0650")
        << QStringLiteral("سبحان الله") << "0-17 32-49";
    QTest::newRow("query with marks") << QStringLiteral("الله") << QStringLiteral("اللَّه") << "0-4";
    QTest::newRow("query with a space inside")
        << QStringLiteral("اللهُ أَكْبَرُ") << QStringLiteral("الله اكبر") << "0-14";

    // Runs of white space are one space on both sides; the range covers
    // the whole run of the text.
    QTest::newRow("single-space query, doubled space in the text")
        << QStringLiteral("أمسينا  وأمسى  الملك") << QStringLiteral("امسينا وامسى") << "0-13";
    QTest::newRow("doubled space in the query")
        << QStringLiteral("أصبحنا وأصبح") << QStringLiteral("اصبحنا  واصبح") << "0-12";
    QTest::newRow("line break in the text")
        << QStringLiteral("الرحيم (1)\nالحمد لله") << QStringLiteral("(1) الحمد") << "7-16";
    QTest::newRow("no-break space and tab in the query")
        << QStringLiteral("سبحان الله\nسبحان  الله") << QStringLiteral("سبحان\u00A0\tالله")
        << "0-10 11-22";
    QTest::newRow("vowelled words across a line break and spaces")
        << QStringLiteral("وَأَمسى \n المُـلْكُ") << QStringLiteral("وامسي الملك") << "0-19";

    QTest::newRow("tanween-only query") << QStringLiteral("سلامٌ") << QStringLiteral("\u064C") << "";
    QTest::newRow("tatweel and marks only")
        << QStringLiteral("ـــ") << QStringLiteral(" \u0640\u064E ") << "";
    QTest::newRow("query trimmed before folding")
        << QStringLiteral("بسم الله") << QStringLiteral("  الله\n") << "4-8";
    QTest::newRow("spaces-only query") << QStringLiteral("بسم الله") << QStringLiteral("   ") << "";
    QTest::newRow("empty query") << QStringLiteral("بسم الله") << QString() << "";
    QTest::newRow("empty text") << QString() << QStringLiteral("الله") << "";

    QTest::newRow("ABC finds abc") << QStringLiteral("xabcx") << QStringLiteral("ABC") << "1-4";
    QTest::newRow("abc finds ABC") << QStringLiteral("ABC") << QStringLiteral("abc") << "0-3";
    QTest::newRow("arabic-indic digits are not western")
        << QStringLiteral("٣٣ مرة") << QStringLiteral("33") << "";
    QTest::newRow("western digits") << QStringLiteral("33 مرة") << QStringLiteral("33") << "0-2";

    QTest::newRow("two occurrences")
        << QStringLiteral("الله الله") << QStringLiteral("الله") << "0-4 5-9";
    QTest::newRow("overlap: two alefs in three")
        << QStringLiteral("ااا") << QStringLiteral("اا") << "0-2";
    QTest::newRow("overlap through hamza forms")
        << QStringLiteral("\u0622\u0623\u0627\u0625") << QStringLiteral("اا") << "0-2 2-4";
    QTest::newRow("adjacent occurrences")
        << QStringLiteral("لالا") << QStringLiteral("لا") << "0-2 2-4";
    QTest::newRow("marks inside the first of two adjacent hits")
        << QStringLiteral("\u0644\u064E\u0651\u0627\u0644\u0627") << QStringLiteral("لا")
        << "0-4 4-6";
    QTest::newRow("trailing mark of a hit ends where the next begins")
        << QStringLiteral("\u0644\u0627\u064E\u0644\u0627") << QStringLiteral("لا") << "0-3 3-5";
    QTest::newRow("query longer than text")
        << QStringLiteral("الل") << QStringLiteral("الله") << "";
    QTest::newRow("no occurrence") << QStringLiteral("سبحان الله") << QStringLiteral("أكبر") << "";

    // Before folding, the search looks for the query's letters that only
    // come from themselves (not alef, waw, yeh, heh): a text without one
    // cannot hold the query; one with both still has to be folded.
    QTest::newRow("a letter of the query nowhere in the text")
        << QStringLiteral("سُبْحَانَ اللَّهِ") << QStringLiteral("قال") << "";
    QTest::newRow("both letters there, not together")
        << QStringLiteral("قَالَ رَبِّي") << QStringLiteral("قر") << "";
    QTest::newRow("the letters past the first eight units")
        << QStringLiteral("سبحان الله وبحمده قدير") << QStringLiteral("قدير") << "18-22";
    QTest::newRow("the query in the last units, past the blocks of eight")
        << QStringLiteral("قَالَ ربنا ولك الحمد كله دمع") << QStringLiteral("دمع") << "25-28";
    QTest::newRow("the same rare letter twice")
        << QStringLiteral("رَبِّ بِبابِك") << QStringLiteral("بباب") << "6-12";
    QTest::newRow("only the letters that hamza forms fold to")
        << QStringLiteral("إِيَّاكَ نَعْبُدُ") << QStringLiteral("ايا") << "0-6";
}

void TestArabicText::matches()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(QString, ranges);

    QCOMPARE(show(ArabicText::matches(text, query)), ranges);
    // The hit test agrees with the ranges.
    QCOMPARE(ArabicText::contains(text, query), !ranges.isEmpty());
    // So do the ranges found from the text's fold kept beside it, and the
    // search of that fold.
    const QString q = ArabicText::foldQuery(query);
    const QString folded = ArabicText::normalize(text);
    QCOMPARE(show(ArabicText::matchesFolded(text, folded, q)), ranges);
    QCOMPARE(ArabicText::indexOfFolded(folded, q) >= 0, !ranges.isEmpty());
}

void TestArabicText::queryFoldedOnce()
{
    // The results list folds the query once and reuses it for every zikr.
    const QString q = ArabicText::foldQuery(u"  اللَّهُمَّ ");
    QCOMPARE(q, QStringLiteral("اللهم"));
    const QString text = QStringLiteral("\u0627\u0644\u0644\u0651\u0647\u064F\u0645\u0651 اللهم");
    QCOMPARE(show(ArabicText::matchesFolded(text, q)), QStringLiteral("0-8 9-14"));
    QVERIFY(ArabicText::containsFolded(text, q));
    QVERIFY(!ArabicText::containsFolded(u"سبحان", q));
    QVERIFY(ArabicText::foldQuery(u" \u064B ").isEmpty());
}

// The search over folded text looks eight places at a time and at the last
// few one by one: on every short text of two letters, every needle of up
// to four is found where QStringView::indexOf finds it, from every start.
void TestArabicText::indexOfFoldedFindsEveryPlace()
{
    const auto word = [](unsigned bits, int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s.append((bits >> i) & 1u ? u'ا' : u'ب');
        return s;
    };
    for (int m = 1; m <= 4; ++m) {
        for (unsigned needleBits = 0; needleBits < (1u << m); ++needleBits) {
            const QString needle = word(needleBits, m);
            // Texts of every length up to 24, their letters from a mixer of
            // the index, so that the first and last units of the needle meet
            // often without the rest of it.
            for (int n = 0; n <= 24; ++n) {
                for (unsigned k = 0; k < 8; ++k) {
                    const QString text = word((k * 2654435761u) >> 3 ^ unsigned(n) * 40503u, n);
                    for (int from = 0; from <= n; ++from)
                        QCOMPARE(ArabicText::indexOfFolded(text, needle, from),
                            QStringView(text).indexOf(needle, from));
                }
            }
        }
    }
    QCOMPARE(ArabicText::indexOfFolded(u"ابا", u"", 0), qsizetype(-1));
}

void TestArabicText::qmlFacade()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Tazora
        QtObject {
            property var ranges: ArabicText.matches("عَلَى على", "علي")
            property string folded: ArabicText.normalize("آيَةٌ")
            property bool hit: ArabicText.contains("مؤمن", "مومن")
        })",
        QUrl());
    std::unique_ptr<QObject> obj(component.create());
    QVERIFY2(obj, qPrintable(component.errorString()));
    const QVariantList ranges = obj->property("ranges").toList();
    QCOMPARE(ranges.size(), 2);
    QCOMPARE(ranges.at(1).toMap().value(QStringLiteral("start")).toInt(), 6);
    QCOMPARE(ranges.at(1).toMap().value(QStringLiteral("end")).toInt(), 9);
    QCOMPARE(obj->property("folded").toString(), QStringLiteral("ايه"));
    QCOMPARE(obj->property("hit").toBool(), true);
}

QTEST_MAIN(TestArabicText)
#include "tst_arabic_text.moc"
