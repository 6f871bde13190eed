#include "services/pdf_page_flow.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

// The page flow on texts of known line heights, no fonts involved. The
// first page's text starts at the top margin (44) and every page ends at
// 800 (a footer of 1.89 points above the bottom margin); from the second
// page on a header of 56 moves the start down to 100.
namespace {

constexpr double kHeader = 56;
constexpr double kFooter = PdfPage::kHeight - PdfPage::kMarginBottom - 800;

// Elements from a short script, one word each:
//   P3x20    a paragraph of 3 lines of 20 points
//   P3x20+6  the same, 6 points of space before it
//   S20      a space of 20
//   R16      a number row 16 high
//   -24      a rule 24 high, 1 thick
struct Script
{
    QList<PdfElement> elements;
    std::vector<std::unique_ptr<PdfTextBlock>> blocks;
    std::vector<const PdfTextBlock *> texts;
    std::vector<const PdfTextBlock *> ends;
    QHash<const PdfTextBlock *, int> numbers; // which paragraph, for the listing

    explicit Script(const QString &script)
    {
        static const QRegularExpression word(
            QStringLiteral("^(?:P(\\d+)x(\\d+)(?:\\+(\\d+))?|S(\\d+)|R(\\d+)|-(\\d+))$"));
        for (const QString &w : script.split(u' ', Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = word.match(w);
            if (!m.hasMatch())
                qFatal("bad script word %s", qPrintable(w));
            PdfElement e;
            const PdfTextBlock *text = nullptr;
            if (m.hasCaptured(1)) {
                e.kind = PdfElement::Kind::Paragraph;
                e.spaceBefore = m.captured(3).toDouble();
                text = _block(m.captured(1).toInt(), m.captured(2).toDouble());
                numbers.insert(text, int(numbers.size()));
            } else if (m.hasCaptured(4)) {
                e.kind = PdfElement::Kind::Space;
                e.height = m.captured(4).toDouble();
            } else if (m.hasCaptured(5)) {
                e.kind = PdfElement::Kind::Row;
                text = _block(1, m.captured(5).toDouble());
            } else {
                e.kind = PdfElement::Kind::Rule;
                e.height = m.captured(6).toDouble();
                e.thickness = 1;
            }
            elements.append(e);
            texts.push_back(text);
            ends.push_back(nullptr);
        }
    }

private:
    const PdfTextBlock *_block(int lines, double lineHeight)
    {
        auto b = std::make_unique<PdfTextBlock>();
        for (int i = 0; i < lines; ++i)
            b->lines.push_back({ i * lineHeight, (i + 1) * lineHeight, (i + 0.8) * lineHeight, 0 });
        blocks.push_back(std::move(b));
        return blocks.back().get();
    }
};

// One line per page: "p0 1-3@44" is lines 1 to 3 (not 3) of paragraph 0
// set at y 44, "row@744" a row, "rule@784" a rule.
QStringList listing(const PdfPageFlow &flow, const Script &script)
{
    QStringList pages;
    for (const std::vector<PdfPlaced> &page : flow.pages()) {
        QStringList items;
        for (const PdfPlaced &p : page) {
            const QString y = QString::number(p.y);
            switch (p.kind) {
            case PdfPlaced::Kind::Lines:
                items << QStringLiteral("p%1 %2-%3@%4")
                             .arg(script.numbers.value(p.text))
                             .arg(p.first)
                             .arg(p.last)
                             .arg(y);
                break;
            case PdfPlaced::Kind::Row:
                items << QStringLiteral("row@") + y;
                break;
            case PdfPlaced::Kind::Rule:
                items << QStringLiteral("rule@") + y;
                break;
            }
        }
        pages << items.join(u' ');
    }
    return pages;
}

} // namespace

class TestPdfPageFlow : public QObject
{
    Q_OBJECT

private slots:
    void pageBreaks_data();
    void pageBreaks();
};

void TestPdfPageFlow::pageBreaks_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("pages");

    QTest::addRow("fits on one page") << "P3x20 S4 P2x10" << QStringList { "p0 0-3@44 p1 0-2@108" };
    // 37 lines end at 784; the 38th would end at 804.
    QTest::addRow("a paragraph breaks between lines")
        << "P40x20" << QStringList { "p0 0-37@44", "p0 37-40@100" };
    QTest::addRow("a line that just fits stays") << "P2x378" << QStringList { "p0 0-2@44" };
    QTest::addRow("a space at the foot is the break")
        << "P37x20 S20 P1x20" << QStringList { "p0 0-37@44", "p1 0-1@100" };
    QTest::addRow("a space that fits is kept")
        << "P36x20 S16 P1x20" << QStringList { "p0 0-36@44 p1 0-1@780" };
    QTest::addRow("space before a paragraph")
        << "P1x20 P1x20+6" << QStringList { "p0 0-1@44 p1 0-1@70" };
    QTest::addRow("space before at the foot breaks the page")
        << "P37x20 P1x20+20" << QStringList { "p0 0-37@44", "p1 0-1@100" };
    // The rule's line sits in the middle of its 24 points: at 796.5 it
    // fits, at 802.5 it does not; either way the page ends with it.
    QTest::addRow("a rule at the foot is drawn if its line fits")
        << "P37x20 -24 P1x20" << QStringList { "p0 0-37@44 rule@784", "p1 0-1@100" };
    QTest::addRow("a rule past the foot is left out")
        << "P1x746 -24 P1x20" << QStringList { "p0 0-1@44", "p1 0-1@100" };
    QTest::addRow("a rule in the page")
        << "P1x20 -24 P1x20" << QStringList { "p0 0-1@44 rule@64 p1 0-1@88" };
    // A row needs itself, the space after it and the first line of its text.
    QTest::addRow("a row moves on with its text")
        << "P36x20 R16 S4 P3x20" << QStringList { "p0 0-36@44", "row@100 p1 0-3@120" };
    QTest::addRow("a row that has room stays")
        << "P35x20 R16 S4 P3x20" << QStringList { "p0 0-35@44 row@744 p1 0-1@764", "p1 1-3@100" };
    QTest::addRow("a line taller than a page is set at the top")
        << "P1x20 P1x900 P1x20" << QStringList { "p0 0-1@44", "p1 0-1@100", "p2 0-1@100" };
    QTest::addRow("a long text over three pages")
        << "P80x20" << QStringList { "p0 0-37@44", "p0 37-72@100", "p0 72-80@100" };
}

void TestPdfPageFlow::pageBreaks()
{
    QFETCH(QString, script);
    QFETCH(QStringList, pages);

    const Script s(script);
    PdfPageFlow flow(kHeader, kFooter);
    QCOMPARE(flow.bottom(), 800.0);
    flow.add(s.elements, s.texts, s.ends);
    QCOMPARE(listing(flow, s), pages);
}

QTEST_APPLESS_MAIN(TestPdfPageFlow)
#include "tst_pdf_page_flow.moc"
