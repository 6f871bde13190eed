#include "app/reminders_scope.h"

RemindersScope *RemindersScope::_instance()
{
    static RemindersScope *scope = new RemindersScope; // lives as long as the process
    return scope;
}

void RemindersScope::install(ReminderController *controller)
{
    _instance()->_controller = controller;
}

RemindersScope *RemindersScope::create(QQmlEngine *, QJSEngine *)
{
    RemindersScope *scope = _instance();
    QJSEngine::setObjectOwnership(scope, QJSEngine::CppOwnership);
    return scope;
}
