// The built-in morning and evening azkar: the shape of the table, the
// opening words and counts of every position, what the two sections share,
// and the Quranic passages letter by letter against a published Quran text.
#include "data/default_sections.h"
#include "models/json.h"
#include "services/azkar_library.h"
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
const QString kBasmala = QStringLiteral("بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ");
const QString kNoNote = QStringLiteral("\n");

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
    void textForm();
    void jsonKeys();
    void quranPassages_data();
    void quranPassages();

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
    QCOMPARE(_sections.size(), 2);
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

    for (const AzkarSection &s : _sections) {
        QVERIFY(!s.isImage());
        QVERIFY(s.enabled());
        QVERIFY(s.isImmutable());
        QCOMPARE(s.azkarCount(), 39);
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
    row(1, 1, true, QStringLiteral("الم (1) ذَٰلِكَ الْكِتَابُ"), none, QStringLiteral("عن أبي هريرة رضي الله عنه"));
    row(2, 1, false, QStringLiteral("اللَّهُ لَا إِلَٰهَ إِلَّا هُوَ"), none, QStringLiteral("عن أبي هريرة رضي الله عنه"));
    row(3, 1, false, QStringLiteral("لِّلَّهِ مَا فِي السَّمَاوَاتِ"), none, QStringLiteral("أبي بن كعب - رضي الله عنه -"));
    row(4, 3, true, QStringLiteral("قُلْ هُوَ اللَّهُ أَحَدٌ"), none, QStringLiteral("عن عبد الله بن خبيب رضي الله عنه"));
    row(5, 3, true, QStringLiteral("قُلْ أَعُوذُ بِرَبِّ الْفَلَقِ"), none, QStringLiteral("عن عبد الله بن خبيب رضي الله عنه"));
    row(6, 3, true, QStringLiteral("قُلْ أَعُوذُ بِرَبِّ النَّاسِ"), none, QStringLiteral("عن عبد الله بن خبيب رضي الله عنه"));
    row(7, 3, false, QStringLiteral("أصبحنا وأصبح الملك لله"), QStringLiteral("أمسينا  وأمسى  الملك لله"), none);
    row(8, 1, false, QStringLiteral("أَصْـبَحْنا وَأَصْـبَحَ المُـلْكُ لله"), QStringLiteral("أمسينا  وَأَمسى  المُـلْكُ لله"), none);
    row(9, 4, false, QStringLiteral("اللّهُـمَّ إِنِّـي أَصْبَـحْتُ أُشْـهِدُك"), QStringLiteral("اللّهُـمَّ إِنِّـي أَمسيتُ أُشْـهِدُك"), none);
    row(10, 1, false, QStringLiteral("اللّهُـمَّ  بِكَ أَصْـبَحْنا وَبِكَ أَمْسَـينا"), QStringLiteral("اللّهُـمَّ  بِكَ أَمْسَـينا وَبِكَ أَصْـبَحْنا"), none);
    row(11, 1, false, QStringLiteral("أَصْبَـحْـنا وَأَصْبَـحَ المُـلكُ للهِ"), QStringLiteral("أَمسينا  وَأَمسى  المُـلكُ للهِ"), none);
    row(12, 3, false, QStringLiteral("أَصْبَـحْـنا عَلَى فِطْرَةِ الإسْلاَمِ"), QStringLiteral("أَمسينا  عَلَى فِطْرَةِ الإسْلاَمِ"), none);
    row(13, 3, false, QStringLiteral("اللهم إني أصبحت منك في نعمة"), QStringLiteral("اللهم إني أمسيتُ منك في نعمة"), none);
    row(14, 3, false, QStringLiteral("اللّهُـمَّ ما أَصْبَـحَ بي"), QStringLiteral("اللّهُـمَّ ما أَمسى  بي"), none);
    row(15, 3, false, QStringLiteral("يَا رَبِّ، لَكَ الْحَمْدُ"), none, none);
    row(16, 3, false, QStringLiteral("رَضيـتُ بِاللهِ رَبَّـاً"), none, none);
    row(17, 7, false, QStringLiteral("حَسْبِـيَ اللّهُ لا إلهَ إلاّ هُوَ"), none, none);
    row(18, 10, false, QStringLiteral("لا إلَه إلَّا اللهُ وحدَه"), none, none);
    row(19, 3, false, QStringLiteral("سُبْحـانَ اللهِ وَبِحَمْـدِهِ عَدَدَ خَلْـقِه"), none, none);
    row(20, 3, false, QStringLiteral("بِسـمِ اللهِ الذي لا يَضُـرُّ"), none, none);
    row(21, 3, false, QStringLiteral("أَعـوذُ بِكَلِمـاتِ اللّهِ التّـامّـاتِ"), none, none);
    row(22, 3, false, QStringLiteral("يَا حَيُّ يَا قَيُّومُ"), none, none);
    row(23, 3, false, QStringLiteral("اللَّهُمَّ إِنَّا نَعُوذُ بِكَ مِنْ أَنْ نُشْرِكَ"), none, none);
    row(24, 3, false, QStringLiteral("اللَّهُمَّ إِنِّي أَعُوذُ بِكَ مِنَ الْهَمِّ"), none, none);
    row(25, 3, false, QStringLiteral("اللّهُـمَّ عافِـني في بَدَنـي"), none, none);
    row(26, 3, false, QStringLiteral("اللّهُـمَّ إِنّـي أَعـوذُ بِكَ مِنَ الْكُـفر"), none, none);
    row(27, 1, false, QStringLiteral("اللّهُـمَّ إِنِّـي أسْـأَلُـكَ العَـفْوَ"), none, none);
    row(28, 3, false, QStringLiteral("اللَّهُمَّ إِنِّي أَعُوذُ بِكَ مِنَ الْبَرَصِ"), none, none);
    row(29, 1, false, QStringLiteral("اللّهُـمَّ عالِـمَ الغَـيْبِ وَالشّـهادَةِ"), none, none);
    row(30, 3, false, QStringLiteral("اللَّهُمَّ إِنِّي أَسْأَلُكَ عِلْمًا نَافِعًا"), none, none);
    row(31, 1, false, QStringLiteral("اللَّهُمَّ أَنْتَ رَبِّي لا إِلَهَ"), none, none);
    row(32, 3, false, QStringLiteral("اللّهُـمَّ أَنْتَ رَبِّـي لا إلهَ"), none, none);
    row(33, 3, false, QStringLiteral("أسْتَغْفِرُ اللهَ العَظِيمَ"), none, none);
    row(34, 3, false, QStringLiteral("سبحانك اللهم وبحمدك"), none, none);
    row(35, 10, false, QStringLiteral("اللَّهُمَّ صَلِّ وَسَلِّمْ وَبَارِكْ"), none, none);
    row(36, 1, false, QStringLiteral("اللهم صل على سيدنا محمد عبدك"), none, none);
    row(37, 1, false, QStringLiteral("قُلِ اللَّهُمَّ مَالِكَ الْمُلْكِ"), none, none);
    row(38, 1, false, QStringLiteral("وصل اللهم على سيدنا  محمد"), none, none);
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
            QVERIFY2(basmalaLine == kBasmala || basmalaLine == kBasmala + QStringLiteral(" (1)"),
                qPrintable(type + QStringLiteral(": ") + basmalaLine));
            reading = reading.mid(basmalaLine.size() + 1);
        }
        QVERIFY2(reading.startsWith(opening),
            qPrintable(type + QStringLiteral(": ") + reading.left(opening.size() + 10)));
        // Doubled spaces belong to the opening words the table gives, and
        // nowhere else.
        QVERIFY2(!reading.mid(opening.size()).contains(QStringLiteral("  ")), qPrintable(type));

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

