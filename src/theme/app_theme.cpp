/*
 * Builds the app's light, dark, paper and dim themes as ThemeData values and blends between two of
 * them. _build first turns a backdrop that does not fit the brightness into Plain, then asks
 * _scheme for the colours. _scheme starts from _generatedScheme's ARGB tables, which makeScheme
 * turns into a ColorScheme, then lays the app's own roles over it and the backdrop's surfaces over
 * those. _build then derives every text and component style from those roles, with fonts from
 * font(). lerp walks each style gadget's meta-object, mixes its QColor properties and takes
 * everything else from the target theme.
 */
#include "theme/app_theme.h"

#include <QMetaProperty>

#include <array>

namespace {

// ColorScheme from ARGB values, in the order of the struct's fields.
ColorScheme makeScheme(std::initializer_list<QRgb> argb)
{
    ColorScheme s;
    // The pointers follow ColorScheme's declaration order, so the n-th ARGB value lands in the
    // n-th role. A new role needs an entry here and a value at the same position in both lists of
    // _generatedScheme.
    QColor *fields[] = {
        &s.primary,
        &s.onPrimary,
        &s.primaryContainer,
        &s.onPrimaryContainer,
        &s.secondary,
        &s.onSecondary,
        &s.secondaryContainer,
        &s.onSecondaryContainer,
        &s.tertiary,
        &s.onTertiary,
        &s.tertiaryContainer,
        &s.onTertiaryContainer,
        &s.error,
        &s.onError,
        &s.errorContainer,
        &s.onErrorContainer,
        &s.surface,
        &s.onSurface,
        &s.surfaceVariant,
        &s.onSurfaceVariant,
        &s.surfaceDim,
        &s.surfaceBright,
        &s.surfaceContainerLowest,
        &s.surfaceContainerLow,
        &s.surfaceContainer,
        &s.surfaceContainerHigh,
        &s.surfaceContainerHighest,
        &s.outline,
        &s.outlineVariant,
        &s.inverseSurface,
        &s.onInverseSurface,
        &s.inversePrimary,
        &s.shadow,
        &s.scrim,
        &s.surfaceTint,
    };
    // Catches a list of the wrong length in debug builds; the loop below reads exactly one value
    // per field.
    Q_ASSERT(argb.size() == std::size(fields));
    auto it = argb.begin();
    // fromRgba keeps the alpha byte, so each value carries its own opacity.
    for (QColor *field : fields)
        *field = QColor::fromRgba(*it++);
    return s;
}

// Goes through AppTheme::font, so text styles round their size to whole pixels like every other
// font. lineHeight stays a multiple of that size, which TextStyle::lineHeightPx turns into pixels.
TextStyle textStyle(qreal size, int weight, qreal lineHeight, const QColor &color)
{
    TextStyle t;
    t.font = AppTheme::font(size, weight);
    t.lineHeight = lineHeight;
    t.color = color;
    return t;
}

// Per-channel linear mix, alpha included, in floating point. t = 0 gives a, t = 1 gives b, and t =
// 0.5 between opaque white and opaque black gives 0.5 on each colour channel. Equal colours return
// b as it is, with no float conversion.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    if (a == b)
        return b;
    const auto channel = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
        channel(a.blueF(), b.blueF()), channel(a.alphaF(), b.alphaF()));
}

// Mixes every colour property of a gadget; the rest comes from the target.
template <typename Gadget> Gadget lerpGadget(const Gadget &from, const Gadget &to, qreal t)
{
    // Because out starts as a copy of the target, non-colour properties such as fonts, sizes and
    // flags jump to the target's values instead of blending.
    Gadget out = to;
    const QMetaObject &mo = Gadget::staticMetaObject;
    // Walks only the properties the gadget declares itself, from propertyOffset up to
    // propertyCount.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        // Only writable QColor properties blend. Read-only ones, such as TextStyle's size and
        // weight, keep the target's value, and so do QFont, qreal and bool properties.
        if (p.metaType() != QMetaType::fromType<QColor>() || !p.isWritable())
            continue;
        const QColor a = p.readOnGadget(&from).template value<QColor>();
        const QColor b = p.readOnGadget(&to).template value<QColor>();
        p.writeOnGadget(&out, mix(a, b, t));
    }
    return out;
}

} // namespace

