#pragma once

#include "platform/notifier.h"
#include "platform/tray_icon.h"

#include <QHash>
#include <QPointer>

// org.freedesktop.Notifications on the session bus, with the actions
// "default" (a click on the notification) and "start" ("ابدأ الآن"). Where
// the session has no notification service, or it fails the call, the tray
// icon's message says it instead (given a tray icon that is shown).
class DBusNotifier final : public Notifier
{
    Q_OBJECT

public:
    static constexpr const char *kService = "org.freedesktop.Notifications";
    static constexpr const char *kPath = "/org/freedesktop/Notifications";

    explicit DBusNotifier(TrayIcon *tray = nullptr, QObject *parent = nullptr);

    [[nodiscard]] bool canNotify() const override;
    void notify(const Notification &notification) override;

private slots:
    void _onActionInvoked(uint id, const QString &action);
    void _onClosed(uint id, uint reason);

private:
    void _fallBack(const Notification &notification);

    QPointer<TrayIcon> _tray;
    // Notification ids the service gave, and the keys they were sent for.
    QHash<uint, QString> _keys;
    QString _trayKey;
};
