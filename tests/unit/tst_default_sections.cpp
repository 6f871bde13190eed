// The built-in azkar (morning, evening, after the prayer, sleep, waking): the
// shape of the table, the opening words and counts of every position, what
// morning and evening share, the slips of writing the texts are held free
// of, and the Quranic passages letter by letter against a published text.
#include "data/default_sections.h"
#include "fake_timer.h"
#include "models/json.h"
#include "services/azkar_library.h"
#include "services/progress_store.h"
#include "test_support.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

const QString kMorningType = QStringLiteral("أذكار الصباح");
const QString kEveningType = QStringLiteral("المساء");
const QString kAfterPrayerType = QStringLiteral("أذكار بعد الصلاة");
const QString kSleepType = QStringLiteral("أذكار النوم");
const QString kWakingType = QStringLiteral("أذكار الاستيقاظ");
const QString kBasmala = QStringLiteral("بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ");
const QString kNoNote = QStringLiteral("\n");
// A verse number keeps to the word before it, so that no line of the reader,
// a card or the PDF starts with one.
const QChar kNoBreakSpace(0x00A0);
const QString kNumberedBasmala = kBasmala + kNoBreakSpace + QStringLiteral("(1)");

// Slips of writing that no reader of a vowelled text accepts, each as one
// pattern over a whole text:
// - a doubled space (it shows on screen and in copied text);
// - two vowels on one letter, also where the tanween is written on the alef
//   after it ("رَبَّـاً": the fatha and the tanween both belong to the baa);
//   a tatweel or a shadda may stand between them;
// - in a word that carries vowels, a hamza on alef, waw or yaa, or a hamza on
//   the line, without its own vowel ("أسْتَغْفِرُ"). Hamza under the alef is
//   read with kasra by its form and may stand bare ("إلَهَ"); a hamza
//   followed by an alef with tanween has its vowel there ("سوءاً");
// - a verse number after a plain space, where a line could break before it;
// - a space before a comma, and a sukun before the alef of the article,
//   which takes a helping vowel instead ("مِنَ الْ", not "مِنْ الْ").
// Words are runs of Arabic letters and marks; the hamza rule looks at one
// word at a time, the others at the whole text. The notes keep only the
// marks that tell a passive from an active, and their numbers in
// parentheses are those of the hadith collections, so the hamza and verse
// number rules are for the texts alone.
namespace Slip {
const QString DoubledSpace = QStringLiteral("doubled space");
const QString TwoVowels = QStringLiteral("two vowels on one letter");
const QString BareHamza = QStringLiteral("hamza without its vowel");
const QString LooseVerseNumber = QStringLiteral("verse number after a plain space");
const QString SpaceBeforeComma = QStringLiteral("space before a comma");
const QString SukunBeforeArticle = QStringLiteral("sukun before the article");
} // namespace Slip

QStringList slipsIn(const QString &text, bool isText = true)
{
    static const QRegularExpression twoVowels(
        QStringLiteral("[\\x{064B}-\\x{0650}\\x{0652}][\\x{0640}\\x{0651}]*\\x{0627}?[\\x{064B}-"
                       "\\x{0650}\\x{0652}]"));
    static const QRegularExpression word(QStringLiteral("[\\x{0621}-\\x{065F}\\x{0670}]+"));
    static const QRegularExpression harakah(QStringLiteral("[\\x{064B}-\\x{0650}\\x{0652}]"));
    static const QRegularExpression bareHamza(
        QStringLiteral("[\\x{0621}\\x{0623}\\x{0624}\\x{0626}]\\x{0640}*(?![\\x{064B}-\\x{0652}]|"
                       "\\x{0627}\\x{064B})"));
    static const QRegularExpression looseNumber(QStringLiteral(" \\(\\d+\\)"));
    static const QRegularExpression sukunBeforeArticle(QStringLiteral("\u0652 +\u0627\u0644"));

    QStringList slips;
    if (text.contains(QStringLiteral("  ")))
        slips << Slip::DoubledSpace;
    if (twoVowels.match(text).hasMatch())
        slips << Slip::TwoVowels;
    if (isText) {
        auto it = word.globalMatch(text);
        while (it.hasNext()) {
            const QString w = it.next().captured();
            if (harakah.match(w).hasMatch() && bareHamza.match(w).hasMatch()) {
                slips << Slip::BareHamza;
                break;
            }
        }
    }
    if (isText && looseNumber.match(text).hasMatch())
        slips << Slip::LooseVerseNumber;
    if (text.contains(QStringLiteral(" \u060C")))
        slips << Slip::SpaceBeforeComma;
    if (sukunBeforeArticle.match(text).hasMatch())
        slips << Slip::SukunBeforeArticle;
    return slips;
}

// How the published text and ours may differ without a letter or a mark
// being different: the package puts a byte-order mark before 1:1, and it
// writes a shadda before the vowel on the same letter where our texts keep
// Unicode's canonical order (vowel first). Composing both sides to NFC makes
// those two spellings of one text equal; nothing else is removed.
QString canonical(QString text)
{
    text.remove(QChar(0xFEFF));
    return text.normalized(QString::NormalizationForm_C);
}

// Ayah 2:284 opens with the shadda of the idgham carried over from the end
// of 2:283, as the Uthmani mushaf writes it; the simple text drops it. The
// table of built-in content fixes the spelling with the shadda.
struct Amendment
{
    int surah;
    int verse;
    QString published;
    QString ours;
};
const Amendment kAmendments[] = {
    { 2, 284, QStringLiteral("لِلَّهِ "), QStringLiteral("لِّلَّهِ ") },
};

