#pragma once

#include "services/prayer_day.h"
#include "services/prayer_settings.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The prayer day for QML, as Prayers.settings and Prayers.day; installed by
// the composition root before any QML loads. Both are null where none was
// installed (tests of single screens): the views then show no prayer times.
class PrayerScope final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Prayers)
    QML_SINGLETON
    Q_PROPERTY(PrayerSettings *settings READ settings NOTIFY installed)
    Q_PROPERTY(PrayerDay *day READ day NOTIFY installed)

public:
    static void install(PrayerSettings *settings, PrayerDay *day);
    static PrayerScope *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] PrayerSettings *settings() const { return _settings; }
    [[nodiscard]] PrayerDay *day() const { return _day; }

signals:
    void installed();

private:
    PrayerScope() = default;
    static PrayerScope *_instance();

    PrayerSettings *_settings = nullptr;
    PrayerDay *_day = nullptr;
};
