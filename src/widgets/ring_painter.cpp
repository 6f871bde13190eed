#include "widgets/ring_painter.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

RingPainter::RingPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RingPainter::setProgress(qreal progress)
{
    if (qFuzzyCompare(progress + 1, _progress + 1))
        return;
    _progress = progress;
    emit progressChanged();
    update();
}

void RingPainter::setTrackColor(const QColor &color)
{
    if (color == _trackColor)
        return;
    _trackColor = color;
    emit trackColorChanged();
    update();
}

void RingPainter::setColor(const QColor &color)
{
    if (color == _color)
        return;
    _color = color;
    emit colorChanged();
    update();
}

void RingPainter::setStrokeWidth(qreal width)
{
    if (qFuzzyCompare(width, _strokeWidth))
        return;
    _strokeWidth = width;
    emit strokeWidthChanged();
    update();
}

void RingPainter::paint(QPainter *painter)
{
    // The stroke's centre line runs half a stroke inside the edge, so the
    // ring just touches the item's bounds.
    const qreal inset = _strokeWidth / 2;
    const QRectF oval = QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset);
    if (oval.width() <= 0 || oval.height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);

    QPen track(_trackColor, _strokeWidth);
    painter->setPen(track);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(oval);

    // Nothing counted: no arc, not even a round cap at twelve o'clock.
    if (!(_progress > 0))
        return;
    QPen arc(_color, _strokeWidth);
    arc.setCapStyle(Qt::RoundCap);
    painter->setPen(arc);
    const qreal fraction = std::clamp(_progress, qreal(0), qreal(1));
    // Qt's angles are in 1/16 degree, counter-clockwise from three o'clock:
    // start at 90° (twelve) and sweep negative to go clockwise.
    painter->drawArc(oval, 90 * 16, -qRound(fraction * 360 * 16));
}
