#pragma once

#include "platform/color_scheme.h"
#include "services/app_settings.h"
#include "theme/app_theme.h"

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The active theme for QML: every colour role, text style and component
// setting of the light or the dark theme, following the theme mode of the
// settings (system follows the desktop's colour scheme where it says one,
// else the platform's palette where Qt can tell, else light). A switch
// blends the colours over themeAnimationMs.
class Theme final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(int themeAnimationMs READ themeAnimationMs WRITE setThemeAnimationMs NOTIFY
            themeAnimationMsChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(ColorScheme scheme READ scheme NOTIFY changed)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed)

    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY changed)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY changed)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor onError READ onError NOTIFY changed)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY changed)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor surfaceDim READ surfaceDim NOTIFY changed)
    Q_PROPERTY(QColor surfaceBright READ surfaceBright NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY changed)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY changed)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY changed)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint NOTIFY changed)

    Q_PROPERTY(TextStyle headlineSmall READ headlineSmall NOTIFY changed)
    Q_PROPERTY(TextStyle titleLarge READ titleLarge NOTIFY changed)
    Q_PROPERTY(TextStyle titleMedium READ titleMedium NOTIFY changed)
    Q_PROPERTY(TextStyle titleSmall READ titleSmall NOTIFY changed)
    Q_PROPERTY(TextStyle bodyLarge READ bodyLarge NOTIFY changed)
    Q_PROPERTY(TextStyle bodyMedium READ bodyMedium NOTIFY changed)
    Q_PROPERTY(TextStyle bodySmall READ bodySmall NOTIFY changed)
    Q_PROPERTY(TextStyle labelLarge READ labelLarge NOTIFY changed)

    Q_PROPERTY(AppBarStyle appBar READ appBar NOTIFY changed)
    Q_PROPERTY(CardStyle card READ card NOTIFY changed)
    Q_PROPERTY(NavigationBarStyle navigationBar READ navigationBar NOTIFY changed)
    Q_PROPERTY(ButtonStyle filledButton READ filledButton NOTIFY changed)
    Q_PROPERTY(ButtonStyle outlinedButton READ outlinedButton NOTIFY changed)
    Q_PROPERTY(ButtonStyle textButton READ textButton NOTIFY changed)
    Q_PROPERTY(FabStyle fab READ fab NOTIFY changed)
    Q_PROPERTY(TextFieldStyle textField READ textField NOTIFY changed)
    Q_PROPERTY(ListTileStyle listTile READ listTile NOTIFY changed)
    Q_PROPERTY(BottomSheetStyle bottomSheet READ bottomSheet NOTIFY changed)
    Q_PROPERTY(DialogStyle dialog READ dialog NOTIFY changed)
    Q_PROPERTY(SnackBarStyle snackBar READ snackBar NOTIFY changed)
    Q_PROPERTY(DividerStyle divider READ divider NOTIFY changed)
    Q_PROPERTY(ProgressIndicatorStyle progressIndicator READ progressIndicator NOTIFY changed)
    Q_PROPERTY(SegmentedButtonStyle segmentedButton READ segmentedButton NOTIFY changed)
    Q_PROPERTY(TooltipStyle tooltip READ tooltip NOTIFY changed)
    Q_PROPERTY(NowCardStyle nowCard READ nowCard NOTIFY changed)

