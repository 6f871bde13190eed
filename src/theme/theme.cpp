/*
 * Holds the app's colour theme and animates between variants of brightness and backdrop. Settings
 * changes, a followed colour-scheme source and platform palette changes all lead to _update.
 * _update works out the target from theme mode and reading background and, when it differs from
 * _to, blends from whatever is shown now toward it. Every animation step stores
 * AppTheme::lerp(_from, _to, t) in _current and emits changed; finishAnimation snaps _current to
 * _to.
 */
#include "theme/theme.h"

#include "services/app_scope.h"
#include "theme/font_registry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

Theme::Theme(AppSettings *settings, QObject *parent)
    : QObject(parent)
    , _settings(settings)
    , _systemDark(_platformDark())
{
    // _to gets a value before _update runs, since _update compares against it.
    _to = AppTheme::_build(Brightness::Light);
    _current = _to;
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &t) {
        _current = AppTheme::lerp(_from, _to, t.toReal());
        emit changed();
    });
    connect(&_animation, &QVariantAnimation::finished, this, &Theme::finishAnimation);
    if (_settings)
        connect(_settings, &AppSettings::changed, this, &Theme::_update);
    if (qApp)
        qApp->installEventFilter(this);
    // Any animation _update starts here is stopped at once by finishAnimation.
    _update();
    // The first theme is not a switch.
    finishAnimation();
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    // The interface face is registered before the theme that draws with it exists.
    FontRegistry::ensureInterface();
    auto *theme = new Theme(AppScope::instance()->settings());
    theme->followColorScheme(AppScope::instance()->colorScheme());
    return theme;
}

void Theme::setThemeAnimationMs(int ms)
{
    // Negative values clamp to 0, and 0 makes every switch snap.
    ms = std::max(ms, 0);
    if (ms == _animationMs)
        return;
    _animationMs = ms;
    emit themeAnimationMsChanged();
}

void Theme::setSystemDark(bool dark)
{
    if (dark == _systemDark)
        return;
    _systemDark = dark;
    _update();
}

void Theme::followColorScheme(ColorSchemeSource *source)
{
    // Drops every connection from the old source to this object, so only one source drives
    // _update.
    if (_colorScheme)
        disconnect(_colorScheme, nullptr, this, nullptr);
    _colorScheme = source;
    if (source)
        connect(source, &ColorSchemeSource::schemeChanged, this, &Theme::_update);
    _update();
}

void Theme::finishAnimation()
{
    _animation.stop();
    if (_current == _to)
        return;
    _current = _to;
    emit changed();
}

bool Theme::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        setSystemDark(_platformDark());
    // The event is never consumed; the filter only watches for palette changes.
    return QObject::eventFilter(watched, event);
}

void Theme::_update()
{
    // The reading face in use is registered before anything draws in it
    // (the font pickers register the ones they show).
    if (_settings)
        FontRegistry::ensureFamily(_settings->readingFont());
    using Mode = AppSettings::ThemeMode;
    const Mode mode = _settings ? _settings->themeMode() : Mode::System;
    const bool dark = mode == Mode::Dark || (mode == Mode::System && _systemIsDark());
    Brightness target = dark ? Brightness::Dark : Brightness::Light;
    // A reading background of one's own decides the page over the mode.
    using Background = AppSettings::ReadingBackground;
    Backdrop backdrop = Backdrop::Plain;
    // Example: mode Dark with a Paper background gives Light brightness and the Paper backdrop.
    switch (_settings ? _settings->readingBackground() : Background::Theme) {
    case Background::Paper:
        target = Brightness::Light;
        backdrop = Backdrop::Paper;
        break;
    case Background::Dim:
        target = Brightness::Dark;
        backdrop = Backdrop::Dim;
        break;
    case Background::Theme:
        break;
    }
    // A change of reading font alone registers the face above but emits nothing.
    if (target == _to.brightness && backdrop == _to.backdrop)
        return;
    // Starting from _current rather than the old _to lets a switch made mid-animation continue
    // from the blended colours.
    _from = _current;
    _to = AppTheme::_build(target, backdrop);
    _animation.stop();
    if (_animationMs <= 0) {
        finishAnimation();
        return;
    }
    _animation.setDuration(_animationMs);
    _animation.start();
    // dark() answers the target at once.
    emit changed();
}

bool Theme::_systemIsDark() const
{
    // An explicit Dark or Light from the source wins; otherwise the palette-derived _systemDark
    // decides.
    switch (_colorScheme ? _colorScheme->scheme() : ColorSchemeSource::Scheme::Unknown) {
    case ColorSchemeSource::Scheme::Dark:
        return true;
    case ColorSchemeSource::Scheme::Light:
        return false;
    case ColorSchemeSource::Scheme::Unknown:
    case ColorSchemeSource::Scheme::NoPreference:
        break;
    }
    return _systemDark;
}

bool Theme::_platformDark()
{
    // Qt 6.4 has no colour-scheme query; a dark window palette is the
    // platform's dark mode where its theme plugin reports one.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    // The palette counts as dark when the window background is darker than its text.
    return palette.color(QPalette::Window).lightness()
        < palette.color(QPalette::WindowText).lightness();
}
