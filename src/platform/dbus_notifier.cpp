#include "platform/dbus_notifier.h"

#include "core/app_id.h"
#include "platform/tray_icon.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QImage>

namespace {

// The "image-data" hint: the app's icon travels with the notification, so
// it shows whether or not the icon theme has it (a build run in place).
struct IconData
{
    QImage image;
};

QDBusArgument &operator<<(QDBusArgument &arg, const IconData &icon)
{
    const QImage img = icon.image.convertToFormat(QImage::Format_RGBA8888);
    arg.beginStructure();
    arg << img.width() << img.height() << int(img.bytesPerLine()) << true << 8 << 4
        << QByteArray(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes());
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, IconData &)
{
    return arg; // never read back
}

} // namespace

Q_DECLARE_METATYPE(IconData)

DBusNotifier::DBusNotifier(TrayIcon *tray, QObject *parent)
    : Notifier(parent)
    , _tray(tray)
{
    qDBusRegisterMetaType<IconData>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QString::fromLatin1(kService);
    const QString path = QString::fromLatin1(kPath);
    bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
        SLOT(_onActionInvoked(uint, QString)));
    bus.connect(service, path, service, QStringLiteral("NotificationClosed"), this,
        SLOT(_onClosed(uint, uint)));
    if (_tray)
        connect(_tray, &TrayIcon::messageClicked, this, [this] {
            if (!_trayKey.isEmpty())
                emit activated(_trayKey);
        });
}

bool DBusNotifier::canNotify() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QString service = QString::fromLatin1(kService);
    // A service may be started by the bus on the first call.
    return bus.interface()->isServiceRegistered(service).value()
        || bus.interface()->activatableServiceNames().value().contains(service);
}

void DBusNotifier::notify(const Notification &notification)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        _fallBack(notification);
        return;
    }
    // A newer notification of the same key replaces the one still shown.
    const uint replaces = _keys.key(notification.key, 0);
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService),
        QString::fromLatin1(kPath), QString::fromLatin1(kService), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(AppId::kId));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    const QImage icon(QStringLiteral(":/assets/images/app-icon.png"));
    if (!icon.isNull())
        hints.insert(QStringLiteral("image-data"),
            QVariant::fromValue(
                IconData { icon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation) }));
    call << QStringLiteral("تازورا") << replaces << QString::fromLatin1(AppId::kId)
         << notification.title << notification.body
         << QStringList { QStringLiteral("default"), QStringLiteral("فتح"), QStringLiteral("start"),
                QStringLiteral("ابدأ الآن") }
         << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, notification](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusPendingReply<uint> reply = *w;
            if (reply.isError()) {
                qWarning().noquote() << "تعذّر إرسال التذكير:" << reply.error().message();
                _fallBack(notification);
                return;
            }
            _keys.remove(_keys.key(notification.key, 0));
            _keys.insert(reply.value(), notification.key);
        });
}

void DBusNotifier::_onActionInvoked(uint id, const QString &action)
{
    const QString key = _keys.value(id);
    if (key.isEmpty() || (action != u"default" && action != u"start"))
        return;
    emit activated(key);
}

void DBusNotifier::_onClosed(uint id, uint)
{
    _keys.remove(id);
}

void DBusNotifier::_fallBack(const Notification &notification)
{
    if (!_tray || !TrayIcon::available() || !_tray->isVisible()) {
        qWarning().noquote() << "لا يصل التذكير إلى سطح المكتب:" << notification.title;
        return;
    }
    _trayKey = notification.key;
    _tray->showMessage(notification.title, notification.body);
}
