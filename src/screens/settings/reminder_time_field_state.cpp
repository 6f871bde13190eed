#include "screens/settings/reminder_time_field_state.h"

#include "core/labels.h"

namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The number the text's digits (of any form) make, or -1 for none.
int typedNumber(const QString &text)
{
    bool ok = false;
    const int n = Labels::westernDigits(text).toInt(&ok, 10);
    return ok && n >= 0 ? n : -1;
}

} // namespace

void ReminderTimeFieldState::setMinutes(int minutes)
{
    if (minutes == _minutes)
        return;
    _minutes = minutes;
    emit changed();
}

void ReminderTimeFieldState::setFirstHour(int hour)
{
    if (hour == _firstHour)
        return;
    _firstHour = hour;
    emit changed();
}

int ReminderTimeFieldState::hourIndex() const
{
    return (_minutes / 60 - _firstHour + 24) % 24;
}

QString ReminderTimeFieldState::hourText(int index) const
{
    return twoDigits((index + _firstHour) % 24);
}

QString ReminderTimeFieldState::minuteText(int minute)
{
    return twoDigits(minute);
}

int ReminderTimeFieldState::hourIndexFromText(const QString &text, int fallback) const
{
    const int hour = typedNumber(text);
    if (hour < 0 || hour > 23)
        return fallback;
    return (hour - _firstHour + 24) % 24;
}

int ReminderTimeFieldState::minuteFromText(const QString &text, int fallback)
{
    const int m = typedNumber(text);
    return m < 0 || m > 59 ? fallback : m;
}

int ReminderTimeFieldState::minutesAtHourIndex(int index) const
{
    return ((index + _firstHour) % 24) * 60 + minute();
}

int ReminderTimeFieldState::minutesAtMinute(int minuteOfHour) const
{
    return (_minutes / 60) * 60 + minuteOfHour;
}