using VerseKey = QPair<int, int>;

enum class Basmala { None, Numbered, Plain };

} // namespace

Q_DECLARE_METATYPE(Basmala)

class TestDefaultSections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sections();
    void openingWordsAndCounts_data();
    void openingWordsAndCounts();
    void morningAndEveningShare();
    void newSections_data();
    void newSections();
    void slipChecks_data();
    void slipChecks();
    void textForm();
    void jsonKeys();
    void quranPassages_data();
    void quranPassages();
    void upgradeKeepsStoredData();

private:
    [[nodiscard]] const AzkarSection &section(const QString &type) const;
    [[nodiscard]] QString publishedVerse(int surah, int verse) const;

    std::unique_ptr<testsupport::TempStore> _store;
    std::unique_ptr<AzkarLibrary> _library;
    QList<AzkarSection> _sections;
    QHash<VerseKey, QString> _verses;
};

void TestDefaultSections::initTestCase()
{
    _store = std::make_unique<testsupport::TempStore>();
    _library = std::make_unique<AzkarLibrary>(_store->get());
    _sections = _library->sections();

    QFile file(QStringLiteral(TAZORA_FIXTURES_DIR "/quran_simple_verses.txt"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    static const QRegularExpression line(QStringLiteral("^(\\d+):(\\d+)\\t(.+)$"));
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (raw.isEmpty() || raw.startsWith(QLatin1Char('#')))
            continue;
        const auto m = line.match(raw);
        QVERIFY2(m.hasMatch(), qPrintable(raw));
        _verses.insert({ m.captured(1).toInt(), m.captured(2).toInt() }, m.captured(3));
    }
}

const AzkarSection &TestDefaultSections::section(const QString &type) const
{
    for (const AzkarSection &s : _sections)
        if (s.type() == type)
            return s;
    static const AzkarSection none;
    return none;
}

// The published verse as our texts write it: canonical form, without the
// basmala that the source glues to verse 1 of every surah but Al-Fatiha, and
// with the documented amendments applied. Empty when the fixture lacks it or
// an amendment no longer fits.
QString TestDefaultSections::publishedVerse(int surah, int verse) const
{
    QString text = canonical(_verses.value({ surah, verse }));
    if (verse == 1 && surah != 1) {
        if (!text.startsWith(kBasmala + QLatin1Char(' ')))
            return {};
        text = text.mid(kBasmala.size() + 1);
    }
    for (const Amendment &a : kAmendments) {
        if (a.surah == surah && a.verse == verse) {
            if (!text.startsWith(a.published))
                return {};
            text = a.ours + text.mid(a.published.size());
        }
    }
    return text;
}

void TestDefaultSections::sections()
{
    QCOMPARE(_sections.size(), 5);
    const AzkarSection &morning = _sections.at(0);
    const AzkarSection &evening = _sections.at(1);

    QCOMPARE(morning.title(), QStringLiteral("أذكار الصباح"));
    QCOMPARE(morning.type(), kMorningType);
    QCOMPARE(morning.iconCodePoint(), 0xF02AE);
    QCOMPARE(morning.iconColor(), QRgb(0xFFFFFFFF));
    QCOMPARE(morning.color(), QRgb(0xFFD08A0A));
    QCOMPARE(morning.textColor(), QRgb(0xFF1B2622));

    QCOMPARE(evening.title(), QStringLiteral("أذكار المساء"));
    QCOMPARE(evening.type(), kEveningType);
    QCOMPARE(evening.iconCodePoint(), 0xF0008);
    QCOMPARE(evening.iconColor(), QRgb(0xFFFFE08A));
    QCOMPARE(evening.color(), QRgb(0xFF3F4A9E));
    QCOMPARE(evening.textColor(), QRgb(0xFF1B2622));

    // The rest of the day follows the evening, in the order of the day.
    const struct
    {
        QString title;
        int icon;
        QRgb color;
        int azkar;
    } rest[] = {
        { kAfterPrayerType, 0xF0355, 0xFF0E7C6B, 16 },
        { kSleepType, 0xF5B8, 0xFF6A3FA0, 15 },
        { kWakingType, 0xF553, 0xFF00838F, 4 },
    };
    for (int i = 0; i < 3; ++i) {
        const AzkarSection &s = _sections.at(2 + i);
        QCOMPARE(s.title(), rest[i].title);
        QCOMPARE(s.type(), rest[i].title);
        QCOMPARE(s.iconCodePoint(), rest[i].icon);
        QCOMPARE(s.iconColor(), QRgb(0xFFFFFFFF));
        QCOMPARE(s.color(), rest[i].color);
        QCOMPARE(s.textColor(), QRgb(0xFF1B2622));
        QCOMPARE(s.azkarCount(), rest[i].azkar);
    }
    QCOMPARE(morning.azkarCount(), 39);
    QCOMPARE(evening.azkarCount(), 39);

    for (const AzkarSection &s : _sections) {
        QVERIFY(!s.isImage());
        QVERIFY(s.enabled());
        QVERIFY(s.isImmutable());
        // No stored ids: every zikr is known by its section type and place.
        for (int i = 0; i < s.azkarCount(); ++i)
            QCOMPARE(s.azkar().at(i).id(), s.type() + QLatin1Char('#') + QString::number(i));
    }

    const auto first = _library->sectionOfZikr(QStringLiteral("أذكار الصباح#0"));
    QVERIFY(first.has_value());
    QCOMPARE(first->type(), kMorningType);
    const auto last = _library->sectionOfZikr(QStringLiteral("المساء#38"));
    QVERIFY(last.has_value());
    QCOMPARE(last->type(), kEveningType);
    QVERIFY(!_library->sectionOfZikr(QStringLiteral("المساء#39")).has_value());
}

void TestDefaultSections::openingWordsAndCounts_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("basmalaFirst");
    QTest::addColumn<QString>("morning");
    QTest::addColumn<QString>("evening"); // empty: as in the morning
    QTest::addColumn<QString>("note"); // empty: a line break only

    const auto row = [](int position, int count, bool basmalaFirst, const QString &morning,
                         const QString &evening, const QString &note) {
        QTest::addRow("%d", position)
            << position << count << basmalaFirst << morning << evening << note;
    };
    const QString none;
    // clang-format off
    row(0, 1, true, QStringLiteral("الْحَمْدُ لِلَّهِ رَبِّ الْعَالَمِينَ"), none, QStringLiteral("سورة الفاتحة تُعدّ أعظم سورة في القرآن"));
    row(1, 1, true, QStringLiteral("الم\u00A0(1) ذَٰلِكَ الْكِتَابُ"), none, QStringLiteral("عن أبي هريرة رضي الله عنه"));
    row(2, 1, false, QStringLiteral("اللَّهُ لَا إِلَٰهَ إِلَّا هُوَ"), none, QStringLiteral("عن أبي هريرة رضي الله عنه"));
    row(3, 1, false, QStringLiteral("لِّلَّهِ مَا فِي السَّمَاوَاتِ"), none, QStringLiteral("أُبَيّ بن كعب - رضي الله عنه -"));
    row(4, 3, true, QStringLiteral("قُلْ هُوَ اللَّهُ أَحَدٌ"), none, QStringLiteral("عن عبد الله بن خبيب رضي الله عنه"));
    row(5, 3, true, QStringLiteral("قُلْ أَعُوذُ بِرَبِّ الْفَلَقِ"), none, QStringLiteral("عن عبد الله بن خبيب رضي الله عنه"));
    row(6, 3, true, QStringLiteral("قُلْ أَعُوذُ بِرَبِّ النَّاسِ"), none, QStringLiteral("عن عبد الله بن خبيب رضي الله عنه"));
    row(7, 3, false, QStringLiteral("أصبحنا وأصبح الملك لله"), QStringLiteral("أمسينا وأمسى الملك لله"), none);
    row(8, 1, false, QStringLiteral("أَصْـبَحْنا وَأَصْـبَحَ المُـلْكُ لله"), QStringLiteral("أَمْسَيْنا وَأَمْسى المُـلْكُ لله"), none);
    row(9, 4, false, QStringLiteral("اللّهُـمَّ إِنِّـي أَصْبَـحْتُ أُشْـهِدُك"), QStringLiteral("اللّهُـمَّ إِنِّـي أَمْسَيْتُ أُشْـهِدُك"), none);
    row(10, 1, false, QStringLiteral("اللّهُـمَّ بِكَ أَصْـبَحْنا وَبِكَ أَمْسَـينا"), QStringLiteral("اللّهُـمَّ بِكَ أَمْسَـينا وَبِكَ أَصْـبَحْنا"), none);
    row(11, 1, false, QStringLiteral("أَصْبَـحْـنا وَأَصْبَـحَ المُـلكُ للهِ"), QStringLiteral("أَمْسَيْنا وَأَمْسى المُـلكُ للهِ"), none);
    row(12, 3, false, QStringLiteral("أَصْبَـحْـنا عَلَى فِطْرَةِ الإسْلاَمِ"), QStringLiteral("أَمْسَيْنا عَلَى فِطْرَةِ الإسْلاَمِ"), none);
    row(13, 3, false, QStringLiteral("اللهم إني أصبحت منك في نعمة"), QStringLiteral("اللهم إني أَمْسَيْتُ منك في نعمة"), none);
    row(14, 3, false, QStringLiteral("اللّهُـمَّ ما أَصْبَـحَ بي"), QStringLiteral("اللّهُـمَّ ما أَمْسى بي"), none);
    row(15, 3, false, QStringLiteral("يَا رَبِّ، لَكَ الْحَمْدُ"), none, none);
    row(16, 3, false, QStringLiteral("رَضيـتُ بِاللهِ رَبّـاً"), none, none);
    row(17, 7, false, QStringLiteral("حَسْبِـيَ اللّهُ لا إلهَ إلاّ هُوَ"), none, none);
    row(18, 10, false, QStringLiteral("لا إلَهَ إلَّا اللهُ وحدَهُ لا شريكَ لَهُ، لَهُ"), none, none);
    row(19, 3, false, QStringLiteral("سُبْحـانَ اللهِ وَبِحَمْـدِهِ عَدَدَ خَلْـقِه"), none, none);
    row(20, 3, false, QStringLiteral("بِسـمِ اللهِ الذي لا يَضُـرُّ"), none, none);
    row(21, 3, false, QStringLiteral("أَعـوذُ بِكَلِمـاتِ اللّهِ التّـامّـاتِ"), none, none);
    row(22, 3, false, QStringLiteral("يَا حَيُّ يَا قَيُّومُ"), none, none);
    row(23, 3, false, QStringLiteral("اللَّهُمَّ إِنَّا نَعُوذُ بِكَ مِنْ أَنْ نُشْرِكَ"), none, none);
    row(24, 3, false, QStringLiteral("اللَّهُمَّ إِنِّي أَعُوذُ بِكَ مِنَ الْهَمِّ"), none, none);
    row(25, 3, false, QStringLiteral("اللّهُـمَّ عافِـني في بَدَنـي"), none, none);
    row(26, 3, false, QStringLiteral("اللّهُـمَّ إِنّـي أَعـوذُ بِكَ مِنَ الْكُـفر"), none, none);
    row(27, 1, false, QStringLiteral("اللّهُـمَّ إِنِّـي أَسْـأَلُـكَ العَـفْوَ"), none, none);
    row(28, 3, false, QStringLiteral("اللَّهُمَّ إِنِّي أَعُوذُ بِكَ مِنَ الْبَرَصِ"), none, none);
    row(29, 1, false, QStringLiteral("اللّهُـمَّ عالِـمَ الغَـيْبِ وَالشّـهادَةِ"), none, none);
    row(30, 3, false, QStringLiteral("اللَّهُمَّ إِنِّي أَسْأَلُكَ عِلْمًا نَافِعًا"), none, none);
    row(31, 1, false, QStringLiteral("اللَّهُمَّ أَنْتَ رَبِّي لا إِلَهَ"), none, none);
    row(32, 3, false, QStringLiteral("اللّهُـمَّ أَنْتَ رَبِّـي لا إلهَ"), none, none);
    row(33, 3, false, QStringLiteral("أَسْتَغْفِرُ اللهَ العَظِيمَ"), none, none);
    row(34, 3, false, QStringLiteral("سبحانك اللهم وبحمدك"), none, none);
    row(35, 10, false, QStringLiteral("اللَّهُمَّ صَلِّ وَسَلِّمْ وَبَارِكْ"), none, none);
    row(36, 1, false, QStringLiteral("اللهم صل على سيدنا محمد عبدك"), none, none);
    row(37, 1, false, QStringLiteral("قُلِ اللَّهُمَّ مَالِكَ الْمُلْكِ"), none, none);
    row(38, 1, false, QStringLiteral("وصل اللهم على سيدنا محمد"), none, none);
    // clang-format on
}

