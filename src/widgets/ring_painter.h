#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The counter button's progress ring: a full track and, over it, an arc
// from twelve o'clock clockwise for the fraction done. Repaints only when
// one of its three inputs really changes.
// Not final: QML derives from the types it creates.
class RingPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY trackColorChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)

public:
    explicit RingPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal progress() const { return _progress; }
    void setProgress(qreal progress);
    [[nodiscard]] QColor trackColor() const { return _trackColor; }
    void setTrackColor(const QColor &color);
    [[nodiscard]] QColor color() const { return _color; }
    void setColor(const QColor &color);
    [[nodiscard]] qreal strokeWidth() const { return _strokeWidth; }
    void setStrokeWidth(qreal width);

    void paint(QPainter *painter) override;

signals:
    void progressChanged();
    void trackColorChanged();
    void colorChanged();
    void strokeWidthChanged();

private:
    qreal _progress = 0;
    QColor _trackColor;
    QColor _color;
    qreal _strokeWidth = 5;
};
