#include "core/arabic_text.h"
#include "core/labels.h"
#include "data/default_sections.h"
#include "models/azkar_section.h"
#include "platform/platform.h"
#include "platform/recording_platform.h"
#include "screens/shared/pdf_export.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/pdf_exporter.h"
#include "test_support.h"

#include <QDir>
#include <QJSEngine>
#include <QLibraryInfo>
#include <QPointF>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <algorithm>
#include <optional>

// Documents are built for real and read back with poppler's tools, the way
// a reader's PDF viewer sees them: page count and title, embedded fonts,
// and the text layer (what copy and search give).
class TestPdfExporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fileNameIsSafe_data();
    void fileNameIsSafe();
    void zikrBlock_data();
    void zikrBlock();
    void readingSizeScalesTheText_data();
    void readingSizeScalesTheText();

    void onePageDocument();
    void documentFontsAreAmiriEmbeddedAndSubset();
    void blankNotePrintsNothing();
    void morningSectionKeepsEveryZikrInOrder();
    void longSectionFlowsOverPages();
    void linesStayInsideTheMarginsApart_data();
    void linesStayInsideTheMarginsApart();
    void emptySectionIsOnePage();
    void fontsThatCannotBeReadEndTheExport_data();
    void fontsThatCannotBeReadEndTheExport();
    void buildsOnSeveralThreadsAtOnce();
    void moduleThatCannotBeUsedEndsTheExport_data();
    void moduleThatCannotBeUsedEndsTheExport();

    void shareHandsTheFileToTheSheet();
    void shareFailureReachesTheCaller();
    void qmlEntryBuildsOffTheUiThreadAndShares();

private:
    static QByteArray buildWith(
        const AzkarSection &section, const QString &regular, const QString &bold)
    {
        return PdfExporter::_build(section, regular, bold);
    }
};

namespace {

AzkarSection section(const QString &title, const QList<Zikr> &azkar)
{
    return AzkarSection(title, QStringLiteral("custom_1"), SectionIconType::Icon,
        AzkarSection::kDefaultIcon, std::nullopt, AzkarSection::kDefaultIconColor,
        AzkarSection::kDefaultColor, AzkarSection::kDefaultTextColor, true, false, azkar);
}

AzkarSection morningSection()
{
    return AzkarSection::fromMap(defaultAzkarSections().at(0));
}

// A PDF on disk for the tools, gone with this object.
class PdfFile
{
public:
    explicit PdfFile(const QByteArray &bytes)
    {
        QFile f(path());
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path()));
    }
    [[nodiscard]] QString path() const { return _dir.filePath(QStringLiteral("doc.pdf")); }

