/*
 * Tests DayPeriod, which splits each local day into a morning part and an evening part using two
 * bounds given in minutes of the day, and ties every moment to an occasion: a part plus the date
 * it counts for. Evening hours after midnight but before the morning start still belong to the
 * previous date. Data-driven rows feed bounds and times into the public queries. The queries
 * covered are the part of a time, minute-based reminder checks, the hours each part offers a time
 * field, the fallback to default bounds, the calendar date of a time within an occasion, the list
 * of turns, and the stored section type names.
 */
#include "core/day_period.h"

#include <QtTest>

using Part = DayPeriod::Part;

namespace {

// Builds a local date-time with zero seconds. The tests read its date and time of day, so the zone
// only decides the spec, not the result.
QDateTime local(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

// Converts to a minute of the day, the unit DayPeriod bounds use. For example, minutes(5, 12) is
// 312.
int minutes(int h, int m)
{
    return h * 60 + m;
}

} // namespace

class TestDayPeriod : public QObject
{
    Q_OBJECT

private slots:
    void occasions_data();
    void occasions();
    void reminderTimes_data();
    void reminderTimes();
    void hoursOffered_data();
    void hoursOffered();
    void boundsThatLeaveNoPartAreRefused_data();
    void boundsThatLeaveNoPartAreRefused();
    void dateOfATime_data();
    void dateOfATime();
    void turns_data();
    void turns();
    void builtInSectionTypes();
};

void TestDayPeriod::occasions_data()
{
    QTest::addColumn<int>("morningStart");
    QTest::addColumn<int>("eveningStart");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("part");
    QTest::addColumn<QDate>("day");

    // These rows expect the defaults to be 03:00 and 12:00, the same times
    // boundsThatLeaveNoPartAreRefused checks as the fallback.
    const int m = DayPeriod::kDefaultMorningStart;
    const int e = DayPeriod::kDefaultEveningStart;
    QTest::addRow("00:00 is the evening before")
        << m << e << local(2026, 12, 15, 0, 0) << int(Part::Evening) << QDate(2026, 12, 14);
    QTest::addRow("02:59 is the evening before")
        << m << e << local(2026, 12, 15, 2, 59) << int(Part::Evening) << QDate(2026, 12, 14);
    QTest::addRow("03:00 is the morning")
        << m << e << local(2026, 12, 15, 3, 0) << int(Part::Morning) << QDate(2026, 12, 15);
    QTest::addRow("11:59 is the morning")
        << m << e << local(2026, 12, 15, 11, 59) << int(Part::Morning) << QDate(2026, 12, 15);
    QTest::addRow("12:00 is the evening")
        << m << e << local(2026, 12, 15, 12, 0) << int(Part::Evening) << QDate(2026, 12, 15);
    QTest::addRow("23:59 is the evening")
        << m << e << local(2026, 12, 15, 23, 59) << int(Part::Evening) << QDate(2026, 12, 15);
    // 01:30 is before the 03:00 morning start, so it belongs to the evening of the day before. The
    // date rolls back across the year boundary to 31 December.
    QTest::addRow("past midnight into a new year")
        << m << e << local(2027, 1, 1, 1, 30) << int(Part::Evening) << QDate(2026, 12, 31);

    // Bounds off the hour, as prayer times give them.
    const int fajr = minutes(5, 12);
    // 11:47 is minute 707. Like fajr at 312, it is not on the hour, which tests bounds that do not
    // fall on whole hours.
    const int dhuhr = minutes(11, 47);
    QTest::addRow("before fajr") << fajr << dhuhr << local(2026, 12, 15, 5, 11)
                                 << int(Part::Evening) << QDate(2026, 12, 14);
    QTest::addRow("at fajr") << fajr << dhuhr << local(2026, 12, 15, 5, 12) << int(Part::Morning)
                             << QDate(2026, 12, 15);
    QTest::addRow("03:00 before fajr")
        << fajr << dhuhr << local(2026, 12, 15, 3, 0) << int(Part::Evening) << QDate(2026, 12, 14);
    QTest::addRow("at dhuhr") << fajr << dhuhr << local(2026, 12, 15, 11, 47) << int(Part::Evening)
                              << QDate(2026, 12, 15);
    // With the morning starting at minute 0, no early-hours evening is left. Midnight is the
    // morning of the same date, not the evening before.
    QTest::addRow("morning from midnight")
        << 0 << dhuhr << local(2026, 12, 15, 0, 0) << int(Part::Morning) << QDate(2026, 12, 15);
}

void TestDayPeriod::occasions()
{
    QFETCH(int, morningStart);
    QFETCH(int, eveningStart);
    QFETCH(QDateTime, now);
    QFETCH(int, part);
    QFETCH(QDate, day);

    const DayPeriod period(morningStart, eveningStart);
    const DayPeriod::Occasion occasion = period.occasionOf(now);
    QCOMPARE(int(occasion.part), part);
    QCOMPARE(occasion.day, day);
    // Three queries must agree on the part: occasionOf on the full date-time, and isMorning and
    // partAt on the time of day alone.
    QCOMPARE(period.isMorning(now.time()), part == int(Part::Morning));
    QCOMPARE(int(period.partAt(now.time())), part);
}

void TestDayPeriod::reminderTimes_data()
{
    QTest::addColumn<qint64>("minute");
    QTest::addColumn<bool>("morning");
    QTest::addColumn<bool>("evening");

    QTest::addRow("midnight") << qint64(0) << false << true;
    QTest::addRow("02:59") << qint64(minutes(2, 59)) << false << true;
    QTest::addRow("03:00") << qint64(minutes(3, 0)) << true << false;
    QTest::addRow("11:59") << qint64(minutes(11, 59)) << true << false;
    QTest::addRow("12:00") << qint64(minutes(12, 0)) << false << true;
    QTest::addRow("23:59") << qint64(minutes(23, 59)) << false << true;
    // Minutes outside 0 to 1439 belong to neither part. This includes the largest qint64, so a
    // reminder minute outside the day matches nothing.
    QTest::addRow("before the day") << qint64(-1) << false << false;
    QTest::addRow("after the day") << qint64(24 * 60) << false << false;
    QTest::addRow("huge") << std::numeric_limits<qint64>::max() << false << false;
}

void TestDayPeriod::reminderTimes()
{
    QFETCH(qint64, minute);
    QFETCH(bool, morning);
    QFETCH(bool, evening);
    const DayPeriod period;
    QCOMPARE(period.isMorningMinute(minute), morning);
    QCOMPARE(period.isEveningMinute(minute), evening);
}

void TestDayPeriod::hoursOffered_data()
{
    QTest::addColumn<int>("morningStart");
    QTest::addColumn<int>("eveningStart");
    QTest::addColumn<int>("morningFirst");
    QTest::addColumn<int>("morningCount");
    QTest::addColumn<int>("eveningFirst");
    QTest::addColumn<int>("eveningCount");

    // Default case: the morning covers hours 3 to 11, which is 9 hours. The evening wraps from 12
    // through 02, which is 15 hours.
    QTest::addRow("default: 03-11 and 12-02")
        << DayPeriod::kDefaultMorningStart << DayPeriod::kDefaultEveningStart << 3 << 9 << 12 << 15;
    // The morning runs 05:12 to 11:46, covering hours 5 to 11 (7 hours). The evening runs 11:47 to
    // 05:11, covering hours 11 to 23 and 0 to 5 (19 hours). Hours 5 and 11 appear in both parts.
    QTest::addRow("off the hour: 05-11 and 11-05")
        << minutes(5, 12) << minutes(11, 47) << 5 << 7 << 11 << 19;
    QTest::addRow("from midnight: 00-11 and 12-23") << 0 << minutes(12, 0) << 0 << 12 << 12 << 12;
    // The evening runs from 23:59 to 02:59, covering hours 23, 0, 1 and 2 (4 hours). The morning
    // covers hours 3 to 23 (21 hours), so hour 23 is offered by both parts.
    QTest::addRow("to the last minute") << minutes(3, 0) << minutes(23, 59) << 3 << 21 << 23 << 4;
}

void TestDayPeriod::hoursOffered()
{
    QFETCH(int, morningStart);
    QFETCH(int, eveningStart);
    QFETCH(int, morningFirst);
    QFETCH(int, morningCount);
    QFETCH(int, eveningFirst);
    QFETCH(int, eveningCount);

    const DayPeriod period(morningStart, eveningStart);
    QCOMPARE(period.morningFirstHour(), morningFirst);
    QCOMPARE(period.morningHourCount(), morningCount);
    QCOMPARE(period.eveningFirstHour(), eveningFirst);
    QCOMPARE(period.eveningHourCount(), eveningCount);

    // Every minute of the day is in exactly one part, and its hour is among
    // those its part's time field offers.
    const auto offered
        = [](int hour, int first, int count) { return (hour - first + 24) % 24 < count; };
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const bool morning = period.isMorningMinute(minute);
        // The minute number is the failure message, so a failing row names the exact minute of the
        // day.
        QVERIFY2(morning != period.isEveningMinute(minute), qPrintable(QString::number(minute)));
        QCOMPARE(period.isMorning(QTime(minute / 60, minute % 60)), morning);
        if (morning)
            QVERIFY2(offered(minute / 60, morningFirst, morningCount),
                qPrintable(QString::number(minute)));
        else
            QVERIFY2(offered(minute / 60, eveningFirst, eveningCount),
                qPrintable(QString::number(minute)));
    }
}

