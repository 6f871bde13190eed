/*
 * Chooses white or dark ink for a section colour from its relative luminance, using the sRGB
 * channel linearisation and Flutter's brightness threshold.
 */
#include "theme/section_style.h"

#include <cmath>

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

bool SectionStyle::isDark(QRgb color)
{
    // The same estimate as Flutter's ThemeData.estimateBrightnessForColor:
    // light when (L + 0.05)^2 exceeds 0.15.
    const double luminance = 0.2126 * linear(qRed(color)) + 0.7152 * linear(qGreen(color))
        + 0.0722 * linear(qBlue(color));
    constexpr double kThreshold = 0.15;
    // The cut-off falls at luminance ≈ 0.337; mid grey 128 gives ≈ 0.216, so it reads as dark and
    // gets white ink.
    return (luminance + 0.05) * (luminance + 0.05) <= kThreshold;
}

QRgb SectionStyle::onColor(QRgb color)
{
    return isDark(color) ? kLightInk : kDarkInk;
}