void TestDefaultSections::openingWordsAndCounts()
{
    QFETCH(int, position);
    QFETCH(int, count);
    QFETCH(bool, basmalaFirst);
    QFETCH(QString, morning);
    QFETCH(QString, evening);
    QFETCH(QString, note);

    const QList<QPair<QString, QString>> openings
        = { { kMorningType, morning }, { kEveningType, evening.isEmpty() ? morning : evening } };
    for (const auto &[type, opening] : openings) {
        const AzkarSection &s = section(type);
        QVERIFY2(position < s.azkarCount(), qPrintable(type));
        const Zikr &zikr = s.azkar().at(position);
        QCOMPARE(zikr.count(), count);

        QString reading = zikr.text();
        if (basmalaFirst) {
            const QString basmalaLine = reading.section(QLatin1Char('\n'), 0, 0);
            QVERIFY2(basmalaLine == kBasmala || basmalaLine == kNumberedBasmala,
                qPrintable(type + QStringLiteral(": ") + basmalaLine));
            reading = reading.mid(basmalaLine.size() + 1);
        }
        QVERIFY2(reading.startsWith(opening),
            qPrintable(type + QStringLiteral(": ") + reading.left(opening.size() + 10)));

        if (note.isEmpty()) {
            QCOMPARE(zikr.info(), kNoNote);
            QVERIFY(!zikr.hasInfo());
        } else {
            QVERIFY2(zikr.info().startsWith(note), qPrintable(type));
            QVERIFY(zikr.hasInfo());
        }
    }
}

