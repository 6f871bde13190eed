#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>

#include <optional>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

// What the desktop says about light and dark, for the theme's "system"
// mode. Unknown until it is told; then the last answer it gave stays, also
// when it goes quiet or away.
class ColorSchemeSource : public QObject
{
    Q_OBJECT

public:
    enum class Scheme {
        // Nothing heard (yet): the palette decides, as without a source.
        Unknown,
        // The desktop has no preference: the palette decides too.
        NoPreference,
        Dark,
        Light,
    };
    Q_ENUM(Scheme)

    explicit ColorSchemeSource(QObject *parent = nullptr)
        : QObject(parent)
    { }

    [[nodiscard]] Scheme scheme() const { return _scheme; }

signals:
    void schemeChanged();

protected:
    void setScheme(Scheme scheme)
    {
        if (scheme == _scheme)
            return;
        _scheme = scheme;
        emit schemeChanged();
    }

private:
    Scheme _scheme = Scheme::Unknown;
};

// The desktop portal's org.freedesktop.appearance color-scheme (GNOME and
// KDE publish theirs there), read and followed over D-Bus without ever
// blocking: every call is asynchronous, and a wrong or missing answer
// leaves the scheme as it was. Read again whenever the portal (re)appears.
class PortalColorScheme final : public ColorSchemeSource
{
    Q_OBJECT

public:
    explicit PortalColorScheme(
        const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // The scheme a portal value stands for: 1 dark, 2 light, any other
    // number no preference (as the portal's documentation asks); nothing
    // for a value that is no number. Variants inside variants (the older
    // Read wraps its answer once more) are opened.
    [[nodiscard]] static std::optional<Scheme> schemeFrom(const QVariant &value);

    // The portal's SettingChanged, as its relay hands it over.
    void settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void _read(bool readOne);
    void _apply(const QVariant &value);

    QDBusConnection _bus;
    QDBusServiceWatcher *_watcher = nullptr;
};

// A test's stand-in: says what it is told.
class FixedColorScheme final : public ColorSchemeSource
{
    Q_OBJECT

public:
    using ColorSchemeSource::ColorSchemeSource;
    using ColorSchemeSource::setScheme;
};