QFont AppTheme::font(qreal pixelSize, int weight)
{
    // Every font made here uses kFontFamily; callers choose only the size and weight.
    QFont f(kFontFamily);
    // Sizes are logical pixels. QFont keeps pixel sizes whole, so the one
    // fractional size (12.5) draws at 13.
    f.setPixelSize(qRound(pixelSize));
    // The int is cast straight to QFont::Weight, so callers pass QFont weights such as
    // QFont::Bold.
    f.setWeight(QFont::Weight(weight));
    return f;
}

ColorScheme AppTheme::_generatedScheme(Brightness brightness)
{
    // Material 3 tonal spot, contrast 0, from the seed 0xFF0E6B5C.
    if (brightness == Brightness::Light) {
        // The values follow ColorScheme's field order, as makeScheme expects; the trailing
        // comments group them by role.
        return makeScheme({
            0xFF056B5B, 0xFFFFFFFF, 0xFFA0F2DE, 0xFF005144, // primary
            0xFF4A635D, 0xFFFFFFFF, 0xFFCDE8E0, 0xFF334B45, // secondary
            0xFF436278, 0xFFFFFFFF, 0xFFC8E6FF, 0xFF2B4A5F, // tertiary
            0xFFBA1A1A, 0xFFFFFFFF, 0xFFFFDAD6, 0xFF93000A, // error
            0xFFF5FBF7, 0xFF171D1B, 0xFFDBE5E0, 0xFF3F4946, // surface
            0xFFD5DBD8, 0xFFF5FBF7, // dim, bright
            0xFFFFFFFF, 0xFFEFF5F1, 0xFFE9EFEC, // containers
            0xFFE3EAE6, 0xFFDEE4E0, //
            0xFF6F7976, 0xFFBEC9C5, // outline
            0xFF2B3230, 0xFFECF2EF, 0xFF84D6C3, // inverse
            0xFF000000, 0xFF000000, 0xFF056B5B, // shadow, scrim, tint
        });
    }
    // The dark scheme, one value per line in the same field order: the first is primary and the
    // last is surfaceTint.
    return makeScheme({
        0xFF84D6C3,
        0xFF00382F,
        0xFF005144,
        0xFFA0F2DE,
        0xFFB1CCC4,
        0xFF1D352F,
        0xFF334B45,
        0xFFCDE8E0,
        0xFFABCAE4,
        0xFF113348,
        0xFF2B4A5F,
        0xFFC8E6FF,
        0xFFFFB4AB,
        0xFF690005,
        0xFF93000A,
        0xFFFFDAD6,
        0xFF0E1513,
        0xFFDEE4E0,
        0xFF3F4946,
        0xFFBEC9C5,
        0xFF0E1513,
        0xFF343B38,
        0xFF090F0E,
        0xFF171D1B,
        0xFF1B211F,
        0xFF252B29,
        0xFF303634,
        0xFF89938F,
        0xFF3F4946,
        0xFFDEE4E0,
        0xFF2B3230,
        0xFF056B5B,
        0xFF000000,
        0xFF000000,
        0xFF84D6C3,
    });
}

