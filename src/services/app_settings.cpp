#include "services/app_settings.h"

#include "app/preference_store.h"

namespace {
const QString kThemeModeKey = QStringLiteral("themeMode");
}

AppSettings::AppSettings(PreferenceStore *prefs, QObject *parent) : QObject(parent), _prefs(prefs)
{
    const QString mode = _prefs->getString(kThemeModeKey).value_or(QString());
    _themeMode = mode == u"dark" ? ThemeMode::Dark
            : mode == u"light"   ? ThemeMode::Light
                                 : ThemeMode::System;
}

void AppSettings::setThemeMode(ThemeMode mode)
{
    if (mode == _themeMode)
        return;
    _themeMode = mode;
    _prefs->setString(kThemeModeKey,
                      mode == ThemeMode::Dark    ? QStringLiteral("dark")
                              : mode == ThemeMode::Light ? QStringLiteral("light")
                                                         : QStringLiteral("system"));
    emit changed();
}