void TestDefaultSections::morningAndEveningShare()
{
    const QList<Zikr> &morning = section(kMorningType).azkar();
    const QList<Zikr> &evening = section(kEveningType).azkar();
    QCOMPARE(morning.size(), 39);
    QCOMPARE(evening.size(), 39);
    for (int i = 0; i < 39; ++i) {
        const Zikr &m = morning.at(i);
        const Zikr &e = evening.at(i);
        const QByteArray where = QByteArray::number(i);
        QVERIFY2(m.count() == e.count(), where);
        QVERIFY2(m.info() == e.info(), where);
        if (i >= 7 && i <= 14)
            QVERIFY2(m.text() != e.text(), where);
        else
            QVERIFY2(m.text() == e.text(), where);
    }

    // Notes: 1 and 2 share one, 4 to 6 share one; 0, 1, 3 and 4 are distinct.
    QCOMPARE(morning.at(2).info(), morning.at(1).info());
    QCOMPARE(morning.at(5).info(), morning.at(4).info());
    QCOMPARE(morning.at(6).info(), morning.at(4).info());
    const QSet<QString> distinct = { morning.at(0).info(), morning.at(1).info(),
        morning.at(3).info(), morning.at(4).info() };
    QCOMPARE(distinct.size(), 4);
}

void TestDefaultSections::newSections_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("opening"); // after the basmala line, if any
    QTest::addColumn<QString>("source"); // the collection and number in the note

    const auto row = [](const QString &type, int position, int count, const QString &opening,
                         const QString &source) {
        QTest::addRow("%s %d",
            type == kAfterPrayerType ? "prayer"
                : type == kSleepType ? "sleep"
                                     : "waking",
            position)
            << type << position << count << opening << source;
    };
    // clang-format off
    row(kAfterPrayerType, 0, 3, QStringLiteral("أَسْتَغْفِرُ اللَّهَ."), QStringLiteral("رواه مسلم (591)"));
    row(kAfterPrayerType, 1, 1, QStringLiteral("اللَّهُمَّ أَنْتَ السَّلَامُ، وَمِنْكَ السَّلَامُ"), QStringLiteral("رواه مسلم (591)"));
    row(kAfterPrayerType, 2, 1, QStringLiteral("لَا إِلَهَ إِلَّا اللَّهُ وَحْدَهُ"), QStringLiteral("رواه البخاري (844) ومسلم (593)"));
    row(kAfterPrayerType, 3, 1, QStringLiteral("لَا إِلَهَ إِلَّا اللَّهُ وَحْدَهُ"), QStringLiteral("رواه مسلم (594)"));
    row(kAfterPrayerType, 4, 33, QStringLiteral("سُبْحَانَ اللَّهِ."), QStringLiteral("رواه مسلم (597)"));
    row(kAfterPrayerType, 5, 33, QStringLiteral("الْحَمْدُ لِلَّهِ."), QStringLiteral("رواه مسلم (597)"));
    row(kAfterPrayerType, 6, 33, QStringLiteral("اللَّهُ أَكْبَرُ."), QStringLiteral("رواه مسلم (597)"));
    row(kAfterPrayerType, 7, 1, QStringLiteral("لَا إِلَهَ إِلَّا اللَّهُ وَحْدَهُ لَا شَرِيكَ لَهُ، لَهُ الْمُلْكُ وَلَهُ الْحَمْدُ، وَهُوَ عَلَى كُلِّ شَيْءٍ قَدِيرٌ.\n"), QStringLiteral("رواه مسلم (597)"));
    row(kAfterPrayerType, 8, 1, QStringLiteral("اللَّهُ لَا إِلَٰهَ إِلَّا هُوَ"), QStringLiteral("رواه النسائي في عمل اليوم والليلة (100)"));
    row(kAfterPrayerType, 9, 1, QStringLiteral("قُلْ هُوَ اللَّهُ أَحَدٌ"), QStringLiteral("رواه أبو داود (1523)"));
    row(kAfterPrayerType, 10, 1, QStringLiteral("قُلْ أَعُوذُ بِرَبِّ الْفَلَقِ"), QStringLiteral("رواه أبو داود (1523)"));
    row(kAfterPrayerType, 11, 1, QStringLiteral("قُلْ أَعُوذُ بِرَبِّ النَّاسِ"), QStringLiteral("رواه أبو داود (1523)"));
    row(kAfterPrayerType, 12, 1, QStringLiteral("اللَّهُمَّ أَعِنِّي عَلَى ذِكْرِكَ"), QStringLiteral("رواه أبو داود (1522)"));
    row(kAfterPrayerType, 13, 1, QStringLiteral("اللَّهُمَّ إِنِّي أَعُوذُ بِكَ مِنَ الْجُبْنِ"), QStringLiteral("رواه البخاري (2822)"));
    row(kAfterPrayerType, 14, 10, QStringLiteral("لَا إِلَهَ إِلَّا اللَّهُ وَحْدَهُ لَا شَرِيكَ لَهُ، لَهُ الْمُلْكُ وَلَهُ الْحَمْدُ، يُحْيِي وَيُمِيتُ"), QStringLiteral("رواه الترمذي (3474)"));
    row(kAfterPrayerType, 15, 1, QStringLiteral("اللَّهُمَّ إِنِّي أَسْأَلُكَ عِلْمًا نَافِعًا"), QStringLiteral("رواه ابن ماجه (925)"));
    row(kSleepType, 0, 3, QStringLiteral("قُلْ هُوَ اللَّهُ أَحَدٌ"), QStringLiteral("رواه البخاري (5017)"));
    row(kSleepType, 1, 3, QStringLiteral("قُلْ أَعُوذُ بِرَبِّ الْفَلَقِ"), QStringLiteral("رواه البخاري (5017)"));
    row(kSleepType, 2, 3, QStringLiteral("قُلْ أَعُوذُ بِرَبِّ النَّاسِ"), QStringLiteral("رواه البخاري (5017)"));
    row(kSleepType, 3, 1, QStringLiteral("اللَّهُ لَا إِلَٰهَ إِلَّا هُوَ"), QStringLiteral("رواه البخاري (2311)"));
    row(kSleepType, 4, 1, QStringLiteral("آمَنَ الرَّسُولُ"), QStringLiteral("رواه البخاري (5009) ومسلم (807)"));
    row(kSleepType, 5, 1, QStringLiteral("بِاسْمِكَ رَبِّي وَضَعْتُ جَنْبِي"), QStringLiteral("رواه البخاري (6320) ومسلم (2714)"));
    row(kSleepType, 6, 1, QStringLiteral("اللَّهُمَّ إِنَّكَ خَلَقْتَ نَفْسِي"), QStringLiteral("رواه مسلم (2712)"));
    row(kSleepType, 7, 3, QStringLiteral("اللَّهُمَّ قِنِي عَذَابَكَ"), QStringLiteral("رواه أبو داود (5045)"));
    row(kSleepType, 8, 1, QStringLiteral("بِاسْمِكَ اللَّهُمَّ أَمُوتُ وَأَحْيَا"), QStringLiteral("رواه البخاري (6324)"));
    row(kSleepType, 9, 33, QStringLiteral("سُبْحَانَ اللَّهِ."), QStringLiteral("رواه البخاري (6318) ومسلم (2727)"));
    row(kSleepType, 10, 33, QStringLiteral("الْحَمْدُ لِلَّهِ."), QStringLiteral("رواه البخاري (6318) ومسلم (2727)"));
    row(kSleepType, 11, 34, QStringLiteral("اللَّهُ أَكْبَرُ."), QStringLiteral("رواه البخاري (6318) ومسلم (2727)"));
    row(kSleepType, 12, 1, QStringLiteral("الْحَمْدُ لِلَّهِ الَّذِي أَطْعَمَنَا وَسَقَانَا"), QStringLiteral("رواه مسلم (2715)"));
    row(kSleepType, 13, 1, QStringLiteral("اللَّهُمَّ رَبَّ السَّمَاوَاتِ"), QStringLiteral("رواه مسلم (2713)"));
    row(kSleepType, 14, 1, QStringLiteral("اللَّهُمَّ أَسْلَمْتُ وَجْهِي إِلَيْكَ"), QStringLiteral("رواه البخاري (247) ومسلم (2710)"));
    row(kWakingType, 0, 1, QStringLiteral("الْحَمْدُ لِلَّهِ الَّذِي أَحْيَانَا بَعْدَ مَا أَمَاتَنَا"), QStringLiteral("رواه البخاري (6312)"));
    row(kWakingType, 1, 1, QStringLiteral("لَا إِلَهَ إِلَّا اللَّهُ وَحْدَهُ"), QStringLiteral("رواه البخاري (1154)"));
    row(kWakingType, 2, 1, QStringLiteral("الْحَمْدُ لِلَّهِ الَّذِي عَافَانِي فِي جَسَدِي"), QStringLiteral("رواه الترمذي (3401)"));
    row(kWakingType, 3, 1, QStringLiteral("إِنَّ فِي خَلْقِ السَّمَاوَاتِ"), QStringLiteral("رواه البخاري (183) ومسلم (763)"));
    // clang-format on
}