private:
    QTemporaryDir _dir;
};

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString infoField(const PdfFile &pdf, const QString &field)
{
    const QString info = run(QStringLiteral("pdfinfo"), { pdf.path() });
    const QRegularExpression line(
        QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

int pageCount(const PdfFile &pdf)
{
    return infoField(pdf, QStringLiteral("Pages")).toInt();
}

// The text layer of one page (0: all pages).
QString textOf(const PdfFile &pdf, int page = 0)
{
    QStringList args { QStringLiteral("-enc"), QStringLiteral("UTF-8") };
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    return run(QStringLiteral("pdftotext"), args << pdf.path() << QStringLiteral("-"));
}

// Text as compared: compatibility forms folded (NFKC), vowel marks and
// tatweel dropped (extraction may move marks about), anything but letters
// and digits a single space.
QString fold(const QString &text)
{
    const QString folded = ArabicText::normalize(text.normalized(QString::NormalizationForm_KC));
    QString out;
    out.reserve(folded.size());
    for (const QChar c : folded) {
        const bool keep = c.isLetterOrNumber();
        if (keep)
            out += c;
        else if (!out.isEmpty() && out.back() != u' ')
            out += u' ';
    }
    return out.trimmed();
}

// The extracted text as searched: folded, and without white space at all.
// poppler starts a new word wherever a gap between two glyphs passes its
// threshold, which happens inside Arabic words after a letter that does not
// join to the left (ر و د ا) where the font kerns; what matters is that
// the letters come out whole and in reading order.
QString searchable(const QString &pdfText)
{
    return fold(pdfText).remove(u' ');
}

// Whether the words of text are in hay (searchable), in order, starting at
// *from; *from moves past the last one. *missing names the first word not
// found.
bool wordsInOrder(const QString &hay, const QString &text, qsizetype *from, QString *missing)
{
    const QStringList words = fold(text).split(u' ', Qt::SkipEmptyParts);
    for (const QString &w : words) {
        const qsizetype at = hay.indexOf(w, *from);
        if (at < 0) {
            *missing = w;
            return false;
        }
        *from = at + w.size();
    }
    return true;
}

int occurrences(const QString &hay, const QString &needle)
{
    return int(hay.count(needle));
}

// Deterministic vowelled filler: n words from a small vocabulary.
QString words(int n, int seed)
{
    static const QStringList kWords {
        QStringLiteral("سُبْحَانَ"),
        QStringLiteral("اللَّهِ"),
        QStringLiteral("وَبِحَمْدِهِ"),
        QStringLiteral("الْعَظِيمِ"),
        QStringLiteral("أَسْتَغْفِرُ"),
        QStringLiteral("رَبِّي"),
        QStringLiteral("وَأَتُوبُ"),
        QStringLiteral("إِلَيْهِ"),
        QStringLiteral("الرَّحْمَٰنِ"),
        QStringLiteral("الرَّحِيمِ"),
        QStringLiteral("مَالِكِ"),
        QStringLiteral("يَوْمِ"),
        QStringLiteral("الدِّينِ"),
        QStringLiteral("نَعْبُدُ"),
        QStringLiteral("نَسْتَعِينُ"),
        QStringLiteral("الصِّرَاطَ"),
        QStringLiteral("الْمُسْتَقِيمَ"),
        QStringLiteral("قُلْ"),
        QStringLiteral("أَعُوذُ"),
        QStringLiteral("بِرَبِّ"),
        QStringLiteral("الْفَلَقِ"),
    };
    QStringList out;
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (int i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        out << kWords[int((x >> 16) % quint32(kWords.size()))];
    }
    return out.join(u' ');
}

// A line of the text layer as poppler places it, in points from the top
// left of its page (poppler's own words split inside Arabic words, and
// kerning makes those pieces overlap, so lines are what is compared).
struct LineBox
{
    int page;
    QRectF box;
};

QList<LineBox> lineBoxes(const PdfFile &pdf)
{
    const QString xml = run(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox-layout"), pdf.path(), QStringLiteral("-") });
    static const QRegularExpression item(
        QStringLiteral("<page |<line xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">"));
    QList<LineBox> out;
    int page = 0;
    for (auto it = item.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        out.append({ page, QRectF(topLeft, bottomRight) });
    }
    return out;
}

} // namespace

void TestPdfExporter::initTestCase()
{
    for (const char *tool : { "pdfinfo", "pdffonts", "pdftotext" })
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
            "poppler-utils is needed to read the documents back");
    // The PDF module of this build; the program finds it beside itself.
    if (qEnvironmentVariableIsEmpty("TAZORA_PDF_MODULE"))
        qputenv("TAZORA_PDF_MODULE", TAZORA_PDF_MODULE_FILE);
}

void TestPdfExporter::fileNameIsSafe_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("plain") << QStringLiteral("أذكار الصباح") << QStringLiteral("أذكار الصباح.pdf");
    QTest::newRow("slash between words")
        << QStringLiteral("أذكار/المساء") << QStringLiteral("أذكار_المساء.pdf");
    QTest::newRow("every reserved character")
        << QStringLiteral("a\\b/c:d*e?f\"g<h>i|j") << QStringLiteral("a_b_c_d_e_f_g_h_i_j.pdf");
    QTest::newRow("control characters and a bidi override") << QStringLiteral(
        "ذكر\nجديد\t\u202Efdp.exe\x7f\x01") << QStringLiteral("ذكر جديد _fdp.exe__.pdf");
    QTest::newRow("dot-dot is no way up")
        << QStringLiteral("../../etc/passwd") << QStringLiteral("_.._etc_passwd.pdf");
    QTest::newRow("no hidden file") << QStringLiteral(" .hidden") << QStringLiteral("hidden.pdf");
    QTest::newRow("only dots") << QStringLiteral("..") << QStringLiteral("أذكار.pdf");
    QTest::newRow("empty") << QString() << QStringLiteral("أذكار.pdf");
    QTest::newRow("only blanks") << QStringLiteral(" \t ") << QStringLiteral("أذكار.pdf");
    QTest::newRow("device name") << QStringLiteral("con") << QStringLiteral("_con.pdf");
    QTest::newRow("device name with a dot")
        << QStringLiteral("LPT1.txt") << QStringLiteral("_LPT1.txt.pdf");
    QTest::newRow("device name is only the whole name")
        << QStringLiteral("Console") << QStringLiteral("Console.pdf");
    // 100 letters of two UTF-8 bytes: cut to 75 letters (150 bytes).
    QTest::newRow("long Arabic title")
        << QString(100, QChar(u'ذ')) << QString(75, QChar(u'ذ')) + QStringLiteral(".pdf");
    // 4-byte characters are never split.
    QTest::newRow("long title of emoji")
        << QString::fromUtf8("\xF0\x9F\x8C\x99").repeated(60)
        << QString::fromUtf8("\xF0\x9F\x8C\x99").repeated(37) + QStringLiteral(".pdf");
}

void TestPdfExporter::fileNameIsSafe()
{
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    QCOMPARE(PdfExporter::fileNameFor(title), fileName);
}

void TestPdfExporter::zikrBlock_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("repetition"); // "" for no label
    QTest::addColumn<QString>("note"); // "" for no note paragraph

    QTest::newRow("count 1, no note") << 1 << QString() << QString() << QString();
    QTest::newRow("count 0 reads as once") << 0 << QString() << QString() << QString();
    QTest::newRow("count 3") << 3 << QString() << QStringLiteral("التكرار: 3 مرات") << QString();
    QTest::newRow("count 100") << 100 << QString() << QStringLiteral("التكرار: 100 مرة")
                               << QString();
    QTest::newRow("note of blanks") << 1 << QStringLiteral("  \n\t ") << QString() << QString();
    QTest::newRow("note trimmed") << 1 << QStringLiteral("  رواه مسلم\n") << QString()
                                  << QStringLiteral("رواه مسلم");
    QTest::newRow("labelled link keeps its label")
        << 1 << QStringLiteral("رواه [البخاري](https://sunnah.com/bukhari:1) وغيره") << QString()
        << QStringLiteral("رواه البخاري وغيره");
    QTest::newRow("label over two lines, two links")
        << 1 << QStringLiteral("[أ\nب](http://a.org) و[ج](https://b.org/x)") << QString()
        << QStringLiteral("أ\nب وج");
    QTest::newRow("bare links stay")
        << 1 << QStringLiteral("انظر www.example.org و https://a.org/x.") << QString()
        << QStringLiteral("انظر www.example.org و https://a.org/x.");
    QTest::newRow("not a web address stays as written")
        << 1 << QStringLiteral("[بريد](mailto:a@b.org)") << QString()
        << QStringLiteral("[بريد](mailto:a@b.org)");
    QTest::newRow("upper-case scheme is not reduced")
        << 1 << QStringLiteral("[م](HTTPS://a.org)") << QString()
        << QStringLiteral("[م](HTTPS://a.org)");
}

void TestPdfExporter::zikrBlock()
{
    QFETCH(int, count);
    QFETCH(QString, info);
    QFETCH(QString, repetition);
    QFETCH(QString, note);

    const PdfFont bold { QStringLiteral("Bold Face") };
    const QList<PdfElement> block
        = PdfExporter::_zikrBlock(7, QStringLiteral("  سبحان الله\n"), count, info, bold);
    using K = PdfElement::Kind;

    QVERIFY(block.size() >= 4);
    const PdfElement &row = block[0];
    QCOMPARE(row.kind, K::Row);
    QCOMPARE(row.text.text, QStringLiteral("7."));
    QCOMPARE(row.text.font, bold);
    QCOMPARE(row.text.size, 12.0);
    QCOMPARE(row.text.color, PdfExporter::kAccent);
    QCOMPARE(row.end.has_value(), !repetition.isEmpty());
    if (row.end) {
        QCOMPARE(row.end->text, repetition);
        QCOMPARE(row.end->font, bold);
        QCOMPARE(row.end->size, 11.0);
        QCOMPARE(row.end->color, PdfExporter::kAccent);
    }

    QCOMPARE(block[1].kind, K::Space);
    QCOMPARE(block[1].height, 4.0);

    const PdfElement &body = block[2];
    QCOMPARE(body.kind, K::Paragraph);
    QCOMPARE(body.text.text, QStringLiteral("سبحان الله"));
    QCOMPARE(body.text.font, PdfFont {});
    QCOMPARE(body.text.size, 16.0);
    QCOMPARE(body.text.color, PdfExporter::kInk);
    QVERIFY(body.text.justify);
    QCOMPARE(body.text.lineSpacing, 6.0);
    QCOMPARE(body.spaceBefore, 0.0);

    QCOMPARE(block.size(), note.isEmpty() ? 4 : 5);
    if (!note.isEmpty()) {
        const PdfElement &n = block[3];
        QCOMPARE(n.kind, K::Paragraph);
        QCOMPARE(n.text.text, note);
        QCOMPARE(n.text.size, 11.0);
        QCOMPARE(n.text.color, PdfExporter::kMuted);
        QVERIFY(n.text.justify);
        QCOMPARE(n.text.lineSpacing, 3.0);
        QCOMPARE(n.spaceBefore, 6.0);
    }

    // The rule follows every zikr, note or not.
    const PdfElement &rule = block.last();
    QCOMPARE(rule.kind, K::Rule);
    QCOMPARE(rule.height, 24.0);
    QCOMPARE(rule.color, PdfExporter::kRule);
}

void TestPdfExporter::readingSizeScalesTheText_data()
{
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<double>("scale");

    QTest::newRow("default reading size") << AppSettings::kDefaultFontSize << 1.0;
    QTest::newRow("largest, 2.5 times") << AppSettings::kMaxFontSize << 2.5;
    QTest::newRow("smallest") << AppSettings::kMinFontSize
                              << AppSettings::kMinFontSize / AppSettings::kDefaultFontSize;
    QTest::newRow("above the largest reads as 1") << AppSettings::kMaxFontSize + 1 << 1.0;
    QTest::newRow("zero reads as 1") << 0.0 << 1.0;
    QTest::newRow("not a number reads as 1") << qQNaN() << 1.0;
}

void TestPdfExporter::readingSizeScalesTheText()
{
    QFETCH(double, fontSize);
    QFETCH(double, scale);

    QCOMPARE(PdfExporter::textScaleFor(fontSize), scale);
    // The zikr text and its note grow with their line spacing; the number
    // row and the rule stay as they are.
    const QList<PdfElement> block = PdfExporter::_zikrBlock(
        2, QStringLiteral("سبحان الله"), 3, QStringLiteral("رواه مسلم"), PdfFont {}, scale);
    QCOMPARE(block.size(), 5);
    QCOMPARE(block[0].text.size, 12.0);
    QCOMPARE(block[0].end->size, 11.0);
    QCOMPARE(block[2].text.size, 16 * scale);
    QCOMPARE(block[2].text.lineSpacing, 6 * scale);
    QCOMPARE(block[3].text.size, 11 * scale);
    QCOMPARE(block[3].text.lineSpacing, 3 * scale);
    QCOMPARE(block[4].height, 24.0);
}

void TestPdfExporter::onePageDocument()
{
    const QString title = QStringLiteral("أذكار/النوم");
    const AzkarSection s = section(title,
        { Zikr(QStringLiteral("z#1"), QStringLiteral("  بِاسْمِكَ اللَّهُمَّ أَمُوتُ وَأَحْيَا\n"), 1,
              QStringLiteral("رواه [البخاري](https://sunnah.com/bukhari:6324)")),
            Zikr(QStringLiteral("z#2"), QStringLiteral("سُبْحَانَ اللَّهِ"), 3, QString()) });
    const PdfFile pdf(PdfExporter::build(s));

    QCOMPARE(pageCount(pdf), 1);
    QCOMPARE(infoField(pdf, QStringLiteral("Title")), title);
    QCOMPARE(
        infoField(pdf, QStringLiteral("Page size")), QStringLiteral("595.28 x 841.89 pts (A4)"));

    const QString raw = textOf(pdf);
    const QString text = searchable(raw);
    qsizetype at = 0;
    QString missing;
    QVERIFY2(wordsInOrder(text, title, &at, &missing), qPrintable(missing));
    QVERIFY2(wordsInOrder(text, Labels::azkarCount(2), &at, &missing), qPrintable(missing));
    QVERIFY2(wordsInOrder(text, s.azkar()[0].text(), &at, &missing), qPrintable(missing));
    QVERIFY2(
        wordsInOrder(text, QStringLiteral("رواه البخاري"), &at, &missing), qPrintable(missing));
    QVERIFY2(wordsInOrder(text, s.azkar()[1].text(), &at, &missing), qPrintable(missing));
    QVERIFY2(
        wordsInOrder(text, QStringLiteral("تطبيق تازورا"), &at, &missing), qPrintable(missing));

    // The address of the labelled link is dropped, its brackets too.
    QVERIFY2(!raw.contains(QStringLiteral("sunnah")) && !raw.contains(u'['), qPrintable(raw));
    // The repetition label only for the zikr said three times; the line is
    // copied whole, digit and all.
    QCOMPARE(occurrences(text, searchable(QStringLiteral("التكرار"))), 1);
    QVERIFY2(text.contains(searchable(QStringLiteral("التكرار: 3 مرات"))), qPrintable(raw));
    QVERIFY2(raw.contains(QStringLiteral("1 / 1")), qPrintable(raw));
    // Page 1 has no header: the title is there once, in the title block.
    QCOMPARE(occurrences(text, searchable(title)), 1);
}

void TestPdfExporter::documentFontsAreAmiriEmbeddedAndSubset()
{
    const PdfFile pdf(PdfExporter::build(morningSection()));
    const QStringList lines = run(QStringLiteral("pdffonts"), { pdf.path() })
                                  .split(u'\n', Qt::SkipEmptyParts)
                                  .mid(2); // the header and its underline
    QStringList names;
    for (const QString &line : lines) {
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        QVERIFY2(f.size() >= 7, qPrintable(line));
        // name … emb sub uni object-number generation
        const QString &emb = f[f.size() - 5];
        const QString &sub = f[f.size() - 4];
        const QString &uni = f[f.size() - 3];
        QVERIFY2(emb == u"yes" && sub == u"yes" && uni == u"yes", qPrintable(line));
        // A subset's name has a six-letter tag in front.
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")).match(f[0]).hasMatch(),
            qPrintable(line));
        names << f[0].mid(7);
    }
    names.removeDuplicates();
    names.sort();
    // Nothing but the two Amiri faces: no system font stood in anywhere.
    QCOMPARE(names.size(), 2);
    QVERIFY2(
        names[0].contains(QStringLiteral("Amiri")) && names[1].contains(QStringLiteral("Amiri")),
        qPrintable(names.join(u',')));
    QVERIFY2(names.filter(QStringLiteral("Bold")).size() == 1, qPrintable(names.join(u',')));
}

