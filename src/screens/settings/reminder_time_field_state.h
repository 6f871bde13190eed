#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What a reminder's time field shows and what an edit makes of it. The
// hour box counts the hours of the section's time of day from 0 at
// firstHour (the evening's running past midnight); each box shows
// two Western digits and reads the digits an Arabic keyboard types too.
// Text that is no hour or minute keeps the value the box had.
class ReminderTimeFieldState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // Minutes after midnight.
    Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY changed)
    Q_PROPERTY(int firstHour READ firstHour WRITE setFirstHour NOTIFY changed)
    // The hour box's value, and the minute box's.
    Q_PROPERTY(int hourIndex READ hourIndex NOTIFY changed)
    Q_PROPERTY(int minute READ minute NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] int minutes() const { return _minutes; }
    void setMinutes(int minutes);
    [[nodiscard]] int firstHour() const { return _firstHour; }
    void setFirstHour(int hour);

    [[nodiscard]] int hourIndex() const;
    [[nodiscard]] int minute() const { return _minutes % 60; }

    // "06" for the hour at that index.
    Q_INVOKABLE [[nodiscard]] QString hourText(int index) const;
    // "05".
    Q_INVOKABLE [[nodiscard]] static QString minuteText(int minute);
    // The index of the typed hour; fallback for text that is no hour. An
    // hour outside the time of day gives an index past the box's end, which
    // the box brings back to its last hour.
    Q_INVOKABLE [[nodiscard]] int hourIndexFromText(const QString &text, int fallback) const;
    // The typed minute; fallback for text that is no minute.
    Q_INVOKABLE [[nodiscard]] static int minuteFromText(const QString &text, int fallback);
    // The time with the hour at that index, or with that minute, the other
    // part kept.
    Q_INVOKABLE [[nodiscard]] int minutesAtHourIndex(int index) const;
    Q_INVOKABLE [[nodiscard]] int minutesAtMinute(int minute) const;

signals:
    void changed();

private:
    int _minutes = 0;
    int _firstHour = 0;
};
