#include "services/pdf_page_flow.h"

#include <algorithm>

PdfPageFlow::PdfPageFlow(double headerHeight, double footerHeight)
    : _headerHeight(headerHeight)
    , _bottom(PdfPage::kHeight - PdfPage::kMarginBottom - footerHeight)
{
    _newPage();
}

void PdfPageFlow::add(const QList<PdfElement> &elements,
    const std::vector<const PdfTextBlock *> &texts, const std::vector<const PdfTextBlock *> &ends)
{
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const PdfElement &e = elements[i];
        switch (e.kind) {
        case PdfElement::Kind::Space:
            if (_y + e.height > _bottom)
                _newPage(); // the space is the page break
            else
                _y += e.height;
            break;
        case PdfElement::Kind::Rule:
            // Drawn if its line still fits; at a page break it is not needed.
            if (_y + (e.height + e.thickness) / 2 <= _bottom)
                _pages.back().push_back({ PdfPlaced::Kind::Rule, _y, nullptr, 0, 0, nullptr,
                    e.height, e.thickness, e.color });
            if (_y + e.height > _bottom)
                _newPage();
            else
                _y += e.height;
            break;
        case PdfElement::Kind::Row: {
            // A number row never stays behind alone at the foot of a
            // page: it needs room for the space after it and the first
            // line of its text.
            const PdfTextBlock *start = texts[size_t(i)];
            const PdfTextBlock *end = ends[size_t(i)];
            const double height = std::max(start->height(), end ? end->height() : 0.0);
            double needed = height;
            for (qsizetype j = i + 1; j < elements.size(); ++j) {
                if (elements[j].kind == PdfElement::Kind::Space) {
                    needed += elements[j].height;
                    continue;
                }
                const PdfTextBlock *next = texts[size_t(j)];
                if (elements[j].kind == PdfElement::Kind::Paragraph && !next->lines.empty())
                    needed += next->lines.front().bottom - next->lines.front().top;
                break;
            }
            if (_y + needed > _bottom && !_atPageTop())
                _newPage();
            _pages.back().push_back({ PdfPlaced::Kind::Row, _y, start, 0, 0, end, height, 0, 0 });
            _y += height;
            break;
        }
        case PdfElement::Kind::Paragraph:
            _paragraph(e, texts[size_t(i)]);
            break;
        }
    }
}

double PdfPageFlow::_pageTop() const
{
    return _pages.size() == 1 ? PdfPage::kMarginTop : PdfPage::kMarginTop + _headerHeight;
}

void PdfPageFlow::_newPage()
{
    _pages.emplace_back();
    _y = _pageTop();
}

void PdfPageFlow::_paragraph(const PdfElement &e, const PdfTextBlock *s)
{
    if (e.spaceBefore > 0) {
        if (_y + e.spaceBefore > _bottom)
            _newPage();
        else
            _y += e.spaceBefore;
    }
    const int count = int(s->lines.size());
    int first = 0;
    while (first < count) {
        const double top = s->lines[size_t(first)].top;
        int last = first;
        while (last < count && _y + (s->lines[size_t(last)].bottom - top) <= _bottom)
            ++last;
        if (last == first) {
            if (!_atPageTop()) {
                _newPage();
                continue;
            }
            last = first + 1; // taller than a page: set it anyway
        }
        _pages.back().push_back({ PdfPlaced::Kind::Lines, _y, s, first, last, nullptr, 0, 0, 0 });
        _y += s->lines[size_t(last - 1)].bottom - top;
        first = last;
        if (first < count)
            _newPage();
    }
}