void TestDayPeriod::boundsThatLeaveNoPartAreRefused_data()
{
    QTest::addColumn<int>("morningStart");
    QTest::addColumn<int>("eveningStart");

    // Each row leaves one part empty or falls outside 0 to 1439: equal bounds, an evening before
    // the morning, a negative start, or an end at 1440.
    QTest::addRow("equal") << minutes(6, 0) << minutes(6, 0);
    QTest::addRow("reversed") << minutes(12, 0) << minutes(3, 0);
    QTest::addRow("before the day") << -1 << minutes(12, 0);
    QTest::addRow("past the day") << minutes(3, 0) << 24 * 60;
}

void TestDayPeriod::boundsThatLeaveNoPartAreRefused()
{
    QFETCH(int, morningStart);
    QFETCH(int, eveningStart);
    const DayPeriod period(morningStart, eveningStart);
    // Refused bounds do not throw. The constructor falls back to the default period, which
    // compares equal to DayPeriod().
    QVERIFY(period == DayPeriod());
    QCOMPARE(period.morningStart(), QTime(3, 0));
    QCOMPARE(period.eveningStart(), QTime(12, 0));
}

void TestDayPeriod::dateOfATime_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QDate>("date");

    const QDate day(2026, 12, 15);
    QTest::addRow("morning") << int(Part::Morning) << QTime(6, 0) << day;
    QTest::addRow("evening before midnight") << int(Part::Evening) << QTime(17, 0) << day;
    // An evening occasion dated the 15th runs past midnight. Any time before the morning start
    // therefore falls on the next calendar date, the 16th.
    QTest::addRow("evening at midnight") << int(Part::Evening) << QTime(0, 0) << day.addDays(1);
    QTest::addRow("evening past midnight") << int(Part::Evening) << QTime(2, 59) << day.addDays(1);
}