public:
    explicit Theme(AppSettings *settings, QObject *parent = nullptr);
    static Theme *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool dark() const { return _to.brightness == Brightness::Dark; }
    [[nodiscard]] int themeAnimationMs() const { return _animationMs; }
    void setThemeAnimationMs(int ms);
    [[nodiscard]] QString fontFamily() const { return AppTheme::kFontFamily; }
    [[nodiscard]] ColorScheme scheme() const { return _current.scheme; }
    [[nodiscard]] QColor pageBackground() const { return _current.pageBackground; }
    // The theme as drawn now (part way through a switch while one runs).
    [[nodiscard]] const ThemeData &current() const { return _current; }

    // What the platform says, for the system mode. Watched on palette
    // changes; tests set it directly.
    void setSystemDark(bool dark);
    // The desktop's light or dark, which wins over the palette once it
    // says one (not owned; the app's is the portal's).
    void followColorScheme(ColorSchemeSource *source);
    // Ends a running switch at its target.
    Q_INVOKABLE void finishAnimation();

    [[nodiscard]] QColor primary() const { return _current.scheme.primary; }
    [[nodiscard]] QColor onPrimary() const { return _current.scheme.onPrimary; }
    [[nodiscard]] QColor primaryContainer() const { return _current.scheme.primaryContainer; }
    [[nodiscard]] QColor onPrimaryContainer() const { return _current.scheme.onPrimaryContainer; }
    [[nodiscard]] QColor secondary() const { return _current.scheme.secondary; }
    [[nodiscard]] QColor onSecondary() const { return _current.scheme.onSecondary; }
    [[nodiscard]] QColor secondaryContainer() const { return _current.scheme.secondaryContainer; }
    [[nodiscard]] QColor onSecondaryContainer() const
    {
        return _current.scheme.onSecondaryContainer;
    }
    [[nodiscard]] QColor tertiary() const { return _current.scheme.tertiary; }
    [[nodiscard]] QColor onTertiary() const { return _current.scheme.onTertiary; }
    [[nodiscard]] QColor tertiaryContainer() const { return _current.scheme.tertiaryContainer; }
    [[nodiscard]] QColor onTertiaryContainer() const { return _current.scheme.onTertiaryContainer; }
    [[nodiscard]] QColor error() const { return _current.scheme.error; }
    [[nodiscard]] QColor onError() const { return _current.scheme.onError; }
    [[nodiscard]] QColor errorContainer() const { return _current.scheme.errorContainer; }
    [[nodiscard]] QColor onErrorContainer() const { return _current.scheme.onErrorContainer; }
    [[nodiscard]] QColor surface() const { return _current.scheme.surface; }
    [[nodiscard]] QColor onSurface() const { return _current.scheme.onSurface; }
    [[nodiscard]] QColor surfaceVariant() const { return _current.scheme.surfaceVariant; }
    [[nodiscard]] QColor onSurfaceVariant() const { return _current.scheme.onSurfaceVariant; }
    [[nodiscard]] QColor surfaceDim() const { return _current.scheme.surfaceDim; }
    [[nodiscard]] QColor surfaceBright() const { return _current.scheme.surfaceBright; }
    [[nodiscard]] QColor surfaceContainerLowest() const
    {
        return _current.scheme.surfaceContainerLowest;
    }
    [[nodiscard]] QColor surfaceContainerLow() const { return _current.scheme.surfaceContainerLow; }
    [[nodiscard]] QColor surfaceContainer() const { return _current.scheme.surfaceContainer; }
    [[nodiscard]] QColor surfaceContainerHigh() const
    {
        return _current.scheme.surfaceContainerHigh;
    }
    [[nodiscard]] QColor surfaceContainerHighest() const
    {
        return _current.scheme.surfaceContainerHighest;
    }
    [[nodiscard]] QColor outline() const { return _current.scheme.outline; }
    [[nodiscard]] QColor outlineVariant() const { return _current.scheme.outlineVariant; }
    [[nodiscard]] QColor inverseSurface() const { return _current.scheme.inverseSurface; }
    [[nodiscard]] QColor onInverseSurface() const { return _current.scheme.onInverseSurface; }
    [[nodiscard]] QColor inversePrimary() const { return _current.scheme.inversePrimary; }
    [[nodiscard]] QColor shadow() const { return _current.scheme.shadow; }
    [[nodiscard]] QColor scrim() const { return _current.scheme.scrim; }
    [[nodiscard]] QColor surfaceTint() const { return _current.scheme.surfaceTint; }

    [[nodiscard]] TextStyle headlineSmall() const { return _current.headlineSmall; }
    [[nodiscard]] TextStyle titleLarge() const { return _current.titleLarge; }
    [[nodiscard]] TextStyle titleMedium() const { return _current.titleMedium; }
    [[nodiscard]] TextStyle titleSmall() const { return _current.titleSmall; }
    [[nodiscard]] TextStyle bodyLarge() const { return _current.bodyLarge; }
    [[nodiscard]] TextStyle bodyMedium() const { return _current.bodyMedium; }
    [[nodiscard]] TextStyle bodySmall() const { return _current.bodySmall; }
    [[nodiscard]] TextStyle labelLarge() const { return _current.labelLarge; }

    [[nodiscard]] AppBarStyle appBar() const { return _current.appBar; }
    [[nodiscard]] CardStyle card() const { return _current.card; }
    [[nodiscard]] NavigationBarStyle navigationBar() const { return _current.navigationBar; }
    [[nodiscard]] ButtonStyle filledButton() const { return _current.filledButton; }
    [[nodiscard]] ButtonStyle outlinedButton() const { return _current.outlinedButton; }
    [[nodiscard]] ButtonStyle textButton() const { return _current.textButton; }
    [[nodiscard]] FabStyle fab() const { return _current.fab; }
    [[nodiscard]] TextFieldStyle textField() const { return _current.textField; }
    [[nodiscard]] ListTileStyle listTile() const { return _current.listTile; }
    [[nodiscard]] BottomSheetStyle bottomSheet() const { return _current.bottomSheet; }
    [[nodiscard]] DialogStyle dialog() const { return _current.dialog; }
    [[nodiscard]] SnackBarStyle snackBar() const { return _current.snackBar; }
    [[nodiscard]] DividerStyle divider() const { return _current.divider; }
    [[nodiscard]] ProgressIndicatorStyle progressIndicator() const
    {
        return _current.progressIndicator;
    }
    [[nodiscard]] SegmentedButtonStyle segmentedButton() const { return _current.segmentedButton; }
    [[nodiscard]] TooltipStyle tooltip() const { return _current.tooltip; }
    [[nodiscard]] NowCardStyle nowCard() const { return _current.nowCard; }
signals:
    void changed();
    void themeAnimationMsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _update();
    [[nodiscard]] static bool _platformDark();
    [[nodiscard]] bool _systemIsDark() const;

    QPointer<AppSettings> _settings;
    bool _systemDark = false;
    QPointer<ColorSchemeSource> _colorScheme;
    int _animationMs = 200;
    ThemeData _from;
    ThemeData _to;
    ThemeData _current;
    QVariantAnimation _animation;
};
