#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTime>
#include <QtQml/qqmlregistration.h>

// What morning and evening are: the morning runs from its start to the
// evening's start, the evening from there past midnight to the next
// morning's start. The now-card, the day clock, the reminders and their
// time fields all read the day this way. The bounds are a value, 03:00 and
// 12:00 unless given others, so a clock can be handed new ones (from prayer
// times) without anyone who asks noticing more than a change.
//
// It also names the two built-in sections these times call for, by the
// type they are stored under.
class DayPeriod
{
    Q_GADGET
    QML_VALUE_TYPE(dayPeriod)
    // The hours the reminder time fields offer, morning and evening: from
    // the first, so many of them (the evening's run past midnight).
    Q_PROPERTY(int morningFirstHour READ morningFirstHour CONSTANT)
    Q_PROPERTY(int morningHourCount READ morningHourCount CONSTANT)
    Q_PROPERTY(int eveningFirstHour READ eveningFirstHour CONSTANT)
    Q_PROPERTY(int eveningHourCount READ eveningHourCount CONSTANT)

public:
    enum class Part { Morning, Evening };

    // The stored types of the built-in morning and evening sections.
    static inline const QString kMorningType = QStringLiteral("أذكار الصباح");
    static inline const QString kEveningType = QStringLiteral("المساء");

    static constexpr int kDefaultMorningStart = 3 * 60;
    static constexpr int kDefaultEveningStart = 12 * 60;

    // A morning and an evening that fill the day together: 03:00 and 12:00.
    DayPeriod() = default;
    // Minutes after midnight. A pair that leaves no morning or no evening
    // (equal, reversed, outside the day) gives the default bounds.
    DayPeriod(int morningStart, int eveningStart);

    [[nodiscard]] QTime morningStart() const { return _time(_morningStart); }
    [[nodiscard]] QTime eveningStart() const { return _time(_eveningStart); }

    [[nodiscard]] bool isMorning(const QTime &time) const;
    [[nodiscard]] Part partAt(const QTime &time) const
    {
        return isMorning(time) ? Part::Morning : Part::Evening;
    }

    // One morning or one evening of the calendar: the part and the date it
    // began on (an evening past midnight belongs to the date before).
    struct Occasion
    {
        QDate day;
        Part part = Part::Morning;
        friend bool operator==(const Occasion &, const Occasion &) = default;
    };
    // The occasion a local date and time falls in.
    [[nodiscard]] Occasion occasionOf(const QDateTime &local) const;
    // The date a wall-clock time of that occasion's part falls on: an
    // evening time before the morning's start is on the next date.
    [[nodiscard]] QDate dateOf(const Occasion &occasion, const QTime &time) const;

    // The times of day at which the part or the date turns, in order:
    // midnight, then the two starts.
    [[nodiscard]] QList<QTime> turns() const;

    // Whether a time given in minutes after midnight lies in the part; a
    // number outside the day lies in neither.
    [[nodiscard]] bool isMorningMinute(qint64 minutes) const;
    [[nodiscard]] bool isEveningMinute(qint64 minutes) const;

    // The hours that hold a minute of the part.
    [[nodiscard]] int morningFirstHour() const { return _morningStart / 60; }
    [[nodiscard]] int morningHourCount() const;
    [[nodiscard]] int eveningFirstHour() const { return _eveningStart / 60; }
    [[nodiscard]] int eveningHourCount() const;

    // The built-in section for a part.
    [[nodiscard]] static const QString &sectionType(Part part)
    {
        return part == Part::Morning ? kMorningType : kEveningType;
    }

    friend bool operator==(const DayPeriod &, const DayPeriod &) = default;

private:
    static QTime _time(int minutes) { return QTime(minutes / 60, minutes % 60); }

    int _morningStart = kDefaultMorningStart;
    int _eveningStart = kDefaultEveningStart;
};

Q_DECLARE_METATYPE(DayPeriod)