void TestPdfExporter::blankNotePrintsNothing()
{
    // The layout with a note of blanks is the layout with no note at all.
    auto layoutWith = [](const QString &info) {
        const PdfFile pdf(PdfExporter::build(section(QStringLiteral("قسم"),
            { Zikr(QStringLiteral("z#1"), QStringLiteral("سُبْحَانَ اللَّهِ"), 1, info),
                Zikr(QStringLiteral("z#2"), QStringLiteral("الْحَمْدُ لِلَّهِ"), 1, QString()) })));
        return run(QStringLiteral("pdftotext"),
            { QStringLiteral("-bbox"), pdf.path(), QStringLiteral("-") })
            .section(QStringLiteral("<doc>"), 1); // past the metadata
    };
    const QString none = layoutWith(QString());
    QVERIFY(none.contains(QStringLiteral("<word")));
    QCOMPARE(layoutWith(QStringLiteral(" \n\t  ")), none);
    QVERIFY(layoutWith(QStringLiteral("رواه مسلم")) != none);
}

void TestPdfExporter::morningSectionKeepsEveryZikrInOrder()
{
    const AzkarSection morning = morningSection();
    QVERIFY(morning.azkarCount() > 30);
    const PdfFile pdf(PdfExporter::build(morning));
    const int pages = pageCount(pdf);
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
    QCOMPARE(infoField(pdf, QStringLiteral("Title")), morning.title());

    const QString text = searchable(textOf(pdf));
    qsizetype at = 0;
    QString missing;
    QVERIFY(wordsInOrder(text, Labels::azkarCount(morning.azkarCount()), &at, &missing));
    for (const Zikr &z : morning.azkar()) {
        QVERIFY2(wordsInOrder(text, z.text(), &at, &missing),
            qPrintable(z.id() + QStringLiteral(": ") + missing));
        if (z.count() > 1)
            QVERIFY2(
                text.contains(searchable(QStringLiteral("التكرار: ") + Labels::times(z.count()))),
                qPrintable(z.id()));
    }
}

