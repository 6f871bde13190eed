#pragma once

#include "app/reminder_controller.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The reminders' link to the desktop for QML, as Reminders.controller. It
// stays with the composition root that makes the controller, apart from
// the services' registry below the screens.
class RemindersScope final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Reminders)
    QML_SINGLETON
    // Null where none was installed (tests of single screens).
    Q_PROPERTY(ReminderController *controller READ controller CONSTANT)

public:
    // Called by main before any QML that uses it loads.
    static void install(ReminderController *controller);
    static RemindersScope *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] ReminderController *controller() const { return _controller; }

private:
    RemindersScope() = default;
    static RemindersScope *_instance();

    ReminderController *_controller = nullptr;
};