ColorScheme AppTheme::_scheme(Brightness brightness, Backdrop backdrop)
{
    // The generated scheme is only the base. Tertiary, error, surfaceVariant, surfaceDim,
    // surfaceBright, the inverse roles, shadow, scrim and surfaceTint keep their generated values,
    // because nothing below sets them.
    ColorScheme s = _generatedScheme(brightness);
    const bool light = brightness == Brightness::Light;
    // Chooses a role's light or dark ARGB value by the brightness captured once above.
    const auto set
        = [light](QColor &role, QRgb l, QRgb d) { role = QColor::fromRgba(light ? l : d); };
    set(s.primary, 0xFF0E6B5C, 0xFF7BD4C0);
    set(s.onPrimary, 0xFFFFFFFF, 0xFF00382F);
    set(s.primaryContainer, 0xFFCDEBE2, 0xFF0F5247);
    set(s.onPrimaryContainer, 0xFF00201A, 0xFFC9EFE5);
    set(s.secondary, 0xFF9A7614, 0xFFE0BE63);
    set(s.onSecondary, 0xFFFFFFFF, 0xFF3B2F00);
    set(s.secondaryContainer, 0xFFF5E7BF, 0xFF4A3B0A);
    set(s.onSecondaryContainer, 0xFF3A2C00, 0xFFF7E3A8);
    set(s.surface, 0xFFF7F4EC, 0xFF0C1613);
    set(s.onSurface, 0xFF1B2622, 0xFFE4EEE9);
    set(s.onSurfaceVariant, 0xFF58645F, 0xFFA5B4AE);
    set(s.surfaceContainerLowest, 0xFFFFFFFF, 0xFF08100E);
    set(s.surfaceContainerLow, 0xFFFCFAF4, 0xFF111D1A);
    set(s.surfaceContainer, 0xFFF1EDE3, 0xFF15231F);
    set(s.surfaceContainerHigh, 0xFFEBE6DA, 0xFF1B2B27);
    set(s.surfaceContainerHighest, 0xFFE4DECF, 0xFF22342F);
    set(s.outline, 0xFFB9B3A4, 0xFF52625D);
    set(s.outlineVariant, 0xFFE2DCCD, 0xFF263631);

    // The surfaces and their inks of the two reading backdrops; the accents
    // stay the theme's. Paper: an unbleached page with brown ink. Dim: a
    // neutral grey, less black than the dark theme, for reading at night.
    const auto surfaces = [&s](std::array<QRgb, 10> c) {
        // The ten values go in this order: surface, onSurface, onSurfaceVariant, the five surface
        // containers from lowest to highest, outline, outlineVariant. They overwrite the app
        // values set just above for those roles.
        s.surface = QColor::fromRgba(c[0]);
        s.onSurface = QColor::fromRgba(c[1]);
        s.onSurfaceVariant = QColor::fromRgba(c[2]);
        s.surfaceContainerLowest = QColor::fromRgba(c[3]);
        s.surfaceContainerLow = QColor::fromRgba(c[4]);
        s.surfaceContainer = QColor::fromRgba(c[5]);
        s.surfaceContainerHigh = QColor::fromRgba(c[6]);
        s.surfaceContainerHighest = QColor::fromRgba(c[7]);
        s.outline = QColor::fromRgba(c[8]);
        s.outlineVariant = QColor::fromRgba(c[9]);
    };
    // A backdrop applies only with its own brightness: Paper with dark, or Dim with light, leaves
    // the plain scheme. _build already maps those pairings to Plain, so this check matters only
    // when _scheme is called directly.
    if (backdrop == Backdrop::Paper && light)
        surfaces({ 0xFFF3EAD3, 0xFF33291A, 0xFF5E513C, 0xFFFBF6E9, 0xFFF8F1DF, 0xFFEDE3CA,
            0xFFE7DCC0, 0xFFE0D4B6, 0xFFAC9C7B, 0xFFD9CCAD });
    else if (backdrop == Backdrop::Dim && !light)
        surfaces({ 0xFF2A2C2E, 0xFFE3E3E1, 0xFFB3B6B4, 0xFF222426, 0xFF2F3133, 0xFF343639,
            0xFF3B3D40, 0xFF434548, 0xFF6E7275, 0xFF46494C });
    return s;
}