void TestPdfExporter::longSectionFlowsOverPages()
{
    const QString title = QStringLiteral("قسم طويل");
    QList<Zikr> azkar;
    for (int i = 0; i < 12; ++i)
        azkar << Zikr(QStringLiteral("z#%1").arg(i), words(90, i), 3, words(20, 100 + i));
    // Longer than a whole page: it has to break between its lines.
    const QString huge = words(900, 7);
    azkar << Zikr(QStringLiteral("z#huge"), huge, 1, QString());
    const PdfFile pdf(PdfExporter::build(section(title, azkar)));

    const int pages = pageCount(pdf);
    QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));

    const QString foldedTitle = searchable(title);
    QCOMPARE(occurrences(searchable(textOf(pdf, 1)), foldedTitle), 1);
    for (int p = 1; p <= pages; ++p) {
        const QString raw = textOf(pdf, p);
        const QString page = searchable(raw);
        QVERIFY2(raw.contains(QStringLiteral("%1 / %2").arg(p).arg(pages)), qPrintable(raw));
        QVERIFY2(page.contains(searchable(QStringLiteral("تطبيق تازورا"))), qPrintable(raw));
        // From page 2 on, the title heads the page.
        if (p > 1)
            QVERIFY2(page.startsWith(foldedTitle), qPrintable(raw.left(200)));
    }

    // Everything is there once, in order, the long paragraph in full.
    const QString text = searchable(textOf(pdf));
    qsizetype at = 0;
    QString missing;
    for (const Zikr &z : azkar) {
        QVERIFY2(wordsInOrder(text, z.text(), &at, &missing),
            qPrintable(z.id() + QStringLiteral(": ") + missing));
        if (!z.info().isEmpty())
            QVERIFY2(wordsInOrder(text, z.info(), &at, &missing), qPrintable(missing));
    }
    // Its start and end lie on different pages.
    const QStringList hugeWords = fold(huge).split(u' ');
    const QString firstRun = hugeWords.mid(0, 6).join(QString());
    const QString lastRun = hugeWords.mid(hugeWords.size() - 6).join(QString());
    int firstPage = 0;
    int lastPage = 0;
    for (int p = 1; p <= pages; ++p) {
        const QString page = searchable(textOf(pdf, p));
        if (!firstPage && page.contains(firstRun))
            firstPage = p;
        if (page.contains(lastRun))
            lastPage = p;
    }
    QVERIFY(firstPage > 0);
    QVERIFY2(
        lastPage > firstPage, qPrintable(QStringLiteral("%1 %2").arg(firstPage).arg(lastPage)));
}

