/*
 * Declares the theme as plain value types. ColorScheme holds the colour roles, TextStyle and the
 * component styles hold fonts, sizes and colours, and ThemeData gathers one of each. Every style
 * is a Q_GADGET with MEMBER properties: this exposes it to QML, and it lets AppTheme::lerp find
 * the colours through the meta-object. AppTheme is a static-only factory whose light, dark, paper
 * and dim call _build. _build fills the fields that vary between themes and leaves the rest at the
 * defaults declared here.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The light and the dark theme as plain data: one colour scheme per
// brightness, the text styles and the settings of the components. The
// types are gadgets so that QML reads them through the Theme singleton
// (Theme.card.radius, Theme.titleLarge.font).

enum class Brightness { Light, Dark };
// What the pages are read on, over the brightness: the plain light or dark,
// a warm paper tone (light) or a dim grey for the night (dark).
enum class Backdrop { Plain, Paper, Dim };

// Material 3 colour roles.
struct ColorScheme
{
    // AppTheme::lerp walks this gadget's meta-object. A QColor field without a MEMBER property
    // would not be mixed and would jump to the target's value.
    Q_GADGET
    QML_VALUE_TYPE(colorScheme)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer)
    Q_PROPERTY(QColor tertiary MEMBER tertiary)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary)
    Q_PROPERTY(QColor tertiaryContainer MEMBER tertiaryContainer)
    Q_PROPERTY(QColor onTertiaryContainer MEMBER onTertiaryContainer)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor errorContainer MEMBER errorContainer)
    Q_PROPERTY(QColor onErrorContainer MEMBER onErrorContainer)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor surfaceVariant MEMBER surfaceVariant)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor surfaceDim MEMBER surfaceDim)
    Q_PROPERTY(QColor surfaceBright MEMBER surfaceBright)
    Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest)
    Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow)
    Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer)
    Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh)
    Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary)
    Q_PROPERTY(QColor shadow MEMBER shadow)
    Q_PROPERTY(QColor scrim MEMBER scrim)
    Q_PROPERTY(QColor surfaceTint MEMBER surfaceTint)

public:
    // A new role needs a Q_PROPERTY above, an entry in makeScheme's pointer list, and a value at
    // the same position in both ARGB lists of _generatedScheme.
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor surfaceDim, surfaceBright;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer;
    QColor surfaceContainerHigh, surfaceContainerHighest;
    QColor outline, outlineVariant;
    QColor inverseSurface, onInverseSurface, inversePrimary;
    QColor shadow, scrim, surfaceTint;

    bool operator==(const ColorScheme &) const = default;
};

// A text style: the font (family, pixel size, weight), the line height as a
// multiple of the size, and the colour.
struct TextStyle
{
    // color is the only QColor property, so lerp mixes just that; font and lineHeight come from
    // the target for the whole transition.
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(qreal size READ size)
    Q_PROPERTY(int weight READ weight)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight)
    // For Text.FixedHeight: the line height in pixels.
    Q_PROPERTY(qreal lineHeightPx READ lineHeightPx)
    Q_PROPERTY(QColor color MEMBER color)

public:
    // The built styles get their fonts from AppTheme::font, which sets a pixel size. A font sized
    // in points would make size() and lineHeightPx() read a pixelSize of -1.
    QFont font;
    qreal lineHeight = 1.0;
    QColor color;

    [[nodiscard]] qreal size() const { return font.pixelSize(); }
    [[nodiscard]] int weight() const { return font.weight(); }
    // For example, bodySmall at 12 px with 1.45 gives 17.4 px.
    [[nodiscard]] qreal lineHeightPx() const { return font.pixelSize() * lineHeight; }
    bool operator==(const TextStyle &) const = default;
};

struct AppBarStyle
{
    Q_GADGET
    QML_VALUE_TYPE(appBarStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal scrolledUnderElevation MEMBER scrolledUnderElevation)
    Q_PROPERTY(bool centerTitle MEMBER centerTitle)
    Q_PROPERTY(QFont titleFont MEMBER titleFont)
    Q_PROPERTY(QColor titleColor MEMBER titleColor)

public:
    // _build sets the colours and titleFont. Elevation, scrolledUnderElevation and centerTitle
    // keep these defaults in every built theme.
    QColor background, foreground;
    qreal elevation = 0, scrolledUnderElevation = 0;
    bool centerTitle = false;
    QFont titleFont;
    QColor titleColor;
    bool operator==(const AppBarStyle &) const = default;
};

struct CardStyle
{
    Q_GADGET
    QML_VALUE_TYPE(cardStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal margin MEMBER margin)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)

public:
    QColor color;
    // _build sets only color and borderColor, so radius 20 and borderWidth 1 hold in every built
    // theme.
    qreal elevation = 0, margin = 0, radius = 20, borderWidth = 1;
    QColor borderColor;
    bool operator==(const CardStyle &) const = default;
};

struct NavigationBarStyle
{
    Q_GADGET
    QML_VALUE_TYPE(navigationBarStyle)
    Q_PROPERTY(qreal height MEMBER height)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(QColor indicator MEMBER indicator)
    Q_PROPERTY(QFont selectedLabelFont MEMBER selectedLabelFont)
    Q_PROPERTY(QColor selectedLabelColor MEMBER selectedLabelColor)
    Q_PROPERTY(QFont labelFont MEMBER labelFont)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(QColor selectedIconColor MEMBER selectedIconColor)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)

public:
    // _build leaves height 68 and elevation 0 unchanged in every theme.
    qreal height = 68;
    QColor background;
    qreal elevation = 0;
    QColor indicator;
    QFont selectedLabelFont;
    QColor selectedLabelColor;
    QFont labelFont;
    QColor labelColor, selectedIconColor, iconColor;
    bool operator==(const NavigationBarStyle &) const = default;
};

// Filled, outlined and text buttons. A stadium shape has a corner radius of
// half the button's height.
struct ButtonStyle
{
    // One type serves the filled, outlined and text buttons. The fields _build leaves unset keep
    // the defaults below.
    Q_GADGET
    QML_VALUE_TYPE(buttonStyle)
    Q_PROPERTY(qreal minWidth MEMBER minWidth)
    Q_PROPERTY(qreal minHeight MEMBER minHeight)
    Q_PROPERTY(qreal paddingHorizontal MEMBER paddingHorizontal)
    Q_PROPERTY(qreal paddingVertical MEMBER paddingVertical)
    Q_PROPERTY(bool stadium MEMBER stadium)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(QFont font MEMBER font)

public:
    qreal minWidth = 64, minHeight = 40, paddingHorizontal = 12, paddingVertical = 8;
    // No built theme turns stadium off, so every button's corner radius is half its height.
    bool stadium = true;
    // With a transparent background and border colour and a zero border width by default, a button
    // that sets only a foreground, as the text button does, draws no fill and no outline.
    QColor background = Qt::transparent, foreground;
    qreal borderWidth = 0;
    QColor borderColor = Qt::transparent;
    QFont font;
    bool operator==(const ButtonStyle &) const = default;
};

struct FabStyle
{
    Q_GADGET
    QML_VALUE_TYPE(fabStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal pressedElevation MEMBER pressedElevation)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QFont extendedLabelFont MEMBER extendedLabelFont)

public:
    QColor background, foreground;
    // Elevation goes from 2 to 4 when pressed. The corner radius is a fixed 18 rather than derived
    // from the size.
    qreal elevation = 2, pressedElevation = 4, radius = 18;
    QFont extendedLabelFont;
    bool operator==(const FabStyle &) const = default;
};

struct TextFieldStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textFieldStyle)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(qreal paddingHorizontal MEMBER paddingHorizontal)
    Q_PROPERTY(qreal paddingVertical MEMBER paddingVertical)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor focusedBorderColor MEMBER focusedBorderColor)
    Q_PROPERTY(qreal focusedBorderWidth MEMBER focusedBorderWidth)
    Q_PROPERTY(QColor errorColor MEMBER errorColor)
    Q_PROPERTY(QColor hintColor MEMBER hintColor)
    Q_PROPERTY(bool dense MEMBER dense)

public:
    QColor fill;
    qreal paddingHorizontal = 16, paddingVertical = 14, radius = 16;
    QColor borderColor;
    qreal borderWidth = 1;
    QColor focusedBorderColor;
    // The focused border is 1.6 wide against 1 unfocused. No built theme changes dense, which
    // stays false.
    qreal focusedBorderWidth = 1.6;
    QColor errorColor, hintColor;
    bool dense = false;
    bool operator==(const TextFieldStyle &) const = default;
};

struct ListTileStyle
{
    Q_GADGET
    QML_VALUE_TYPE(listTileStyle)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(QFont titleFont MEMBER titleFont)
    Q_PROPERTY(QColor titleColor MEMBER titleColor)
    Q_PROPERTY(QFont subtitleFont MEMBER subtitleFont)
    Q_PROPERTY(qreal subtitleLineHeight MEMBER subtitleLineHeight)
    Q_PROPERTY(QColor subtitleColor MEMBER subtitleColor)
    Q_PROPERTY(qreal paddingHorizontal MEMBER paddingHorizontal)
    Q_PROPERTY(qreal paddingVertical MEMBER paddingVertical)

public:
    QColor iconColor;
    QFont titleFont;
    QColor titleColor;
    QFont subtitleFont;
    // _build sets only the colours and fonts, so line height 1.4 and padding of 20 by 0 are the
    // same in every theme.
    qreal subtitleLineHeight = 1.4;
    QColor subtitleColor;
    qreal paddingHorizontal = 20, paddingVertical = 0;
    bool operator==(const ListTileStyle &) const = default;
};

struct BottomSheetStyle
{
    Q_GADGET
    QML_VALUE_TYPE(bottomSheetStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal topRadius MEMBER topRadius)
    Q_PROPERTY(bool showDragHandle MEMBER showDragHandle)
    Q_PROPERTY(QColor dragHandleColor MEMBER dragHandleColor)

public:
    QColor background;
    // The top corners are rounded by 28 and the drag handle is shown; _build colours the handle
    // with the outline role.
    qreal topRadius = 28;
    bool showDragHandle = true;
    QColor dragHandleColor;
    bool operator==(const BottomSheetStyle &) const = default;
};

struct DialogStyle
{
    Q_GADGET
    QML_VALUE_TYPE(dialogStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QFont titleFont MEMBER titleFont)
    Q_PROPERTY(QColor titleColor MEMBER titleColor)

public:
    QColor background;
    // The radius stays 24 in every theme; _build sets the background, title font and title colour.
    qreal radius = 24;
    QFont titleFont;
    QColor titleColor;
    bool operator==(const DialogStyle &) const = default;
};

struct SnackBarStyle
{
    Q_GADGET
    QML_VALUE_TYPE(snackBarStyle)
    Q_PROPERTY(bool floating MEMBER floating)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor textColor MEMBER textColor)
    Q_PROPERTY(QColor actionColor MEMBER actionColor)
    Q_PROPERTY(QFont font MEMBER font)

public:
    // The bar floats with radius 14 in every theme; _build sets the background, the two text
    // colours and the font.
    bool floating = true;
    qreal radius = 14;
    QColor background, textColor, actionColor;
    QFont font;
    bool operator==(const SnackBarStyle &) const = default;
};

struct DividerStyle
{
    Q_GADGET
    QML_VALUE_TYPE(dividerStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal thickness MEMBER thickness)
    Q_PROPERTY(qreal space MEMBER space)

public:
    QColor color;
    // Thickness and space stay 1; _build sets only the colour, from outlineVariant.
    qreal thickness = 1, space = 1;
    bool operator==(const DividerStyle &) const = default;
};

struct ProgressIndicatorStyle
{
    Q_GADGET
    QML_VALUE_TYPE(progressIndicatorStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor trackColor MEMBER trackColor)

public:
    // _build draws the indicator in primary over a track of the highest surface container.
    QColor color, trackColor;
    bool operator==(const ProgressIndicatorStyle &) const = default;
};

struct SegmentedButtonStyle
{
    Q_GADGET
    QML_VALUE_TYPE(segmentedButtonStyle)
    Q_PROPERTY(QColor selectedBackground MEMBER selectedBackground)
    Q_PROPERTY(QColor selectedForeground MEMBER selectedForeground)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)

public:
    // _build sets all four from scheme roles, so every field here follows the brightness and the
    // backdrop.
    QColor selectedBackground, selectedForeground, foreground, borderColor;
    bool operator==(const SegmentedButtonStyle &) const = default;
};

struct TooltipStyle
{
    Q_GADGET
    QML_VALUE_TYPE(tooltipStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor textColor MEMBER textColor)

public:
    QColor background;
    qreal radius = 8;
    QFont font;
    QColor textColor;
    bool operator==(const TooltipStyle &) const = default;
};

// The sections tab's card of the hour: a deep green gradient in both
// themes, with white text and a gold ring.
struct NowCardStyle
{
    // Only the two gradient colours differ between the built themes; the other fields keep their
    // defaults.
    Q_GADGET
    QML_VALUE_TYPE(nowCardStyle)
    // The gradient runs from the top-start corner to the bottom-end one.
    Q_PROPERTY(QColor gradientStart MEMBER gradientStart)
    Q_PROPERTY(QColor gradientEnd MEMBER gradientEnd)
    Q_PROPERTY(QColor titleColor MEMBER titleColor)
    Q_PROPERTY(QColor captionColor MEMBER captionColor)
    Q_PROPERTY(QColor statusColor MEMBER statusColor)
    // Hover and press: a veil of this colour.
    Q_PROPERTY(QColor stateColor MEMBER stateColor)
    Q_PROPERTY(QColor buttonColor MEMBER buttonColor)
    Q_PROPERTY(QColor buttonTextColor MEMBER buttonTextColor)
    Q_PROPERTY(QColor ringColor MEMBER ringColor)
    Q_PROPERTY(QColor ringTrackColor MEMBER ringTrackColor)
    Q_PROPERTY(qreal radius MEMBER radius)

public:
    QColor gradientStart, gradientEnd;
    QColor titleColor = Qt::white;
    // Captions, status text and the ring track are white at 75%, 90% and 18% opacity over the
    // gradient.
    QColor captionColor = QColor::fromRgbF(1, 1, 1, 0.75);
    QColor statusColor = QColor::fromRgbF(1, 1, 1, 0.9);
    QColor stateColor = Qt::white;
    QColor buttonColor = Qt::white;
    // The same literal as the light theme's gradientEnd in _build.
    QColor buttonTextColor = QColor::fromRgba(0xFF0A4C42);
    QColor ringColor = QColor::fromRgba(0xFFE6C467);
    QColor ringTrackColor = QColor::fromRgbF(1, 1, 1, 0.18);
    qreal radius = 26;
    bool operator==(const NowCardStyle &) const = default;
};

// One whole theme.
struct ThemeData
{
    // These record what _build actually applied, after its pairing check; lerp takes both from the
    // target.
    Brightness brightness = Brightness::Light;
    Backdrop backdrop = Backdrop::Plain;
    ColorScheme scheme;
    QString fontFamily;
    // A copy of scheme.surface taken at build time. It is not a gadget property, so lerp mixes it
    // on its own.
    QColor pageBackground;

    // AppTheme::lerp lists these eight by member pointer, so a new text style must be added there
    // too.
    TextStyle headlineSmall, titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall, labelLarge;

    // lerp mixes each component style by name; a new one must be added there as well.
    AppBarStyle appBar;
    CardStyle card;
    NavigationBarStyle navigationBar;
    ButtonStyle filledButton, outlinedButton, textButton;
    FabStyle fab;
    TextFieldStyle textField;
    ListTileStyle listTile;
    BottomSheetStyle bottomSheet;
    DialogStyle dialog;
    SnackBarStyle snackBar;
    DividerStyle divider;
    ProgressIndicatorStyle progressIndicator;
    SegmentedButtonStyle segmentedButton;
    TooltipStyle tooltip;
    NowCardStyle nowCard;

    // Defaulted equality compares every field, fonts included.
    bool operator==(const ThemeData &) const = default;
};

class AppTheme final
{
public:
    // Every font from font() and every ThemeData::fontFamily uses this family.
    static inline const QString kFontFamily = QStringLiteral("IBMPlexSansArabic");
    // The same value is the light theme's primary override in _scheme.
    static constexpr QRgb kSeed = 0xFF0E6B5C;

    // Only static members, so no AppTheme object is ever made.
    AppTheme() = delete;

    // Each call builds a fresh ThemeData; nothing is cached.
    [[nodiscard]] static ThemeData light() { return _build(Brightness::Light); }
    [[nodiscard]] static ThemeData dark() { return _build(Brightness::Dark); }
    // These are the only pairings _build keeps. _build(Light, Dim) gives the same theme as
    // light().
    [[nodiscard]] static ThemeData paper() { return _build(Brightness::Light, Backdrop::Paper); }
    [[nodiscard]] static ThemeData dim() { return _build(Brightness::Dark, Backdrop::Dim); }

    // The theme for one brightness and backdrop (paper goes with light, dim
    // with dark; another pairing is the plain one).
    [[nodiscard]] static ThemeData _build(
        Brightness brightness, Backdrop backdrop = Backdrop::Plain);
    // The tonal scheme of the seed with the app's own roles laid over it,
    // and the backdrop's surfaces over those.
    [[nodiscard]] static ColorScheme _scheme(
        Brightness brightness, Backdrop backdrop = Backdrop::Plain);
    // The Material 3 tonal-spot scheme of the seed colour, unchanged.
    [[nodiscard]] static ColorScheme _generatedScheme(Brightness brightness);

    // A theme part way from one theme to another: colours mixed at t (0..1),
    // everything else taken from the target.
    [[nodiscard]] static ThemeData lerp(const ThemeData &from, const ThemeData &to, qreal t);

    // The interface font at a pixel size and weight.
    [[nodiscard]] static QFont font(qreal pixelSize, int weight = QFont::Normal);
};
