#include "screens/settings/reminder_time_field_state.h"

#include <QSignalSpy>
#include <QtTest>

class TestReminderTimeFieldState : public QObject
{
    Q_OBJECT

private slots:
    void typedText_data();
    void typedText();
    void shownHours_data();
    void shownHours();
    void anEditKeepsTheOtherPart_data();
    void anEditKeepsTheOtherPart();
};

// What the hour or minute box makes of typed text: Western, Arabic-Indic
// or Persian digits; anything that is no hour or minute keeps the box's
// value (here 4).
void TestReminderTimeFieldState::typedText_data()
{
    QTest::addColumn<bool>("hourBox");
    QTest::addColumn<int>("firstHour");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::addRow("morning hour") << true << 3 << QStringLiteral("9") << 6;
    QTest::addRow("two digits") << true << 3 << QStringLiteral("09") << 6;
    QTest::addRow("arabic-indic hour") << true << 3 << QStringLiteral("\u0660\u0669") << 6;
    QTest::addRow("persian hour") << true << 3 << QStringLiteral("\u06F1\u06F1") << 8;
    QTest::addRow("evening midnight") << true << 12 << QStringLiteral("00") << 12;
    QTest::addRow("evening small hours") << true << 12 << QStringLiteral("2") << 14;
    // Outside the morning: past the box's end, which keeps to its last hour.
    QTest::addRow("hour before the morning") << true << 3 << QStringLiteral("1") << 22;
    QTest::addRow("no hour") << true << 3 << QStringLiteral("24") << 4;
    QTest::addRow("empty hour") << true << 3 << QString() << 4;
    QTest::addRow("minute") << false << 3 << QStringLiteral("45") << 45;
    QTest::addRow("arabic-indic minute") << false << 3 << QStringLiteral("\u0664\u0665") << 45;
    QTest::addRow("persian minute") << false << 3 << QStringLiteral("\u06F0\u06F5") << 5;
    QTest::addRow("no minute") << false << 3 << QStringLiteral("\u0667\u0660") << 4;
    QTest::addRow("empty minute") << false << 3 << QString() << 4;
}

void TestReminderTimeFieldState::typedText()
{
    QFETCH(bool, hourBox);
    QFETCH(int, firstHour);
    QFETCH(QString, text);
    QFETCH(int, value);

    ReminderTimeFieldState state;
    state.setFirstHour(firstHour);
    const int read = hourBox ? state.hourIndexFromText(text, 4)
                             : ReminderTimeFieldState::minuteFromText(text, 4);
    QCOMPARE(read, value);
}

// The hour box's value and text for a stored time: two Western digits,
// counted from the first hour of the time of day.
void TestReminderTimeFieldState::shownHours_data()
{
    QTest::addColumn<int>("firstHour");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("hourIndex");
    QTest::addColumn<QString>("hourText");
    QTest::addColumn<QString>("minuteText");

    QTest::addRow("morning") << 3 << 6 * 60 + 5 << 3 << QStringLiteral("06")
                             << QStringLiteral("05");
    QTest::addRow("first hour") << 3 << 3 * 60 << 0 << QStringLiteral("03") << QStringLiteral("00");
    QTest::addRow("evening") << 12 << 17 * 60 + 59 << 5 << QStringLiteral("17")
                             << QStringLiteral("59");
    QTest::addRow("after midnight")
        << 12 << 2 * 60 + 30 << 14 << QStringLiteral("02") << QStringLiteral("30");
}

void TestReminderTimeFieldState::shownHours()
{
    QFETCH(int, firstHour);
    QFETCH(int, minutes);
    QFETCH(int, hourIndex);
    QFETCH(QString, hourText);
    QFETCH(QString, minuteText);

    ReminderTimeFieldState state;
    QSignalSpy changed(&state, &ReminderTimeFieldState::changed);
    state.setFirstHour(firstHour);
    state.setMinutes(minutes);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(state.hourIndex(), hourIndex);
    QCOMPARE(state.hourText(state.hourIndex()), hourText);
    QCOMPARE(ReminderTimeFieldState::minuteText(state.minute()), minuteText);
}

// A new hour keeps the minutes and a new minute the hour, across midnight.
void TestReminderTimeFieldState::anEditKeepsTheOtherPart_data()
{
    QTest::addColumn<int>("firstHour");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("hourIndex");
    QTest::addColumn<int>("atHour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("atMinute");

    QTest::addRow("morning") << 3 << 6 * 60 + 15 << 4 << 7 * 60 + 15 << 59 << 6 * 60 + 59;
    QTest::addRow("evening to midnight") << 12 << 23 * 60 + 30 << 12 << 30 << 0 << 23 * 60;
    QTest::addRow("small hours back") << 12 << 60 + 30 << 11 << 23 * 60 + 30 << 45 << 60 + 45;
}

void TestReminderTimeFieldState::anEditKeepsTheOtherPart()
{
    QFETCH(int, firstHour);
    QFETCH(int, minutes);
    QFETCH(int, hourIndex);
    QFETCH(int, atHour);
    QFETCH(int, minute);
    QFETCH(int, atMinute);

    ReminderTimeFieldState state;
    state.setFirstHour(firstHour);
    state.setMinutes(minutes);
    QCOMPARE(state.minutesAtHourIndex(hourIndex), atHour);
    QCOMPARE(state.minutesAtMinute(minute), atMinute);
}

QTEST_GUILESS_MAIN(TestReminderTimeFieldState)
#include "tst_reminder_time_field_state.moc"
