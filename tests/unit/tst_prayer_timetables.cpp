#include "services/prayer_times.h"

#include <QTimeZone>
#include <QtTest>

#include <cstdlib>

using namespace PrayerTimes;

// The calculator held to timetables the authorities published themselves:
// each row is one printed day, and each time the app works out must be
// within a minute of the printed one. docs/prayer-times.md ("References")
// says where every table was taken from and how far it can be trusted.

namespace {

Place place(double lat, double lon, const char *zone)
{
    return { lat, lon, QString::fromLatin1(zone) };
}

} // namespace

Q_DECLARE_METATYPE(PrayerTimes::Place)
Q_DECLARE_METATYPE(PrayerTimes::Method)
Q_DECLARE_METATYPE(PrayerTimes::AsrSchool)

class TestPrayerTimetables : public QObject
{
    Q_OBJECT

private slots:
    void publishedTimes_data();
    void publishedTimes();
};

void TestPrayerTimetables::publishedTimes_data()
{
    QTest::addColumn<Place>("where");
    QTest::addColumn<Method>("method");
    QTest::addColumn<AsrSchool>("asr");
    // The user's minute adjustments, where a table adds minutes of its
    // own to a method the app has no margins for.
    QTest::addColumn<QList<int>>("adjustments");
    QTest::addColumn<QDate>("date");
    // Fajr, sunrise, Dhuhr, Asr, Maghrib, Isha as printed, local clock
    // time of the place; an empty one is not compared (the table works it
    // out by a rule that is none of the app's methods, or another row
    // compares it).
    QTest::addColumn<QStringList>("printed");

    struct Source
    {
        const char *name;
        Place where;
        Method method;
        AsrSchool asr;
        QList<int> adjustments;
        struct Day
        {
            QDate date;
            QStringList times;
        };
        QList<Day> days;
    };
    const QList<int> none { 0, 0, 0, 0, 0, 0 };

    const Source sources[] = {
        // Umm al-Qura calendar, Makkah, 2016: the days nearest the
        // equinoxes and solstices (none falls in Ramadan). The calendar
        // prints a prayer at the minute after its moment and sunrise at the
        // minute before; rounded to the nearest instead, Riyadh's Fajr of
        // 8 September below comes 2 minutes early.
        { "Makkah, Umm al-Qura", place(21.427009, 39.828685, "Asia/Riyadh"), Method::UmmAlQura,
            AsrSchool::Standard, none,
            {
                { QDate(2016, 1, 5), { "05:39", "06:59", "12:26", "15:32", "17:53", "19:23" } },
                { QDate(2016, 3, 5), { "05:22", "06:37", "12:33", "15:55", "18:27", "19:57" } },
                { QDate(2016, 6, 4), { "04:11", "05:37", "12:20", "15:37", "19:01", "20:31" } },
                { QDate(2016, 7, 8), { "04:18", "05:44", "12:26", "15:43", "19:07", "20:37" } },
                { QDate(2016, 9, 4), { "04:48", "06:04", "12:20", "15:45", "18:34", "20:04" } },
                { QDate(2016, 12, 4), { "05:24", "06:44", "12:12", "15:17", "17:38", "19:08" } },
            } },
        // Umm al-Qura calendar, Riyadh, Rabi' al-Awwal 1447, up to the
        // September equinox.
        { "Riyadh, Umm al-Qura", place(24.7136, 46.6753, "Asia/Riyadh"), Method::UmmAlQura,
            AsrSchool::Standard, none,
            {
                { QDate(2025, 8, 24), { "04:11", "05:31", "11:56", "15:25", "18:20", "19:50" } },
                { QDate(2025, 9, 8), { "04:19", "05:36", "11:51", "15:20", "18:05", "19:35" } },
                { QDate(2025, 9, 21), { "04:24", "05:41", "11:47", "15:13", "17:51", "19:21" } },
                { QDate(2025, 9, 22), { "04:25", "05:41", "11:46", "15:13", "17:50", "19:20" } },
            } },
        // Egyptian General Authority of Survey, Cairo, September 2025
        // (summer time, UTC+3), across the equinox.
        { "Cairo, Egyptian survey", place(30.0312784, 31.2125945, "Africa/Cairo"), Method::Egyptian,
            AsrSchool::Standard, none,
            {
                { QDate(2025, 9, 1), { "05:02", "06:32", "12:55", "16:29", "19:17", "20:37" } },
                { QDate(2025, 9, 15), { "05:12", "06:39", "12:50", "16:20", "19:00", "20:18" } },
                { QDate(2025, 9, 22), { "05:16", "06:43", "12:48", "16:15", "18:51", "20:09" } },
                { QDate(2025, 9, 23), { "05:17", "06:44", "12:47", "16:14", "18:50", "20:08" } },
                { QDate(2025, 9, 30), { "05:21", "06:48", "12:45", "16:09", "18:42", "19:59" } },
            } },
        // MUIS, Singapore: September 2025 (the sun crosses the island's
        // latitude, and Asr turns), and the equinoxes and solstices of 2020.
        // Zohor is printed 2 minutes after the transit.
        { "Singapore, MUIS", place(1.370844612058886, 103.80145644060552, "Asia/Singapore"),
            Method::Singapore, AsrSchool::Standard, none,
            {
                { QDate(2025, 9, 1), { "05:44", "07:01", "13:07", "16:18", "19:10", "20:19" } },
                { QDate(2025, 9, 21), { "05:39", "06:55", "13:00", "15:59", "19:02", "20:11" } },
                { QDate(2025, 9, 22), { "05:38", "06:55", "12:59", "16:00", "19:02", "20:10" } },
                { QDate(2025, 9, 30), { "05:36", "06:52", "12:57", "16:02", "18:59", "20:07" } },
                { QDate(2020, 3, 20), { "05:52", "07:09", "13:13", "16:14", "19:16", "20:24" } },
                { QDate(2020, 6, 21), { "05:37", "07:01", "13:08", "16:33", "19:13", "20:28" } },
                { QDate(2020, 9, 22), { "05:38", "06:54", "12:59", "16:00", "19:01", "20:10" } },
                { QDate(2020, 12, 21), { "05:39", "07:02", "13:05", "16:29", "19:05", "20:20" } },
            } },
        // JAKIM e-Solat, zone PLS01 (Perlis), September 2025. JAKIM has
        // put Subuh at 18° since 2019-2020, where the Singapore method (the
        // app's choice for Malaysia) keeps MUIS's 20°: Subuh is not compared.
        { "Perlis, JAKIM", place(6.4219, 100.1219, "Asia/Kuala_Lumpur"), Method::Singapore,
            AsrSchool::Standard, none,
            {
                { QDate(2025, 9, 1), { "", "07:12", "13:21", "16:25", "19:27", "20:37" } },
                { QDate(2025, 9, 15), { "", "07:10", "13:16", "16:22", "19:20", "20:29" } },
                { QDate(2025, 9, 22), { "", "07:08", "13:14", "16:23", "19:16", "20:25" } },
                { QDate(2025, 9, 30), { "", "07:07", "13:11", "16:24", "19:12", "20:21" } },
            } },
        // Diyanet, Ankara: September-October 2025 across the equinox, and
        // December 2022 across the winter solstice. Its sunrise is printed
        // 7 minutes before the sun's, Dhuhr 5, Asr 4 and Maghrib 7 after;
        // its Asr is the standard one.
        { "Ankara, Diyanet", place(39.91987, 32.85427, "Europe/Istanbul"), Method::Turkey,
            AsrSchool::Standard, none,
            {
                { QDate(2025, 9, 14), { "04:56", "06:22", "12:49", "16:21", "19:07", "20:27" } },
                { QDate(2025, 9, 22), { "05:05", "06:29", "12:46", "16:12", "18:54", "20:12" } },
                { QDate(2025, 9, 23), { "05:06", "06:30", "12:46", "16:11", "18:52", "20:10" } },
                { QDate(2025, 10, 14), { "05:28", "06:51", "12:40", "15:46", "18:19", "19:36" } },
                { QDate(2022, 12, 15), { "06:25", "07:56", "12:48", "15:11", "17:31", "18:56" } },
                { QDate(2022, 12, 21), { "06:29", "07:59", "12:51", "15:13", "17:33", "18:59" } },
                { QDate(2022, 12, 22), { "06:29", "08:00", "12:52", "15:13", "17:34", "18:59" } },
                { QDate(2023, 1, 1), { "06:33", "08:03", "12:57", "15:20", "17:40", "19:05" } },
            } },
        // moonsighting.com, London 2025, as a user who follows it would set
        // the app: its Dhuhr is 5 minutes after the sun's transit and its
        // Maghrib 3 after sunset, as it says; its Fajr and Isha follow its
        // own functions of latitude and season, none of the app's methods,
        // and are not compared. It prints both Asr times.
        { "London, moonsighting.com", place(51.509865, -0.118092, "Europe/London"),
            Method::MuslimWorldLeague, AsrSchool::Standard, { 0, 0, 5, 0, 3, 0 },
            {
                { QDate(2025, 3, 20), { "", "06:03", "12:13", "15:26", "18:17", "" } },
                { QDate(2025, 6, 21), { "", "04:43", "13:07", "17:25", "21:25", "" } },
                { QDate(2025, 9, 22), { "", "06:47", "12:58", "16:11", "19:01", "" } },
                { QDate(2025, 12, 21), { "", "08:04", "12:04", "13:38", "15:57", "" } },
            } },
        { "London, moonsighting.com, Hanafi", place(51.509865, -0.118092, "Europe/London"),
            Method::MuslimWorldLeague, AsrSchool::Hanafi, { 0, 0, 5, 0, 3, 0 },
            {
                { QDate(2025, 3, 20), { "", "", "", "16:16", "", "" } },
                { QDate(2025, 6, 21), { "", "", "", "18:40", "", "" } },
                { QDate(2025, 9, 22), { "", "", "", "17:01", "", "" } },
                { QDate(2025, 12, 21), { "", "", "", "14:07", "", "" } },
            } },
        // ISNA Canada, Mississauga, Ramadan 1446, across the change to
        // summer time on 9 March 2025. Its printed Fajr and Isha are not
        // the 15° of the ISNA method (Fajr 11-14 minutes earlier: the
        // seasonal rule ISNA took up in 2011), and are not compared; Dhuhr
        // and Maghrib are 5 and 3 minutes after the sun's, set here as a
        // user would.
        { "Mississauga, ISNA Canada", place(43.5204789, -79.6532643, "America/Toronto"),
            Method::Isna, AsrSchool::Standard, { 0, 0, 5, 0, 3, 0 },
            {
                { QDate(2025, 3, 8), { "", "06:43", "12:34", "15:42", "18:20", "" } },
                { QDate(2025, 3, 9), { "", "07:41", "13:34", "16:43", "19:21", "" } },
                { QDate(2025, 3, 20), { "", "07:21", "13:31", "16:50", "19:34", "" } },
                { QDate(2025, 3, 29), { "", "07:05", "13:28", "16:56", "19:45", "" } },
            } },
    };
    for (const Source &source : sources) {
        for (const auto &day : source.days) {
            QTest::addRow("%s %s", source.name, qPrintable(day.date.toString(Qt::ISODate)))
                << source.where << source.method << source.asr << source.adjustments << day.date
                << day.times;
        }
    }
}