// Every line of the text layer lies within the page's margins and clear
// of every other line, at the default reading size and at the largest one,
// where a line of the morning section holds only a few words.
void TestPdfExporter::linesStayInsideTheMarginsApart_data()
{
    QTest::addColumn<double>("fontSize");

    QTest::newRow("default") << AppSettings::kDefaultFontSize;
    QTest::newRow("largest") << AppSettings::kMaxFontSize;
}

void TestPdfExporter::linesStayInsideTheMarginsApart()
{
    QFETCH(double, fontSize);
    const double scale = PdfExporter::textScaleFor(fontSize);
    const PdfFile pdf(PdfExporter::build(morningSection(), scale));
    const QList<LineBox> lines = lineBoxes(pdf);
    QVERIFY(lines.size() > 100);
    QCOMPARE(lines.last().page, pageCount(pdf));

    // A quarter of a point for rounding in poppler's figures.
    constexpr double kSlack = 0.25;
    const auto where = [](const LineBox &l) {
        return QStringLiteral("page %1, line at %2,%3 to %4,%5")
            .arg(l.page)
            .arg(l.box.left())
            .arg(l.box.top())
            .arg(l.box.right())
            .arg(l.box.bottom());
    };
    for (const LineBox &l : lines) {
        QVERIFY2(l.box.left() >= PdfPage::kMarginLeft - kSlack
                && l.box.right() <= PdfPage::kWidth - PdfPage::kMarginRight + kSlack
                && l.box.top() >= PdfPage::kMarginTop - kSlack
                && l.box.bottom() <= PdfPage::kHeight - PdfPage::kMarginBottom + kSlack,
            qPrintable(where(l)));
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (qsizetype j = i + 1; j < lines.size() && lines[j].page == lines[i].page; ++j) {
            const QRectF both = lines[i].box.intersected(lines[j].box);
            QVERIFY2(both.width() <= kSlack || both.height() <= kSlack,
                qPrintable(where(lines[i]) + QStringLiteral(" overlaps ") + where(lines[j])));
        }
    }

    // The text is set at the size asked for: most lines are zikr text,
    // whose boxes are at least as tall as its size.
    QList<double> heights;
    for (const LineBox &l : lines)
        heights << l.box.height();
    std::sort(heights.begin(), heights.end());
    const double median = heights[heights.size() / 2];
    QVERIFY2(median >= 16 * scale && median < 2 * 16 * scale, qPrintable(QString::number(median)));
}

