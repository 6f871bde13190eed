#include "services/prayer_scope.h"

PrayerScope *PrayerScope::_instance()
{
    static PrayerScope *scope = new PrayerScope; // lives as long as the process
    return scope;
}

void PrayerScope::install(PrayerSettings *settings, PrayerDay *day)
{
    PrayerScope *scope = _instance();
    scope->_settings = settings;
    scope->_day = day;
    emit scope->installed();
}

PrayerScope *PrayerScope::create(QQmlEngine *, QJSEngine *)
{
    PrayerScope *scope = _instance();
    QJSEngine::setObjectOwnership(scope, QJSEngine::CppOwnership);
    return scope;
}
