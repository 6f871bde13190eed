#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QQuickPaintedItem>
#include <QString>
#include <QTextLayout>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

// A paragraph with stretches painted in a highlight pair (background and
// ink), wrapped to the item's width and cut after maximumLineCount lines
// with an ellipsis. Quick's Text can either elide or paint backgrounds
// behind ranges (rich text), never both, hence this item. The paragraph is
// shaped once, whatever the highlights: they are painted over it, so the
// letters at the edge of a match stay joined.
// The line pitch is lineHeight times the font's pixel size.
class HighlightedText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // [{start, end}] positions in `text`, end exclusive.
    Q_PROPERTY(QVariantList highlights READ highlights WRITE setHighlights NOTIFY highlightsChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorsChanged)
    Q_PROPERTY(
        QColor highlightColor READ highlightColor WRITE setHighlightColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor highlightTextColor READ highlightTextColor WRITE setHighlightTextColor NOTIFY
            colorsChanged)
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY fontChanged)
    Q_PROPERTY(
        int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY fontChanged)
    // What is drawn: the text, or its start and "…" when it was cut.
    Q_PROPERTY(QString shownText READ shownText NOTIFY laidOut)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY laidOut)
    Q_PROPERTY(bool truncated READ truncated NOTIFY laidOut)

public:
    explicit HighlightedText(QQuickItem *parent = nullptr);
    ~HighlightedText() override;

    [[nodiscard]] QString text() const { return _text; }
    void setText(const QString &text);
    [[nodiscard]] QVariantList highlights() const { return _highlights; }
    void setHighlights(const QVariantList &highlights);
    [[nodiscard]] QFont font() const { return _font; }
    void setFont(const QFont &font);
    [[nodiscard]] QColor color() const { return _color; }
    void setColor(const QColor &color);
    [[nodiscard]] QColor highlightColor() const { return _highlightColor; }
    void setHighlightColor(const QColor &color);
    [[nodiscard]] QColor highlightTextColor() const { return _highlightTextColor; }
    void setHighlightTextColor(const QColor &color);
    [[nodiscard]] qreal lineHeight() const { return _lineHeight; }
    void setLineHeight(qreal factor);
    [[nodiscard]] int maximumLineCount() const { return _maxLines; }
    void setMaximumLineCount(int lines);

    [[nodiscard]] QString shownText() const { return _shown; }
    [[nodiscard]] int lineCount() const;
    [[nodiscard]] bool truncated() const { return _truncated; }

    void paint(QPainter *painter) override;
    // The glyphs as laid out and painted.
    [[nodiscard]] QList<QGlyphRun> glyphRuns() const;

signals:
    void textChanged();
    void highlightsChanged();
    void fontChanged();
    void colorsChanged();
    void laidOut();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;

private:
    // Lays out again now, or once the item is complete.
    void _invalidate();
    void _relayout();
    // The highlights changed, not the text: only the painted ranges.
    void _reselect();
    [[nodiscard]] QList<QTextLayout::FormatRange> _selectionsFor(
        const QString &shown, bool truncated) const;
    // Whether `text` takes at most maximumLineCount lines of `width`.
    [[nodiscard]] bool _fits(const QString &text, qreal width) const;
    // Lays `layout` out in lines of `width` at the line pitch; the count.
    int _layOut(QTextLayout &layout, qreal width) const;
    [[nodiscard]] qreal _pitch() const;
    [[nodiscard]] qreal _lead() const;

    QString _text;
    QVariantList _highlights;
    QFont _font;
    QColor _color { Qt::black };
    QColor _highlightColor { Qt::yellow };
    QColor _highlightTextColor { Qt::black };
    qreal _lineHeight = 1.0;
    int _maxLines = 3;
    bool _dirty = false;

    QString _shown;
    bool _truncated = false;
    std::unique_ptr<QTextLayout> _layout;
    QList<QTextLayout::FormatRange> _selections;
};