void TestPrayerTimetables::publishedTimes()
{
    QFETCH(Place, where);
    QFETCH(Method, method);
    QFETCH(AsrSchool, asr);
    QFETCH(QList<int>, adjustments);
    QFETCH(QDate, date);
    QFETCH(QStringList, printed);

    Options options;
    options.method = method;
    options.asr = asr;
    for (int i = 0; i < kPrayerCount; ++i)
        options.adjustments.at(size_t(i)) = adjustments.at(i);
    const Result result = compute(where, options, date);
    QVERIFY2(result.day, qPrintable(result.error));

    const QTimeZone zone(where.timeZone.toUtf8());
    QStringList report;
    bool within = true;
    for (int i = 0; i < kPrayerCount; ++i) {
        const QDateTime &got = result.day->times.at(size_t(i));
        const QString want = printed.at(i);
        QString line = key(Prayer(i)) + QLatin1Char(' ') + got.toString(QStringLiteral("HH:mm"));
        if (!want.isEmpty()) {
            const QDateTime wanted(date, QTime::fromString(want, QStringLiteral("HH:mm")), zone);
            QVERIFY2(wanted.isValid(), qPrintable(want));
            const qint64 off = wanted.secsTo(got) / 60;
            within = within && std::abs(off) <= 1;
            line += QStringLiteral(" (printed %1)").arg(want);
        }
        report << line;
    }
    // Every time at once, so that a failing day shows the whole pattern (a
    // margin, a rounding) rather than its first time only.
    QVERIFY2(within, qPrintable(report.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TestPrayerTimetables)
#include "tst_prayer_timetables.moc"