// The three sections of the rest of the day: each zikr where the day's
// counts and favourites expect it, with the count of its narration and a
// note that names where it is narrated.
void TestDefaultSections::newSections()
{
    QFETCH(QString, type);
    QFETCH(int, position);
    QFETCH(int, count);
    QFETCH(QString, opening);
    QFETCH(QString, source);

    const AzkarSection &s = section(type);
    QVERIFY2(position < s.azkarCount(), qPrintable(type));
    const Zikr &zikr = s.azkar().at(position);
    QCOMPARE(zikr.id(), type + QLatin1Char('#') + QString::number(position));
    QCOMPARE(zikr.count(), count);
    QString reading = zikr.text();
    if (reading.startsWith(kBasmala + QLatin1Char('\n')))
        reading = reading.mid(kBasmala.size() + 1);
    QVERIFY2(reading.startsWith(opening), qPrintable(reading.left(opening.size() + 10)));
    QVERIFY(zikr.hasInfo());
    QVERIFY2(zikr.info().contains(source), qPrintable(zikr.info()));
}

void TestDefaultSections::slipChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("slips");

    // Each slip planted once, as it stood in the table before it was mended,
    // beside the mended form, which must pass.
    QTest::newRow("doubled space")
        << QStringLiteral("اللّهُـمَّ  بِكَ أَصْـبَحْنا\n") << QStringList { Slip::DoubledSpace };
    QTest::newRow("single space") << QStringLiteral("اللّهُـمَّ بِكَ أَصْـبَحْنا\n") << QStringList {};
    QTest::newRow("doubled space in an unvowelled text")
        << QStringLiteral("وصل اللهم على سيدنا  محمد\n") << QStringList { Slip::DoubledSpace };
    QTest::newRow("fatha and tanween on one letter")
        << QStringLiteral("رَضيـتُ بِاللهِ رَبَّـاً\n") << QStringList { Slip::TwoVowels };
    QTest::newRow("tanween alone") << QStringLiteral("رَضيـتُ بِاللهِ رَبّـاً\n") << QStringList {};
    QTest::newRow("two vowels across a tatweel")
        << QStringLiteral("أَصْبَـَحَ\n") << QStringList { Slip::TwoVowels };
    QTest::newRow("hamza without its vowel")
        << QStringLiteral("أسْتَغْفِرُ اللهَ وَأتُوبُ إلَيهِ\n") << QStringList { Slip::BareHamza };
    QTest::newRow("hamza with its vowel")
        << QStringLiteral("أَسْتَغْفِرُ اللهَ وَأَتُوبُ إلَيهِ\n") << QStringList {};
    QTest::newRow("bare hamza on the line")
        << QStringLiteral("مِنْ شَيء\n") << QStringList { Slip::BareHamza };
    QTest::newRow("unvowelled word keeps its hamza bare")
        << QStringLiteral("اللهم إني أصبحت منك في نعمة\n") << QStringList {};
    QTest::newRow("tanween on the alef after a hamza")
        << QStringLiteral("نَفْسـي سوءاً\n") << QStringList {};
    QTest::newRow("verse number after a plain space")
        << QStringLiteral("وَلَا الضَّالِّينَ (7)\n") << QStringList { Slip::LooseVerseNumber };
    QTest::newRow("verse number tied to its word")
        << QStringLiteral("وَلَا الضَّالِّينَ\u00A0(7)\n") << QStringList {};
    QTest::newRow("space before a comma")
        << QStringLiteral("يَا رَبِّ \u060C لَكَ\n") << QStringList { Slip::SpaceBeforeComma };
    QTest::newRow("sukun before the article")
        << QStringLiteral("مِنْ الْهَمِّ\n") << QStringList { Slip::SukunBeforeArticle };
    QTest::newRow("several at once")
        << QStringLiteral("أمسينا  وأمسى رَبَّـاً أسْتَغْفِرُ\n")
        << QStringList { Slip::DoubledSpace, Slip::TwoVowels, Slip::BareHamza };
}