void TestPdfExporter::emptySectionIsOnePage()
{
    const PdfFile pdf(PdfExporter::build(section(QStringLiteral("قسم فارغ"), {})));
    QCOMPARE(pageCount(pdf), 1);
    // Title, count line and footer, nothing else.
    const QString raw = textOf(pdf);
    const QString text = searchable(raw);
    QVERIFY2(raw.contains(QStringLiteral("1 / 1")), qPrintable(raw));
    const QStringList parts { searchable(QStringLiteral("قسم فارغ")),
        searchable(QStringLiteral("لا توجد أذكار")), searchable(QStringLiteral("تطبيق تازورا")),
        QStringLiteral("11") }; // the footer "1 / 1", folded
    qsizetype total = 0;
    for (const QString &part : parts) {
        QVERIFY2(text.contains(part), qPrintable(part + u'\n' + raw));
        total += part.size();
    }
    QCOMPARE(text.size(), total);
}

void TestPdfExporter::fontsThatCannotBeReadEndTheExport_data()
{
    QTest::addColumn<QString>("regular");
    QTest::addColumn<QString>("bold");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing regular")
        << QStringLiteral(":/assets/fonts/missing.ttf") << PdfExporter::kBoldFont
        << QStringLiteral("cannot read font :/assets/fonts/missing.ttf");
    QTest::newRow("bold is no font")
        << PdfExporter::kRegularFont << QStringLiteral(":/assets/fonts/OFL-1.1.txt")
        << QStringLiteral("font :/assets/fonts/OFL-1.1.txt is not a TrueType font");
    QTest::newRow("bold is empty")
        << PdfExporter::kRegularFont << QStringLiteral("EMPTY") << QStringLiteral("is empty");
}

