#pragma once

#include "core/day_period.h"
#include "services/one_shot_timer.h"
#include "services/prayer_times.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppSettings;
class DayClock;
class PrayerSettings;

// Today's prayer times for the saved place, kept current: worked out again
// at midnight, when the computer's zone or clock changes, after sleep (the
// timer wakes at each minute and reads the wall clock afresh; with no place
// it sleeps) and when the place, method or Hijri offset changes. With a place it hands the day
// clock the day period of the prayers: morning from Fajr, evening from Dhuhr.
//
// The times are the place's: they are shown in the place's zone, whatever
// the computer's zone is. The day period, which the computer's clock reads,
// gets the same moments in the computer's zone.
class PrayerDay final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start and reached through Prayers.day")

    Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY changed)
    Q_PROPERTY(QString placeName READ placeName NOTIFY changed)
    // Six rows {name, time, next, accessibleName}, in order; empty with no
    // place. They change with the times or the next prayer, not each minute.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "العصر بعد 1:23"; empty with no place.
    Q_PROPERTY(QString nextText READ nextText NOTIFY timeLeftChanged)
    // What a screen reader says of the next one: "العصر 15:20، التالية، بعد 1:23".
    Q_PROPERTY(QString nextSpoken READ nextSpoken NOTIFY timeLeftChanged)

public:
    using Clock = std::function<QDateTime()>;

    PrayerDay(PrayerSettings *prayers, AppSettings *settings, DayClock *dayClock,
        QObject *parent = nullptr);
    PrayerDay(PrayerSettings *prayers, AppSettings *settings, DayClock *dayClock, Clock clock,
        std::unique_ptr<OneShotTimer> timer, QObject *parent = nullptr);
    ~PrayerDay() override;
    Q_DISABLE_COPY_MOVE(PrayerDay)

    [[nodiscard]] bool hasPlace() const { return _today.has_value(); }
    [[nodiscard]] QString placeName() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString nextText() const;
    [[nodiscard]] QString nextSpoken() const;

    // The day's times at the place, or nothing without a place.
    [[nodiscard]] std::optional<PrayerTimes::Day> timesOn(QDate date) const;

    [[nodiscard]] const std::optional<PrayerTimes::Day> &today() const { return _today; }
    // The next of today's six after now (tomorrow's Fajr after Isha).
    [[nodiscard]] std::optional<std::pair<PrayerTimes::Prayer, QDateTime>> next() const;

    // When a reminder that follows a prayer is due on the occasion of that
    // date: Fajr + minutes for the morning, Asr + minutes for the evening.
    // Invalid when the reminder keeps its fixed time or there is no place.
    [[nodiscard]] QDateTime reminderDue(DayPeriod::Part part, QDate day) const;

    // The reminder of the after-prayer azkar after one prayer: due so many
    // minutes after it, and on until the next prayer (or, where the minutes
    // reach past that, until the next one's reminder is due).
    struct AfterPrayer
    {
        // The place's date of the prayer.
        QDate day;
        PrayerTimes::Prayer prayer = PrayerTimes::Prayer::Fajr;
        QDateTime due;
        QDateTime end;
    };
    // Those after the five prayers of the place's date before `now`'s, of
    // that date and of the next, in order: the one in force at `now` and
    // the next ones. None when the reminder is off or there is no place.
    [[nodiscard]] QList<AfterPrayer> afterPrayerReminders(const QDateTime &now) const;

    // The day period the prayers give today; the default without a place.
    [[nodiscard]] DayPeriod dayPeriod() const;

    // Reads the wall clock: works the day out again if the date, the zone
    // or the settings moved, and tells the day clock.
    Q_INVOKABLE void check();

signals:
    // The place, the times or which one is next changed.
    void changed();
    // The time left to the next one changed (each minute).
    void timeLeftChanged();

private:
    // timesOn, from what is at hand for today and tomorrow.
    [[nodiscard]] std::optional<PrayerTimes::Day> cachedTimesOn(QDate date) const;
    void _appSettingsChanged();
    void _recompute();
    void _aim();

    PrayerSettings *_prayers;
    AppSettings *_settings;
    DayClock *_dayClock;
    Clock _clock;
    std::unique_ptr<OneShotTimer> _timer;
    std::optional<PrayerTimes::Day> _today;
    std::optional<PrayerTimes::Day> _tomorrow;
    // What the day was worked out for: the place's date and the clock's zone.
    QDate _date;
    QByteArray _clockZone;
    int _clockOffset = 0;
    // The Hijri offset the times were worked out with (Ramadan's Isha).
    int _hijriOffset = 0;
    // The next one's time when `changed` was last told.
    QDateTime _nextAt;
};