// The checks of textForm, shown to catch what they are there for.
void TestDefaultSections::slipChecks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, slips);
    QCOMPARE(slipsIn(text), slips);
}

void TestDefaultSections::textForm()
{
    // Arabic, digits for the verse numbers, the no-break space that ties a
    // verse number to its word, and the few punctuation marks the texts and
    // notes use; a stray control character or a mark from another block
    // would show as a box or break the search folding. Commas are the Arabic
    // one.
    static const QRegularExpression allowed(
        QStringLiteral("^[\\x{0600}-\\x{06FF} \\x{00A0}\\n0-9().:«»-]*$"));
    for (const AzkarSection &s : _sections) {
        for (const Zikr &zikr : s.azkar()) {
            const QByteArray id = zikr.id().toUtf8();
            const QList<std::pair<QString, bool>> parts
                = { { zikr.text(), true }, { zikr.info(), false } };
            for (const auto &[part, isText] : parts) {
                QVERIFY2(part.endsWith(QLatin1Char('\n')), id);
                QVERIFY2(!part.startsWith(QLatin1Char(' ')), id);
                QVERIFY2(part == kNoNote || !part.contains(QStringLiteral("\n\n")), id);
                QVERIFY2(!part.contains(QStringLiteral(" \n")), id);
                QVERIFY2(!part.contains(QStringLiteral("\n ")), id);
                QVERIFY2(allowed.match(part).hasMatch(), id);
                const QStringList slips = slipsIn(part, isText);
                QVERIFY2(slips.isEmpty(),
                    id + ": " + slips.join(QStringLiteral(", ")).toUtf8() + " in "
                        + part.left(60).toUtf8());
                // One spelling for one text: combining marks in canonical
                // order, as the table's opening words are written.
                QVERIFY2(part == part.normalized(QString::NormalizationForm_C), id);
            }
        }
    }
}

