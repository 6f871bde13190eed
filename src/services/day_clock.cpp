#include "services/day_clock.h"

#include "services/progress_store.h"

#include <QTimeZone>

#include <algorithm>

namespace {

// `time` on `day` in `zone`; when the clocks skip over it, the moment they
// land on after the skip.
QDateTime atLocal(const QTimeZone &zone, QDate day, QTime time, const QDateTime &after)
{
    if (time == QTime(0, 0))
        return day.startOfDay(zone);
    const QDateTime t(day, time, zone);
    if (t.isValid() && t.date() == day && t.time() == time)
        return t;
    const QTimeZone::OffsetData gap = zone.nextTransition(after);
    return gap.atUtc.isValid() ? gap.atUtc.toTimeZone(zone) : QDateTime();
}

} // namespace

DayClock::DayClock(ProgressStore *progress, QObject *parent)
    : DayClock(
        progress, [] { return QDateTime::currentDateTime(); },
        std::make_unique<QtOneShotTimer>(Qt::PreciseTimer), parent)
{ }

DayClock::DayClock(
    ProgressStore *progress, Clock clock, std::unique_ptr<OneShotTimer> timer, QObject *parent)
    : QObject(parent)
    , _progress(progress)
    , _clock(std::move(clock))
    , _timer(std::move(timer))
{
    const QDateTime now = _clock();
    _today = now.date();
    _morning = _period.isMorning(now.time());
    _aim(now);
}

DayClock::~DayClock()
{
    _timer->cancel();
}

void DayClock::setDayPeriod(const DayPeriod &period)
{
    if (period == _period)
        return;
    _period = period;
    emit boundsChanged();
    check();
}

QDateTime DayClock::nextBoundary(const QDateTime &now, const DayPeriod &period)
{
    const QTimeZone zone = zoneOf(now);
    if (!zone.isValid())
        return {}; // a system zone Qt does not know: the minute's look will do
    const QDateTime here = now.toTimeZone(zone);
    const QList<QTime> turns = period.turns();
    for (const QDate day : { here.date(), here.date().addDays(1) }) {
        for (const QTime &turn : turns) {
            const QDateTime t = atLocal(zone, day, turn, here);
            if (t.isValid() && t > here)
                return t;
        }
    }
    // Not reached with a valid reading: the next midnight is always ahead.
    return here.date().addDays(1).startOfDay(zone);
}

void DayClock::check()
{
    const QDateTime now = _clock();
    const QDate day = now.date();
    const bool morning = _period.isMorning(now.time());
    const bool newDay = day != _today;
    const bool newPeriod = morning != _morning;
    _today = day;
    _morning = morning;
    // The store first, so that whoever hears of the new day reads its counts.
    if (newDay && _progress)
        _progress->checkNewDay();
    if (newDay)
        emit dayChanged();
    if (newPeriod)
        emit periodChanged();
    if (newDay || newPeriod)
        emit changed();
    _aim(now);
}

void DayClock::_aim(const QDateTime &now)
{
    // A timer may expire a little before the wall clock reaches the turn
    // (the two drift apart); the check then finds nothing and aims again.
    const QDateTime turn = nextBoundary(now, _period);
    const qint64 untilTurn = turn.isValid() ? now.msecsTo(turn) : kLongestWait.count();
    const auto wait = std::clamp(
        std::chrono::milliseconds(untilTurn), std::chrono::milliseconds(1), kLongestWait);
    _timer->start(wait, [this] { check(); });
}

QTimeZone DayClock::zoneOf(const QDateTime &t)
{
    switch (t.timeSpec()) {
    case Qt::TimeZone:
        return t.timeZone();
    case Qt::UTC:
        return QTimeZone::utc();
    case Qt::OffsetFromUTC:
        return QTimeZone(t.offsetFromUtc());
    case Qt::LocalTime:
        break;
    }
    return QTimeZone::systemTimeZone();
}