void TestPdfExporter::fontsThatCannotBeReadEndTheExport()
{
    QFETCH(QString, regular);
    QFETCH(QString, bold);
    QFETCH(QString, message);

    QTemporaryDir dir;
    if (bold == u"EMPTY") {
        bold = dir.filePath(QStringLiteral("empty.ttf"));
        QFile f(bold);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    try {
        const QByteArray pdf = buildWith(section(QStringLiteral("قسم"), {}), regular, bold);
        QFAIL("built a document without its fonts");
    } catch (const PdfExportError &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
    }
}

void TestPdfExporter::buildsOnSeveralThreadsAtOnce()
{
    const AzkarSection morning = morningSection();
    QList<QFuture<QByteArray>> builds;
    for (int i = 0; i < 3; ++i)
        builds << QtConcurrent::run([morning] { return PdfExporter::build(morning); });
    const QString expected = textOf(PdfFile(PdfExporter::build(morning)));
    QVERIFY(!expected.isEmpty());
    for (QFuture<QByteArray> &f : builds)
        QCOMPARE(textOf(PdfFile(f.result())), expected);
}

void TestPdfExporter::moduleThatCannotBeUsedEndsTheExport_data()
{
    QTest::addColumn<QString>("module"); // what TAZORA_PDF_MODULE names
    QTest::addColumn<QString>("message");

    // Unset, the module is looked for beside the test program and in the
    // installed place relative to it, where no build puts one.
    QTest::newRow("not installed") << QString() << QStringLiteral("is not installed (looked for ");
    QTest::newRow("named file missing")
        << QStringLiteral("MISSING") << QStringLiteral("is not installed (looked for ");
    QTest::newRow("not a library")
        << QStringLiteral("TEXT") << QStringLiteral("cannot load the PDF module ");
    // A real library without the entry point, as an older module would be.
    QTest::newRow("another library")
        << QStringLiteral("QTCORE") << QStringLiteral("is not the PDF module of this build");
}

void TestPdfExporter::moduleThatCannotBeUsedEndsTheExport()
{
    QFETCH(QString, module);
    QFETCH(QString, message);

    const QByteArray kept = qgetenv("TAZORA_PDF_MODULE");
    const auto restore = qScopeGuard([&kept] { qputenv("TAZORA_PDF_MODULE", kept); });
    QTemporaryDir dir;
    QString file;
    if (module == u"MISSING") {
        file = dir.filePath(PdfModule::fileName());
    } else if (module == u"TEXT") {
        file = dir.filePath(PdfModule::fileName());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not a library\n") > 0);
    } else if (module == u"QTCORE") {
#ifdef Q_OS_WIN
        file = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/Qt6Core.dll");
#else
        file = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
#endif
        QVERIFY2(QFile::exists(file), qPrintable(file));
    }
    if (file.isEmpty())
        qunsetenv("TAZORA_PDF_MODULE");
    else
        qputenv("TAZORA_PDF_MODULE", QFile::encodeName(file));

    // The build says what is wrong and where.
    QString error;
    try {
        const QByteArray pdf = PdfExporter::build(morningSection());
        QFAIL("built a document without the module");
    } catch (const PdfExportError &e) {
        error = QString::fromUtf8(e.what());
    }
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(
                 file.isEmpty() ? QStringLiteral("/") + PdfModule::fileName() : file)),
        qPrintable(error));

    // The screens' entry reports it as a failure, the sheet gets nothing.
    testsupport::TempStore store;
    AzkarLibrary library(store.get());
    RecordingPlatform platform;
    PdfExport exporter;
    exporter.setLibrary(&library);
    QStringList outcomes;
    exporter.share(QStringLiteral("أذكار الصباح"),
        std::function<void(const QString &)>([&outcomes](const QString &e) { outcomes << e; }));
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 1, 60000);
    QCOMPARE(outcomes.first(), error);
    QVERIFY(platform.shareSheet.files.isEmpty());
    QVERIFY(!exporter.busy());
}

