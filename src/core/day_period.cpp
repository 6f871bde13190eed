#include "core/day_period.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;

int minuteOf(const QTime &time)
{
    return time.hour() * 60 + time.minute();
}

} // namespace

DayPeriod::DayPeriod(int morningStart, int eveningStart)
{
    if (morningStart >= 0 && morningStart < eveningStart && eveningStart < kMinutesPerDay) {
        _morningStart = morningStart;
        _eveningStart = eveningStart;
    }
}

bool DayPeriod::isMorning(const QTime &time) const
{
    return isMorningMinute(minuteOf(time));
}

DayPeriod::Occasion DayPeriod::occasionOf(const QDateTime &local) const
{
    const int minute = minuteOf(local.time());
    if (minute < _morningStart)
        return { local.date().addDays(-1), Part::Evening };
    return { local.date(), minute < _eveningStart ? Part::Morning : Part::Evening };
}

QDate DayPeriod::dateOf(const Occasion &occasion, const QTime &time) const
{
    const bool pastMidnight = occasion.part == Part::Evening && minuteOf(time) < _morningStart;
    return pastMidnight ? occasion.day.addDays(1) : occasion.day;
}

QList<QTime> DayPeriod::turns() const
{
    QList<QTime> times { QTime(0, 0) };
    for (const int start : { _morningStart, _eveningStart }) {
        if (start != 0)
            times.append(_time(start));
    }
    return times;
}

bool DayPeriod::isMorningMinute(qint64 minutes) const
{
    return minutes >= _morningStart && minutes < _eveningStart;
}

bool DayPeriod::isEveningMinute(qint64 minutes) const
{
    return (minutes >= _eveningStart && minutes < kMinutesPerDay)
        || (minutes >= 0 && minutes < _morningStart);
}

int DayPeriod::morningHourCount() const
{
    return (_eveningStart - 1) / 60 - morningFirstHour() + 1;
}

int DayPeriod::eveningHourCount() const
{
    // The last evening minute is the one before the morning's start, on the
    // next date when the morning does not start at midnight.
    const int last = (_morningStart + kMinutesPerDay - 1) / 60;
    return last - eveningFirstHour() + 1;
}
