#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The ink that stays readable on a section's own colour.
class SectionStyle final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr QRgb kLightInk = 0xFFFFFFFF;
    static constexpr QRgb kDarkInk = 0xFF1B2622;

    // White on a colour that reads as dark, else the dark ink.
    [[nodiscard]] static QRgb onColor(QRgb color);
    Q_INVOKABLE static QColor onColor(const QColor &color)
    {
        return QColor::fromRgba(onColor(color.rgba()));
    }

    // True when the colour reads as dark (relative luminance, sRGB).
    [[nodiscard]] static bool isDark(QRgb color);
};