void TestPdfExporter::shareHandsTheFileToTheSheet()
{
    RecordingShareSheet sheet;
    sheet.answer = ShareSheet::Result::NotDone; // dismissed: not an error
    QStringList outcomes;
    const AzkarSection s = section(QStringLiteral("أذكار/المساء"),
        { Zikr(QStringLiteral("z#1"), QStringLiteral("سبحان الله"), 1, QString()) });
    PdfExporter::share(s, &sheet, [&](const QString &error) { outcomes << error; });

    QCOMPARE(outcomes, QStringList { QString() });
    QCOMPARE(sheet.files.size(), 1);
    const RecordingShareSheet::FileShare &file = sheet.files.first();
    QCOMPARE(file.mimeType, QStringLiteral("application/pdf"));
    QCOMPARE(file.fileName, QStringLiteral("أذكار_المساء.pdf"));
    QCOMPARE(file.text, QStringLiteral("أذكار/المساء — من تطبيق تازورا"));
    const PdfFile pdf(file.bytes);
    QCOMPARE(pageCount(pdf), 1);
    QCOMPARE(infoField(pdf, QStringLiteral("Title")), QStringLiteral("أذكار/المساء"));
}

void TestPdfExporter::shareFailureReachesTheCaller()
{
    RecordingShareSheet sheet;
    sheet.fileFailure = QStringLiteral("disk full");
    QStringList outcomes;
    PdfExporter::share(section(QStringLiteral("قسم"), {}), &sheet,
        [&](const QString &error) { outcomes << error; });
    QCOMPARE(outcomes, QStringList { QStringLiteral("disk full") });
    QVERIFY(sheet.files.isEmpty());

    outcomes.clear();
    PdfExporter::handOver(QByteArray("%PDF-"), QStringLiteral("قسم"), nullptr,
        [&](const QString &error) { outcomes << error; });
    QCOMPARE(outcomes.size(), 1);
    QVERIFY(!outcomes.first().isEmpty());
}

void TestPdfExporter::qmlEntryBuildsOffTheUiThreadAndShares()
{
    testsupport::TempStore store;
    AzkarLibrary library(store.get());
    RecordingPlatform platform;
    PdfExport exporter;
    exporter.setLibrary(&library);

    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("outcomes"), engine.newArray());
    const QJSValue onDone = engine.evaluate(QStringLiteral("(function (e) { outcomes.push(e); })"));
    QVERIFY(onDone.isCallable());
    auto outcomes = [&] {
        return engine.globalObject()
            .property(QStringLiteral("outcomes"))
            .toVariant()
            .toStringList();
    };

    QSignalSpy busy(&exporter, &PdfExport::busyChanged);
    exporter.share(QStringLiteral("أذكار الصباح"), onDone);
    // Nothing has happened yet: the build runs on a worker thread while this
    // thread goes on.
    QVERIFY(exporter.busy());
    QVERIFY(outcomes().isEmpty());
    QVERIFY(platform.shareSheet.files.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(outcomes(), QStringList { QString() }, 60000);
    QVERIFY(!exporter.busy());
    QCOMPARE(busy.count(), 2);
    QCOMPARE(platform.shareSheet.files.size(), 1);
    QCOMPARE(platform.shareSheet.files.first().fileName, QStringLiteral("أذكار الصباح.pdf"));
    QVERIFY(platform.shareSheet.files.first().bytes.startsWith("%PDF-"));

    // An unknown section and a failing sheet both come back as an error.
    exporter.share(QStringLiteral("لا يوجد"), onDone);
    QVERIFY(outcomes().size() == 1); // not before share() returned
    QTRY_COMPARE(outcomes().size(), 2);
    QVERIFY2(outcomes().at(1).contains(QStringLiteral("لا يوجد")), qPrintable(outcomes().at(1)));

    platform.shareSheet.fileFailure = QStringLiteral("no room");
    exporter.share(QStringLiteral("المساء"), onDone);
    QTRY_COMPARE_WITH_TIMEOUT(outcomes().size(), 3, 60000);
    QCOMPARE(outcomes().at(2), QStringLiteral("no room"));
    QCOMPARE(platform.shareSheet.files.size(), 1);
}

QTEST_MAIN(TestPdfExporter)
#include "tst_pdf_exporter.moc"
