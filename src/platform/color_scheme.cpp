#include "platform/color_scheme.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <functional>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Hands the portal's SettingChanged on whole: a slot taking the message
// matches whatever the signal carries, where one taking the arguments is
// matched by their types (and a variant's is not found by name in Qt 6.4).
class SettingChangedRelay final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    std::function<void(const QDBusMessage &)> onMessage;

public slots:
    void relay(const QDBusMessage &message) { onMessage(message); }
};

} // namespace

PortalColorScheme::PortalColorScheme(const QDBusConnection &bus, QObject *parent)
    : ColorSchemeSource(parent)
    , _bus(bus)
{
    if (!_bus.isConnected())
        return;
    auto *relay = new SettingChangedRelay(this);
    relay->onMessage = [this](const QDBusMessage &message) {
        const QVariantList args = message.arguments();
        if (args.size() == 3)
            settingChanged(
                args.at(0).toString(), args.at(1).toString(), args.at(2).value<QDBusVariant>());
    };
    _bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), relay,
        SLOT(relay(QDBusMessage)));
    // A portal started (or restarted) after us is asked once it is there.
    _watcher
        = new QDBusServiceWatcher(kService, _bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { _read(true); });
    _read(true);
}

std::optional<ColorSchemeSource::Scheme> PortalColorScheme::schemeFrom(const QVariant &value)
{
    QVariant v = value;
    for (int depth = 0; depth < 3 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        v = v.value<QDBusVariant>().variant();
    qint64 number = -1;
    switch (v.metaType().id()) {
    case QMetaType::UInt:
        number = v.toUInt();
        break;
    case QMetaType::Int:
        number = v.toInt();
        break;
    default:
        return std::nullopt;
    }
    switch (number) {
    case 1:
        return Scheme::Dark;
    case 2:
        return Scheme::Light;
    default:
        return Scheme::NoPreference;
    }
}

void PortalColorScheme::settingChanged(
    const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    if (nameSpace == kNamespace && key == kKey)
        _apply(value.variant());
}

void PortalColorScheme::_read(bool readOne)
{
    // ReadOne is the portal's current call; an older portal knows only
    // Read, which answers the same wrapped in one more variant.
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, kInterface, readOne ? QStringLiteral("ReadOne") : QStringLiteral("Read"));
    call << kNamespace << kKey;
    auto *watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, readOne](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusMessage reply = w->reply();
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                _apply(reply.arguments().constFirst());
                return;
            }
            if (readOne && reply.errorName() == u"org.freedesktop.DBus.Error.UnknownMethod")
                _read(false);
        });
}

void PortalColorScheme::_apply(const QVariant &value)
{
    if (const std::optional<Scheme> scheme = schemeFrom(value))
        setScheme(*scheme);
}

#include "color_scheme.moc"