void TestDefaultSections::jsonKeys()
{
    // The raw table, not what the reader made of it: the reader is lenient
    // and would hide an extra "id" or a misspelt key.
    QFile file(QStringLiteral(":/assets/data/default_sections.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    const auto table = json::parse(file.readAll().toStdString(), &error);
    QVERIFY2(table.has_value(), qPrintable(error));
    QVERIFY(table->is_array());
    QCOMPARE(table->size(), std::size_t(5));
    QVERIFY(*table == defaultAzkarSections());

    const std::vector<std::string> sectionKeys = { "title", "icon", "iconType", "iconColor",
        "color", "textColor", "type", "enabled", "isImmutable", "azkar" };
    const std::vector<std::string> zikrKeys = { "text", "count", "info" };
    const auto keysOf = [](const Json &object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it)
            keys.push_back(it.key());
        return keys;
    };

    const Json &morning = table->at(0);
    const Json &evening = table->at(1);
    QVERIFY(morning.at("icon").is_number_integer());
    QCOMPARE(morning.at("icon").get<qint64>(), 983726);
    QCOMPARE(evening.at("icon").get<qint64>(), 983048);
    QCOMPARE(morning.at("iconColor").get<qint64>(), Q_INT64_C(4294967295));
    QCOMPARE(evening.at("color").get<qint64>(), Q_INT64_C(0xFF3F4A9E));

    for (const Json &s : *table) {
        QVERIFY(s.is_object());
        QVERIFY(keysOf(s) == sectionKeys);
        QVERIFY(s.at("azkar").is_array());
        for (const Json &z : s.at("azkar")) {
            QVERIFY2(keysOf(z) == zikrKeys, z.dump().c_str());
            QVERIFY(z.at("text").is_string());
            QVERIFY(z.at("count").is_number_integer());
            QVERIFY(z.at("info").is_string());
        }
    }
}

void TestDefaultSections::quranPassages_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("surah");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<Basmala>("basmala");

    struct Passage
    {
        const char *name;
        int position, surah, first, last;
        Basmala basmala;
    };
    const Passage shared[] = {
        { "Al-Fatiha 1-7", 0, 1, 1, 7, Basmala::Numbered },
        { "Al-Baqara 1-5", 1, 2, 1, 5, Basmala::Plain },
        { "Al-Baqara 255-257", 2, 2, 255, 257, Basmala::None },
        { "Al-Baqara 284-286", 3, 2, 284, 286, Basmala::None },
        { "Al-Ikhlas", 4, 112, 1, 4, Basmala::Plain },
        { "Al-Falaq", 5, 113, 1, 5, Basmala::Plain },
        { "An-Nas", 6, 114, 1, 6, Basmala::Plain },
        { "Al Imran 26-27", 37, 3, 26, 27, Basmala::None },
    };
    for (const QString &type : { kMorningType, kEveningType }) {
        for (const Passage &p : shared) {
            QTest::addRow("%s %s", type == kMorningType ? "morning" : "evening", p.name)
                << type << p.position << p.surah << p.first << p.last << p.basmala;
        }
    }
    const struct
    {
        const QString &type;
        Passage passage;
    } rest[] = {
        { kAfterPrayerType, { "Al-Baqara 255", 8, 2, 255, 255, Basmala::None } },
        { kAfterPrayerType, { "Al-Ikhlas", 9, 112, 1, 4, Basmala::Plain } },
        { kAfterPrayerType, { "Al-Falaq", 10, 113, 1, 5, Basmala::Plain } },
        { kAfterPrayerType, { "An-Nas", 11, 114, 1, 6, Basmala::Plain } },
        { kSleepType, { "Al-Ikhlas", 0, 112, 1, 4, Basmala::Plain } },
        { kSleepType, { "Al-Falaq", 1, 113, 1, 5, Basmala::Plain } },
        { kSleepType, { "An-Nas", 2, 114, 1, 6, Basmala::Plain } },
        { kSleepType, { "Al-Baqara 255", 3, 2, 255, 255, Basmala::None } },
        { kSleepType, { "Al-Baqara 285-286", 4, 2, 285, 286, Basmala::None } },
        { kWakingType, { "Al Imran 190-200", 3, 3, 190, 200, Basmala::None } },
    };
    for (const auto &[type, p] : rest) {
        QTest::addRow("%s %s",
            type == kAfterPrayerType ? "prayer"
                : type == kSleepType ? "sleep"
                                     : "waking",
            p.name)
            << type << p.position << p.surah << p.first << p.last << p.basmala;
    }
}

