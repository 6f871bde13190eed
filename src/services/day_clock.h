#pragma once

#include "core/day_period.h"
#include "services/one_shot_timer.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTime>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>

class ProgressStore;
class QTimeZone;

// The wall clock as the screens need it while the app stays open for days:
// which local day it is (today's counts start afresh at midnight) and
// whether the now-card suggests the morning or the evening azkar (by the
// day period it is given, 03:00 and 12:00 unless told else). One timer is
// aimed at the next of those boundaries, but never further than a minute
// ahead: timers stop while the computer sleeps and
// know nothing of the system clock or time zone being changed, so every
// expiry reads the wall clock afresh rather than trusting elapsed time.
// check() does the same at once (the window became active again).
//
// On a new day the progress store starts the day before anyone is told, so
// whoever listens to either sees today's counts.
class DayClock final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start and reached through AppScope")

    Q_PROPERTY(QDate today READ today NOTIFY dayChanged)
    Q_PROPERTY(bool morning READ isMorning NOTIFY periodChanged)
    // Where morning and evening begin.
    Q_PROPERTY(DayPeriod dayPeriod READ dayPeriod NOTIFY boundsChanged)

public:
    // The zone a clock's reading is in; local time is the system's zone.
    static QTimeZone zoneOf(const QDateTime &t);

    using Clock = std::function<QDateTime()>;

    // The longest the clock goes without looking at the wall clock.
    static constexpr std::chrono::milliseconds kLongestWait { 60'000 };

    explicit DayClock(ProgressStore *progress, QObject *parent = nullptr);
    // clock gives the current local date and time (the same as the progress
    // store's); timer wakes the clock up. progress may be null.
    DayClock(ProgressStore *progress, Clock clock, std::unique_ptr<OneShotTimer> timer,
        QObject *parent = nullptr);
    ~DayClock() override;
    Q_DISABLE_COPY_MOVE(DayClock)

    [[nodiscard]] QDateTime now() const { return _clock(); }
    // The day and the period as last announced.
    [[nodiscard]] QDate today() const { return _today; }
    [[nodiscard]] bool isMorning() const { return _morning; }

    [[nodiscard]] const DayPeriod &dayPeriod() const { return _period; }
    // New bounds: told at once, and the period read again by them.
    void setDayPeriod(const DayPeriod &period);

    // The first moment after `now`, in now's own zone, at which the day or
    // the period turns: the next midnight or start of morning or evening.
    // Where one of them falls into a daylight-saving gap, the first moment
    // after the gap. Invalid when the zone is unknown.
    [[nodiscard]] static QDateTime nextBoundary(const QDateTime &now, const DayPeriod &period);

    // Reads the wall clock: announces a new day or period and aims the
    // timer again.
    Q_INVOKABLE void check();

signals:
    // A new local day (forward or back: the clock may be set back).
    void dayChanged();
    // The now-card's period turned between morning and evening.
    void periodChanged();
    // The bounds of morning and evening were set anew.
    void boundsChanged();
    // Either of the two; once per check.
    void changed();

private:
    void _aim(const QDateTime &now);

    ProgressStore *_progress;
    Clock _clock;
    std::unique_ptr<OneShotTimer> _timer;
    DayPeriod _period;
    QDate _today;
    bool _morning = false;
};
