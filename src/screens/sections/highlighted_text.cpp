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
    _invalidate();
}

void HighlightedText::setHighlights(const QVariantList &highlights)
{
    if (highlights == _highlights)
        return;
    _highlights = highlights;
    emit highlightsChanged();
    _reselect();
}

void HighlightedText::setFont(const QFont &font)
{
    if (font == _font)
        return;
    _font = font;
    emit fontChanged();
    _invalidate();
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
    _reselect();
}

void HighlightedText::setHighlightTextColor(const QColor &color)
{
    if (color == _highlightTextColor)
        return;
    _highlightTextColor = color;
    emit colorsChanged();
    _reselect();
}

void HighlightedText::setLineHeight(qreal factor)
{
    if (qFuzzyCompare(factor, _lineHeight) || !(factor > 0))
        return;
    _lineHeight = factor;
    emit fontChanged();
    _invalidate();
}

void HighlightedText::setMaximumLineCount(int lines)
{
    lines = std::max(1, lines);
    if (lines == _maxLines)
        return;
    _maxLines = lines;
    emit fontChanged();
    _invalidate();
}

int HighlightedText::lineCount() const
{
    return _layout ? _layout->lineCount() : 0;
}

void HighlightedText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        _invalidate();
}

void HighlightedText::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    if (_dirty)
        _relayout();
}

void HighlightedText::_invalidate()
{
    // While QML sets the initial properties one by one, each would lay the
    // paragraph out again; the layout waits for the last of them.
    if (!isComponentComplete()) {
        _dirty = true;
        return;
    }
    _relayout();
}

qreal HighlightedText::_pitch() const
{
    const qreal px = _font.pixelSize() > 0 ? _font.pixelSize() : QFontMetricsF(_font).height();
    return px * _lineHeight;
}

bool HighlightedText::_fits(const QString &text, qreal width) const
{
    QTextLayout layout(text, _font);
    layout.setTextOption(paragraphOption(width));
    layout.beginLayout();
    int n = 0;
    // Past the last allowed line the answer is known.
    for (QTextLine line = layout.createLine(); line.isValid() && n <= _maxLines;
         line = layout.createLine()) {
        line.setLineWidth(width);
        ++n;
    }
    layout.endLayout();
    return n <= _maxLines;
}

qreal HighlightedText::_lead() const
{
    return std::max<qreal>(0, (_pitch() - QFontMetricsF(_font).height()) / 2);
}

int HighlightedText::_layOut(QTextLayout &layout, qreal width) const
{
    layout.setTextOption(paragraphOption(width));
    const qreal pitch = _pitch();
    const qreal lead = _lead();
    layout.beginLayout();
    int n = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, n * pitch + lead));
        ++n;
    }
    layout.endLayout();
    return n;
}

void HighlightedText::_relayout()
{
    _dirty = false;
    const qreal w = width() > 0 ? width() : implicitWidth();
    const qreal available = w > 0 ? w : 1e6;

    // The whole text laid out once: when it fits, that is the layout shown.
    auto layout = std::make_unique<QTextLayout>(_text, _font);
    int n = _layOut(*layout, available);
    QString shown = _text;
    bool truncated = false;
    if (n > _maxLines) {
        // Cut the text where it runs past the last allowed line, then back
        // off until the text with its ellipsis fits in the lines.
        const QTextLine last = layout->lineAt(_maxLines - 1);
        const qsizetype end = last.textStart() + last.textLength();
        qsizetype lo = 0;
        qsizetype hi = end;
        // Up to the start of the last line, with the ellipsis, nearly always
        // fits: then only the last line's stretch is searched.
        if (last.textStart() > 0 && last.textStart() < end
            && _fits(_text.left(last.textStart()).trimmed() + kEllipsis, available))
            lo = last.textStart();
        // The longest prefix that still fits with the ellipsis.
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (_fits(_text.left(mid).trimmed() + kEllipsis, available))
                lo = mid;
            else
                hi = mid - 1;
        }
        shown = _text.left(lo).trimmed() + kEllipsis;
        truncated = true;
        layout = std::make_unique<QTextLayout>(shown, _font);
        n = _layOut(*layout, available);
    }

    _layout = std::move(layout);
    _shown = shown;
    _truncated = truncated;
    _selections = _selectionsFor(_shown, _truncated);
    setImplicitHeight(std::ceil(n * _pitch()));
    emit laidOut();
    update();
}

void HighlightedText::_reselect()
{
    if (!_layout || _dirty) {
        _invalidate();
        return;
    }
    _selections = _selectionsFor(_shown, _truncated);
    update();
}

QList<QTextLayout::FormatRange> HighlightedText::_selectionsFor(
    const QString &shown, bool truncated) const
{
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
    return selections;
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