// Layout of a passage: an optional basmala line, then one line with the
// verses separated by single spaces, each followed by a no-break space and
// "(n)".
void TestDefaultSections::quranPassages()
{
    QFETCH(QString, type);
    QFETCH(int, position);
    QFETCH(int, surah);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(Basmala, basmala);

    const AzkarSection &s = section(type);
    QVERIFY(position < s.azkarCount());
    QString text = s.azkar().at(position).text();
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    text.chop(1);
    QStringList lines = text.split(QLatin1Char('\n'));

    if (basmala != Basmala::None) {
        QCOMPARE(lines.size(), 2);
        const QString published = canonical(_verses.value({ 1, 1 }));
        QVERIFY(!published.isEmpty());
        if (basmala == Basmala::Numbered) {
            QCOMPARE(lines.takeFirst(), published + kNoBreakSpace + QStringLiteral("(1)"));
            first = 2;
        } else {
            QCOMPARE(lines.takeFirst(), published);
        }
    }
    QCOMPARE(lines.size(), 1);
    const QString verseLine = lines.first();

    static const QRegularExpression verse(QStringLiteral("\\G([^()]+)\u00A0\\((\\d+)\\)(?: |$)"));
    int expectedNumber = first;
    qsizetype end = 0;
    auto it = verse.globalMatch(verseLine);
    while (it.hasNext()) {
        const auto m = it.next();
        const int number = m.captured(2).toInt();
        const QByteArray ref = QByteArray::number(surah) + ':' + QByteArray::number(number);
        QVERIFY2(number == expectedNumber, ref + " is out of order");
        QVERIFY2(number <= last, ref + " is past the passage");
        const QString expected = publishedVerse(surah, number);
        QVERIFY2(!expected.isEmpty(),
            ref
                + " is missing from the fixture or an amendment no "
                  "longer fits it");
        const QString actual = m.captured(1);
        if (actual != expected) {
            qsizetype at = 0;
            while (at < actual.size() && at < expected.size() && actual.at(at) == expected.at(at))
                ++at;
            QFAIL(qPrintable(
                QStringLiteral("%1 differs at character %2: ours \"%3\", published \"%4\"")
                    .arg(QString::fromLatin1(ref))
                    .arg(at)
                    .arg(actual.mid(qMax<qsizetype>(0, at - 8), 20),
                        expected.mid(qMax<qsizetype>(0, at - 8), 20))));
        }
        ++expectedNumber;
        end = m.capturedEnd();
    }
    QCOMPARE(expectedNumber, last + 1);
    QCOMPARE(end, verseLine.size());
}

// A preferences.json as the version with only the morning and evening left
// it: its own order (a user section first, the evening before the morning),
// a user section of its own named like a new built-in one, favourites in
// three sections and the day's counts. After the update the new sections
// stand after the evening, and nothing the user had moves or changes.
void TestDefaultSections::upgradeKeepsStoredData()
{
    QFile fixture(QStringLiteral(TAZORA_FIXTURES_DIR "/preferences_before_new_sections.json"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray before = fixture.readAll();
    testsupport::TempStore store;
    store.openWith(before);

    const QString user = QStringLiteral("custom_1700000000000000");
    AzkarLibrary library(store.get());
    QStringList types;
    for (const AzkarSection &s : library.sections())
        types << s.type();
    QCOMPARE(types,
        QStringList(
            { user, kEveningType, kAfterPrayerType, kSleepType, kWakingType, kMorningType }));

    const AzkarSection mine = library.sections().first();
    QCOMPARE(mine.title(), QStringLiteral("أذكار النوم"));
    QVERIFY(!mine.isImmutable());
    QCOMPARE(mine.azkarCount(), 2);
    QCOMPARE(mine.azkar().at(1).id(), user + QStringLiteral("#1"));
    QCOMPARE(mine.azkar().at(1).count(), 33);
    const auto builtInSleep = library.sectionByType(kSleepType);
    QVERIFY(builtInSleep.has_value());
    QVERIFY(builtInSleep->isImmutable());

    QCOMPARE(library.favoriteIds(),
        QStringList({ QStringLiteral("أذكار الصباح#3"), user + QStringLiteral("#1"),
            QStringLiteral("المساء#38") }));
    QCOMPARE(library.favorites().size(), 3);

    testsupport::FakeClock clock;
    const QDateTime morning(QDate(2026, 12, 15), QTime(9, 0));
    ProgressStore progress(
        store.get(), [&] { return morning; }, std::make_unique<testsupport::FakeTimer>(&clock));
    QCOMPARE(progress.done(library.sectionByType(kMorningType)->azkar().at(4)), 2);
    QCOMPARE(progress.done(library.sectionByType(kEveningType)->azkar().at(18)), 10);
    QCOMPARE(progress.done(mine.azkar().at(1)), 20);
    QCOMPARE(progress.done(builtInSleep->azkar().at(0)), 0);

    // Loading wrote nothing: the file is as the old version left it.
    progress.flush();
    QCOMPARE(store.fileBytes(), before);
}

QTEST_GUILESS_MAIN(TestDefaultSections)
#include "tst_default_sections.moc"
