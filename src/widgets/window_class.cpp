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
    _width = width;
    emit widthChanged();
    const Size size = classify(width);
    if (size == _size)
        return;
    _size = size;
    emit sizeChanged();
}