ThemeData AppTheme::_build(Brightness brightness, Backdrop backdrop)
{
    const bool light = brightness == Brightness::Light;
    // The pairing is normalised before anything else, so t.backdrop records the backdrop actually
    // drawn. For example, _build(Dark, Paper) yields the same theme as dark().
    if ((backdrop == Backdrop::Paper && !light) || (backdrop == Backdrop::Dim && light))
        backdrop = Backdrop::Plain;
    ThemeData t;
    t.brightness = brightness;
    t.backdrop = backdrop;
    t.scheme = _scheme(brightness, backdrop);
    const ColorScheme &c = t.scheme;
    t.fontFamily = kFontFamily;
    // The page background follows the backdrop's surface, so Paper and Dim change it as well.
    t.pageBackground = c.surface;

    // Material 3 default sizes; weights, line heights and colours are ours.
    t.headlineSmall = textStyle(24, QFont::Bold, 1.3, c.onSurface);
    t.titleLarge = textStyle(22, QFont::Bold, 1.3, c.onSurface);
    t.titleMedium = textStyle(16, QFont::Bold, 1.35, c.onSurface);
    t.titleSmall = textStyle(14, QFont::Medium, 1.4, c.onSurface);
    t.bodyLarge = textStyle(16, QFont::Normal, 1.55, c.onSurface);
    t.bodyMedium = textStyle(14, QFont::Normal, 1.55, c.onSurface);
    // Small body text takes the muted onSurfaceVariant ink rather than onSurface.
    t.bodySmall = textStyle(12, QFont::Normal, 1.45, c.onSurfaceVariant);
    t.labelLarge = textStyle(14, QFont::Medium, 1.3, c.onSurface);

    t.appBar.background = c.surface;
    t.appBar.foreground = c.onSurface;
    t.appBar.titleFont = font(20, QFont::Bold);
    t.appBar.titleColor = c.onSurface;

    // Only the card's colours vary by theme; radius 20 and border width 1 stay at CardStyle's
    // defaults.
    t.card.color = light ? c.surfaceContainerLowest : c.surfaceContainerLow;
    t.card.borderColor = c.outlineVariant;

    NavigationBarStyle &nav = t.navigationBar;
    nav.background = c.surfaceContainerLow;
    nav.indicator = c.primaryContainer;
    // 12.5 rounds to 13 px in Qt Quick's whole-pixel fonts.
    nav.selectedLabelFont = font(12.5, QFont::Bold);
    nav.selectedLabelColor = c.onSurface;
    nav.labelFont = font(12.5, QFont::Medium);
    nav.labelColor = c.onSurfaceVariant;
    nav.selectedIconColor = c.onPrimaryContainer;
    nav.iconColor = c.onSurfaceVariant;

    // Filled and outlined buttons raise minHeight to 48 and widen the padding. The text button
    // below keeps ButtonStyle's defaults: 40 high, 12 by 8 padding, a transparent background and
    // no border.
    ButtonStyle &filled = t.filledButton;
    filled.minWidth = 64;
    filled.minHeight = 48;
    filled.paddingHorizontal = 22;
    filled.paddingVertical = 12;
    filled.background = c.primary;
    filled.foreground = c.onPrimary;
    filled.font = font(15, QFont::Bold);

    ButtonStyle &outlined = t.outlinedButton;
    outlined.minWidth = 64;
    outlined.minHeight = 48;
    outlined.paddingHorizontal = 20;
    outlined.paddingVertical = 12;
    // The outlined button sets a border but no background, so its fill stays transparent.
    outlined.foreground = c.primary;
    outlined.borderWidth = 1;
    outlined.borderColor = c.outline;
    outlined.font = font(15, QFont::Medium);

    ButtonStyle &text = t.textButton;
    text.foreground = c.primary;
    text.font = font(15, QFont::Medium);

    t.fab.background = c.primary;
    t.fab.foreground = c.onPrimary;
    t.fab.extendedLabelFont = font(15, QFont::Bold);

    TextFieldStyle &field = t.textField;
    field.fill = light ? c.surfaceContainerLowest : c.surfaceContainerHigh;
    field.borderColor = c.outlineVariant;
    field.focusedBorderColor = c.primary;
    field.errorColor = c.error;
    field.hintColor = c.onSurfaceVariant;

    ListTileStyle &tile = t.listTile;
    tile.iconColor = c.onSurfaceVariant;
    tile.titleFont = font(16, QFont::Medium);
    tile.titleColor = c.onSurface;
    tile.subtitleFont = font(13);
    tile.subtitleColor = c.onSurfaceVariant;

    t.bottomSheet.background = c.surfaceContainerLow;
    t.bottomSheet.dragHandleColor = c.outline;

    t.dialog.background = c.surfaceContainerLow;
    t.dialog.titleFont = font(20, QFont::Bold);
    t.dialog.titleColor = c.onSurface;

    // In light themes the snack bar takes a fixed colour outside the scheme, with white text and
    // inversePrimary for the action. In dark themes it uses the highest container and the normal
    // ink.
    t.snackBar.background = light ? QColor::fromRgba(0xFF1F3530) : c.surfaceContainerHighest;
    t.snackBar.textColor = light ? QColor(Qt::white) : c.onSurface;
    t.snackBar.actionColor = light ? c.inversePrimary : c.primary;
    t.snackBar.font = font(14);

    t.divider.color = c.outlineVariant;

    t.progressIndicator.color = c.primary;
    t.progressIndicator.trackColor = c.surfaceContainerHighest;

    t.segmentedButton.selectedBackground = c.primaryContainer;
    t.segmentedButton.selectedForeground = c.onPrimaryContainer;
    t.segmentedButton.foreground = c.onSurface;
    t.segmentedButton.borderColor = c.outline;

    t.tooltip.background = c.inverseSurface;
    t.tooltip.font = font(12);
    t.tooltip.textColor = c.onInverseSurface;

    // Only the gradient depends on brightness. The card's text, button and ring colours keep
    // NowCardStyle's defaults in every theme, and no backdrop changes them.
    t.nowCard.gradientStart = QColor::fromRgba(light ? 0xFF12806D : 0xFF17574B);
    t.nowCard.gradientEnd = QColor::fromRgba(light ? 0xFF0A4C42 : 0xFF0D302A);
    return t;
}

