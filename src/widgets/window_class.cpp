#include "widgets/window_class.h"

WindowClass::WindowClass(QObject *parent)
    : QObject(parent)
{ }

WindowClass::Size WindowClass::classify(qreal width)
{
    if (width >= kExpandedFrom)
        return Expanded;
    if (width >= kMediumFrom)
        return Medium;
    return Compact;
}

void WindowClass::setWidth(qreal width)
{
    if (qFuzzyCompare(width + 1, _width + 1))
        return;
    // Both before either signal: whoever hears one reads the other
    // already matching, so nothing lays out for a width in the old class.
    const Size size = classify(width);
    const bool classChanged = size != _size;
    _width = width;
    _size = size;
    if (classChanged)
        emit sizeChanged();
    emit widthChanged();
}
