#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The width class of a window, after Material 3: compact below 600
// device-independent pixels (a phone held upright), medium from 600 to 839
// (a rail instead of the bottom bar), expanded from 840 (list and detail
// side by side). Views give it the window's width and bind to the answer.
class WindowClass : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(Size size READ size NOTIFY sizeChanged)
    Q_PROPERTY(bool compact READ compact NOTIFY sizeChanged)
    Q_PROPERTY(bool medium READ medium NOTIFY sizeChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY sizeChanged)
    // Medium or expanded: the rail, centred columns, sheets as dialogs.
    Q_PROPERTY(bool wide READ wide NOTIFY sizeChanged)

public:
    enum Size { Compact, Medium, Expanded };
    Q_ENUM(Size)

    static constexpr qreal kMediumFrom = 600;
    static constexpr qreal kExpandedFrom = 840;

    explicit WindowClass(QObject *parent = nullptr);

    [[nodiscard]] static Size classify(qreal width);

    [[nodiscard]] qreal width() const { return _width; }
    void setWidth(qreal width);
    [[nodiscard]] Size size() const { return _size; }
    [[nodiscard]] bool compact() const { return _size == Compact; }
    [[nodiscard]] bool medium() const { return _size == Medium; }
    [[nodiscard]] bool expanded() const { return _size == Expanded; }
    [[nodiscard]] bool wide() const { return _size != Compact; }

signals:
    void widthChanged();
    void sizeChanged();

private:
    qreal _width = 0;
    Size _size = Compact;
};