ThemeData AppTheme::lerp(const ThemeData &from, const ThemeData &to, qreal t)
{
    // At t >= 1 the target itself is returned, so the last frame of a transition compares equal to
    // it rather than to a float-mixed copy.
    if (t >= 1.0)
        return to;
    // Copying the target first gives out the target's brightness, backdrop, fontFamily and every
    // non-colour value.
    ThemeData out = to;
    out.scheme = lerpGadget(from.scheme, to.scheme, t);
    // pageBackground is a plain member, not a gadget property, so it is mixed directly.
    out.pageBackground = mix(from.pageBackground, to.pageBackground, t);
    // Member pointers let one loop mix all eight text styles. A text style added to ThemeData but
    // missing here switches to the target at once.
    TextStyle ThemeData::*texts[] = {
        &ThemeData::headlineSmall,
        &ThemeData::titleLarge,
        &ThemeData::titleMedium,
        &ThemeData::titleSmall,
        &ThemeData::bodyLarge,
        &ThemeData::bodyMedium,
        &ThemeData::bodySmall,
        &ThemeData::labelLarge,
    };
    for (auto member : texts)
        out.*member = lerpGadget(from.*member, to.*member, t);
    // Each component style is mixed on its own line. A style added to ThemeData but not listed
    // here jumps straight to the target, because out started as a copy of it.
    out.appBar = lerpGadget(from.appBar, to.appBar, t);
    out.card = lerpGadget(from.card, to.card, t);
    out.navigationBar = lerpGadget(from.navigationBar, to.navigationBar, t);
    out.filledButton = lerpGadget(from.filledButton, to.filledButton, t);
    out.outlinedButton = lerpGadget(from.outlinedButton, to.outlinedButton, t);
    out.textButton = lerpGadget(from.textButton, to.textButton, t);
    out.fab = lerpGadget(from.fab, to.fab, t);
    out.textField = lerpGadget(from.textField, to.textField, t);
    out.listTile = lerpGadget(from.listTile, to.listTile, t);
    out.bottomSheet = lerpGadget(from.bottomSheet, to.bottomSheet, t);
    out.dialog = lerpGadget(from.dialog, to.dialog, t);
    out.snackBar = lerpGadget(from.snackBar, to.snackBar, t);
    out.divider = lerpGadget(from.divider, to.divider, t);
    out.progressIndicator = lerpGadget(from.progressIndicator, to.progressIndicator, t);
    out.segmentedButton = lerpGadget(from.segmentedButton, to.segmentedButton, t);
    out.tooltip = lerpGadget(from.tooltip, to.tooltip, t);
    out.nowCard = lerpGadget(from.nowCard, to.nowCard, t);
    return out;
}