void TestDayPeriod::dateOfATime()
{
    QFETCH(int, part);
    QFETCH(QTime, time);
    QFETCH(QDate, date);
    // The occasion is built directly, with no clock. dateOf is evaluated under the default bounds.
    const DayPeriod::Occasion occasion { QDate(2026, 12, 15), Part(part) };
    QCOMPARE(DayPeriod().dateOf(occasion, time), date);
}

void TestDayPeriod::turns_data()
{
    QTest::addColumn<int>("morningStart");
    QTest::addColumn<int>("eveningStart");
    QTest::addColumn<QList<QTime>>("turns");

    // Turns are the times of day where the part or the counted date changes, in order: midnight,
    // the morning start and the evening start.
    QTest::addRow("default") << DayPeriod::kDefaultMorningStart << DayPeriod::kDefaultEveningStart
                             << QList<QTime> { QTime(0, 0), QTime(3, 0), QTime(12, 0) };
    // Midnight is named once, though the morning starts there too.
    QTest::addRow("morning from midnight")
        << 0 << minutes(11, 47) << QList<QTime> { QTime(0, 0), QTime(11, 47) };
}

void TestDayPeriod::turns()
{
    QFETCH(int, morningStart);
    QFETCH(int, eveningStart);
    QFETCH(QList<QTime>, turns);
    QCOMPARE(DayPeriod(morningStart, eveningStart).turns(), turns);
}

void TestDayPeriod::builtInSectionTypes()
{
    // The types the built-in sections are stored under; a change here
    // would orphan every stored count of them.
    QCOMPARE(DayPeriod::sectionType(Part::Morning), QStringLiteral("أذكار الصباح"));
    QCOMPARE(DayPeriod::sectionType(Part::Evening), QStringLiteral("المساء"));
}

// DayPeriod tests handle plain values only, so no application object is created.
QTEST_APPLESS_MAIN(TestDayPeriod)
#include "tst_day_period.moc"
