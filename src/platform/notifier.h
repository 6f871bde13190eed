#pragma once

#include <QObject>
#include <QString>

// A desktop notification: one per key at a time (a newer one of the same
// key replaces it).
struct Notification
{
    QString key;
    QString title;
    QString body;
};

// Delivers notifications to the desktop and says when the user acted on
// one. One real implementation (D-Bus, falling back to the tray icon's
// message) and a recording double for tests.
class Notifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the session has a notification service to take them.
    [[nodiscard]] virtual bool canNotify() const = 0;
    virtual void notify(const Notification &notification) = 0;

signals:
    // The notification of that key was clicked, or its "start" action chosen.
    void activated(const QString &key);
};
