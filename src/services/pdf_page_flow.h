#pragma once

#include <QList>
#include <QRgb>
#include <QString>

#include <optional>
#include <vector>

// The page of the PDF export in points: A4 portrait and its margins.
namespace PdfPage {
constexpr double kWidth = 595.28;
constexpr double kHeight = 841.89;
constexpr double kMarginLeft = 48;
constexpr double kMarginTop = 44;
constexpr double kMarginRight = 48;
constexpr double kMarginBottom = 40;
constexpr double kContentWidth = kWidth - kMarginLeft - kMarginRight;
} // namespace PdfPage

// A face of the document: the family name that fontconfig knows it by.
// An empty family is the document's base (regular) face.
struct PdfFont
{
    QString family;
    friend bool operator==(const PdfFont &, const PdfFont &) = default;
};

// One run of text as the layout sets it.
struct PdfText
{
    QString text;
    PdfFont font;
    double size = 12;
    QRgb color = 0xFF000000;
    bool justify = false;
    double lineSpacing = 0;
    friend bool operator==(const PdfText &, const PdfText &) = default;
};

// What the page flow is made of, in order, start of the page first.
struct PdfElement
{
    enum class Kind {
        Paragraph, // text, spaceBefore; breaks across pages between lines
        Row, // text at the start, end (if any) at the far end; one line
        Space, // height
        Rule, // a line of thickness in color, centred in height
    };
    Kind kind = Kind::Space;
    PdfText text;
    std::optional<PdfText> end;
    double spaceBefore = 0;
    double height = 0;
    double thickness = 0;
    QRgb color = 0;
    friend bool operator==(const PdfElement &, const PdfElement &) = default;
};

// A text once set for the content width: where its lines lie, measured
// from the top of the text. The typesetter's own kind carries the glyphs.
struct PdfTextBlock
{
    struct Line
    {
        double top; // logical top
        double bottom;
        double baseline;
        double x; // left end of the line, alignment included
    };

    std::vector<Line> lines;

    [[nodiscard]] double height() const
    {
        return lines.empty() ? 0 : lines.back().bottom - lines.front().top;
    }
};

// One thing on one page, at y (its top).
struct PdfPlaced
{
    enum class Kind { Lines, Row, Rule };
    Kind kind = Kind::Lines;
    double y = 0;
    const PdfTextBlock *text = nullptr; // Lines, Row (start)
    int first = 0; // Lines: [first, last)
    int last = 0;
    const PdfTextBlock *end = nullptr; // Row
    double height = 0; // Row, Rule
    double thickness = 0; // Rule
    QRgb color = 0; // Rule
};

// Where the elements go, page by page: plain geometry over texts already
// set. A paragraph breaks between lines; a space or a rule that reaches
// the foot of a page is the break; a number row moves on with the first
// line of its text rather than stay behind alone; a line taller than a
// page is set all the same, at the top of one.
class PdfPageFlow
{
public:
    // headerHeight: what the running header takes from the second page on;
    // footerHeight: what the footer takes above the bottom margin.
    PdfPageFlow(double headerHeight, double footerHeight);

    // texts[i] is the set text of elements[i] when it is a paragraph or a
    // row, ends[i] a row's far end (or null). They must outlive the pages.
    void add(const QList<PdfElement> &elements, const std::vector<const PdfTextBlock *> &texts,
        const std::vector<const PdfTextBlock *> &ends);

    [[nodiscard]] const std::vector<std::vector<PdfPlaced>> &pages() const { return _pages; }
    [[nodiscard]] double bottom() const { return _bottom; }

private:
    [[nodiscard]] double _pageTop() const;
    [[nodiscard]] bool _atPageTop() const { return _y <= _pageTop(); }
    void _newPage();
    void _paragraph(const PdfElement &e, const PdfTextBlock *s);

    double _headerHeight;
    double _bottom;
    double _y = 0;
    std::vector<std::vector<PdfPlaced>> _pages;
};
