#include "screens/sections/highlighted_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

const QString kEllipsis = QStringLiteral("…");

QTextOption paragraphOption(qreal /*width*/)
{
    QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

HighlightedText::HighlightedText(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setOpaquePainting(false);
}

HighlightedText::~HighlightedText() = default;

void HighlightedText::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    emit textChanged();
    _relayout();
}

void HighlightedText::setHighlights(const QVariantList &highlights)
{
    if (highlights == _highlights)
        return;
    _highlights = highlights;
    emit highlightsChanged();
    _relayout();
}

void HighlightedText::setFont(const QFont &font)
{
    if (font == _font)
        return;
    _font = font;
    emit fontChanged();
    _relayout();
}

void HighlightedText::setColor(const QColor &color)
{
    if (color == _color)
        return;
    _color = color;
    emit colorsChanged();
    update();
}

void HighlightedText::setHighlightColor(const QColor &color)
{
    if (color == _highlightColor)
        return;
    _highlightColor = color;
    emit colorsChanged();
    _relayout();
}

void HighlightedText::setHighlightTextColor(const QColor &color)
{
    if (color == _highlightTextColor)
        return;
    _highlightTextColor = color;
    emit colorsChanged();
    _relayout();
}

void HighlightedText::setLineHeight(qreal factor)
{
    if (qFuzzyCompare(factor, _lineHeight) || !(factor > 0))
        return;
    _lineHeight = factor;
    emit fontChanged();
    _relayout();
}

void HighlightedText::setMaximumLineCount(int lines)
{
    lines = std::max(1, lines);
    if (lines == _maxLines)
        return;
    _maxLines = lines;
    emit fontChanged();
    _relayout();
}

int HighlightedText::lineCount() const
{
    return _layout ? _layout->lineCount() : 0;
}

void HighlightedText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        _relayout();
}

qreal HighlightedText::_pitch() const
{
    const qreal px = _font.pixelSize() > 0 ? _font.pixelSize() : QFontMetricsF(_font).height();
    return px * _lineHeight;
}

int HighlightedText::_linesFor(const QString &text, qreal width) const
{
    QTextLayout layout(text, _font);
    layout.setTextOption(paragraphOption(width));
    layout.beginLayout();
    int n = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++n;
    }
    layout.endLayout();
    return n;
}

void HighlightedText::_relayout()
{
    const qreal w = width() > 0 ? width() : implicitWidth();
    const qreal available = w > 0 ? w : 1e6;

    // Cut the text where it runs past the last allowed line, then back off
    // until the text with its ellipsis fits in the lines.
    QString shown = _text;
    bool truncated = false;
    if (_linesFor(_text, available) > _maxLines) {
        QTextLayout probe(_text, _font);
        probe.setTextOption(paragraphOption(available));
        probe.beginLayout();
        qsizetype end = _text.size();
        int n = 0;
        for (QTextLine line = probe.createLine(); line.isValid(); line = probe.createLine()) {
            line.setLineWidth(available);
            if (++n == _maxLines) {
                end = line.textStart() + line.textLength();
                break;
            }
        }
        probe.endLayout();
        qsizetype lo = 0;
        qsizetype hi = end;
        // The longest prefix that still fits with the ellipsis.
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            const QString candidate = _text.left(mid).trimmed() + kEllipsis;
            if (_linesFor(candidate, available) <= _maxLines)
                lo = mid;
            else
                hi = mid - 1;
        }
        shown = _text.left(lo).trimmed() + kEllipsis;
        truncated = true;
    }

    auto layout = std::make_unique<QTextLayout>(shown, _font);
    layout->setTextOption(paragraphOption(available));
    const qsizetype visible = truncated ? shown.size() - kEllipsis.size() : shown.size();
    // The highlights are painted as selections, not set as formats: a format
    // range splits the text where it starts and ends and each piece is
    // shaped alone, so a match inside a word would cut the joined letters
    // apart at its edges. Selections paint over the one shaping.
    QList<QTextLayout::FormatRange> selections;
    for (const QVariant &v : std::as_const(_highlights)) {
        const QVariantMap m = v.toMap();
        const qsizetype start
            = std::clamp<qsizetype>(m.value(QStringLiteral("start")).toInt(), 0, visible);
        const qsizetype end
            = std::clamp<qsizetype>(m.value(QStringLiteral("end")).toInt(), start, visible);
        if (end <= start)
            continue;
        QTextLayout::FormatRange r;
        r.start = int(start);
        r.length = int(end - start);
        r.format.setBackground(_highlightColor);
        r.format.setForeground(_highlightTextColor);
        selections.append(r);
    }

    const qreal pitch = _pitch();
    const QFontMetricsF fm(_font);
    const qreal lead = std::max<qreal>(0, (pitch - fm.height()) / 2);
    layout->beginLayout();
    int n = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(available);
        line.setPosition(QPointF(0, n * pitch + lead));
        ++n;
    }
    layout->endLayout();

    _layout = std::move(layout);
    _selections = std::move(selections);
    _shown = shown;
    _truncated = truncated;
    setImplicitHeight(std::ceil(n * pitch));
    emit laidOut();
    update();
}

void HighlightedText::paint(QPainter *painter)
{
    if (!_layout)
        return;
    // Each highlight paints its background, then the glyphs inside it in
    // its ink (clipped to it, so a letter cut by the edge of a match is
    // painted half in each ink); the rest of the text takes the pen.
    painter->setPen(_color);
    _layout->draw(painter, QPointF(0, 0), _selections);
}

QList<QGlyphRun> HighlightedText::glyphRuns() const
{
    return _layout ? _layout->glyphRuns() : QList<QGlyphRun> {};
}