void TestDefaultSections::textForm()
{
    // Arabic, digits for the verse numbers, and the few punctuation marks the
    // texts and notes use; a stray control character or a mark from another
    // block would show as a box or break the search folding. Commas are the
    // Arabic one.
    static const QRegularExpression allowed(
        QStringLiteral("^[\\x{0600}-\\x{06FF} \\n0-9().:«»-]*$"));
    // Slips of vowelling that no reader would accept: a space before a
    // comma, two vowels on one letter (a tatweel only stretches the letter
    // before it), and a sukun before the alef of the article, which takes a
    // helping vowel instead ("مِنَ الْ", not "مِنْ الْ").
    static const QRegularExpression spaceBeforeComma(QStringLiteral(" \u060C"));
    static const QRegularExpression twoVowels(
        QStringLiteral("[\\x{064B}-\\x{0650}\\x{0652}][\\x{0640}\\x{0651}]*[\\x{064B}-\\x{0650}\\x{0652}]"));
    static const QRegularExpression sukunBeforeArticle(QStringLiteral("\u0652 +\u0627\u0644"));
    for (const AzkarSection &s : _sections) {
        for (const Zikr &zikr : s.azkar()) {
            for (const QString &part : { zikr.text(), zikr.info() }) {
                const QByteArray id = zikr.id().toUtf8();
                QVERIFY2(part.endsWith(QLatin1Char('\n')), id);
                QVERIFY2(!part.startsWith(QLatin1Char(' ')), id);
                QVERIFY2(part == kNoNote || !part.contains(QStringLiteral("\n\n")), id);
                QVERIFY2(!part.contains(QStringLiteral(" \n")), id);
                QVERIFY2(!part.contains(QStringLiteral("\n ")), id);
                QVERIFY2(allowed.match(part).hasMatch(), id);
                QVERIFY2(!spaceBeforeComma.match(part).hasMatch(), id);
                QVERIFY2(!twoVowels.match(part).hasMatch(), id);
                QVERIFY2(!sukunBeforeArticle.match(part).hasMatch(), id);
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
    QCOMPARE(table->size(), std::size_t(2));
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
    const Passage passages[] = {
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
        for (const Passage &p : passages) {
            QTest::addRow("%s %s", type == kMorningType ? "morning" : "evening", p.name)
                << type << p.position << p.surah << p.first << p.last << p.basmala;
        }
    }
}

// Layout of a passage: an optional basmala line, then one line with the
// verses separated by single spaces, each followed by " (n)".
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
            QCOMPARE(lines.takeFirst(), published + QStringLiteral(" (1)"));
            first = 2;
        } else {
            QCOMPARE(lines.takeFirst(), published);
        }
    }
    QCOMPARE(lines.size(), 1);
    const QString verseLine = lines.first();

    static const QRegularExpression verse(QStringLiteral("\\G([^()]+) \\((\\d+)\\)(?: |$)"));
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

QTEST_GUILESS_MAIN(TestDefaultSections)
#include "tst_default_sections.moc"
