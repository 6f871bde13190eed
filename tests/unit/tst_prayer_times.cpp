#include "services/prayer_times.h"

#include <QTimeZone>
#include <QtTest>

// The library's own names (Method, Prayer, Date) would clash with ours.
namespace itl {
#include <itl/astro.h>
}

#include <cmath>
#include <limits>

using namespace PrayerTimes;

namespace {

// An independent reckoning of the same times, to hold the library to:
// the low-precision sun of the Astronomical Almanac (as the US Naval
// Observatory publishes it; good to about a minute of time), each event
// found by iterating on the hour angle at the event itself.
constexpr double kPi = 3.14159265358979323846;
double rad(double d)
{
    return d * kPi / 180;
}
double deg(double r)
{
    return r * 180 / kPi;
}
double wrap(double d, double span)
{
    d = std::fmod(d, span);
    return d < 0 ? d + span : d;
}

struct Sun
{
    double declination; // degrees
    double equationOfTime; // hours
};

Sun sunAt(double julianDay)
{
    const double d = julianDay - 2451545.0;
    const double g = rad(wrap(357.529 + 0.98560028 * d, 360));
    const double q = wrap(280.459 + 0.98564736 * d, 360);
    const double l = rad(wrap(q + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g), 360));
    const double e = rad(23.439 - 0.00000036 * d);
    const double ra = wrap(deg(std::atan2(std::cos(e) * std::sin(l), std::cos(l))), 360) / 15;
    double eqt = q / 15 - ra;
    eqt -= 24 * std::round(eqt / 24);
    return { deg(std::asin(std::sin(e) * std::sin(l))), eqt };
}

struct Reference
{
    double latitude;
    double longitude;
    double fajrAngle;
    double ishaAngle; // 0: ishaMinutes after Maghrib
    int ishaMinutes;
    int shadow; // 1 standard, 2 Hanafi
    // Minutes the authority adds to the sun's moment, in the order of Prayer.
    std::array<int, kPrayerCount> margins {};
};

// UTC hours from the date's midnight of the event: -angle is below the horizon;
// side -1 before noon, +1 after. asr: the altitude comes from the shadow.
double event(const Reference &r, QDate date, double altitude, int side, bool asr)
{
    const double jd0 = double(date.toJulianDay()) - 0.5;
    double t = 12 - r.longitude / 15;
    for (int i = 0; i < 5; ++i) {
        const Sun sun = sunAt(jd0 + t / 24);
        const double noon = 12 - r.longitude / 15 - sun.equationOfTime;
        double a = altitude;
        if (asr)
            a = deg(
                std::atan(1 / (r.shadow + std::tan(rad(std::abs(r.latitude - sun.declination))))));
        const double cosH
            = (std::sin(rad(a)) - std::sin(rad(r.latitude)) * std::sin(rad(sun.declination)))
            / (std::cos(rad(r.latitude)) * std::cos(rad(sun.declination)));
        if (std::abs(cosH) > 1)
            return std::numeric_limits<double>::quiet_NaN(); // never reaches it
        t = noon + side * deg(std::acos(cosH)) / 15;
    }
    return t;
}

std::array<double, kPrayerCount> reference(const Reference &r, QDate date, bool ramadan)
{
    const double jd0 = double(date.toJulianDay()) - 0.5;
    double noon = 12 - r.longitude / 15;
    noon = 12 - r.longitude / 15 - sunAt(jd0 + noon / 24).equationOfTime;
    const double maghrib = event(r, date, -0.833, 1, false);
    const double isha = r.ishaAngle > 0 ? event(r, date, -r.ishaAngle, 1, false)
                                        : maghrib + (ramadan ? 120 : r.ishaMinutes) / 60.0;
    std::array<double, kPrayerCount> out { event(r, date, -r.fajrAngle, -1, false),
        event(r, date, -0.833, -1, false), noon, event(r, date, 0, 1, true), maghrib, isha };
    for (size_t i = 0; i < out.size(); ++i)
        out.at(i) += r.margins.at(i) / 60.0;
    // An interval Isha counts from the Maghrib as printed.
    if (r.ishaAngle <= 0)
        out.back() += r.margins.at(size_t(Prayer::Maghrib)) / 60.0;
    return out;
}

QDateTime utcOf(QDate date, double hours)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(qint64(std::llround(hours * 3600000)));
}

// Leaves a value in every slot of the stack below the caller, as earlier
// work can leave a number that looks like the day being asked about.
#if defined(__GNUC__) || defined(__clang__)
[[gnu::noinline, gnu::no_sanitize_address]]
#endif
void leaveOnStack(double value)
{
    std::array<double, 1024> area;
    volatile double *slot = area.data();
    for (size_t i = 0; i < area.size(); ++i)
        slot[i] = value;
}

Place place(double lat, double lon, const char *zone)
{
    return { lat, lon, QString::fromLatin1(zone) };
}

} // namespace

Q_DECLARE_METATYPE(PrayerTimes::Place)
Q_DECLARE_METATYPE(PrayerTimes::Method)
Q_DECLARE_METATYPE(PrayerTimes::AsrSchool)
Q_DECLARE_METATYPE(PrayerTimes::HighLatitudeRule)

class TestPrayerTimes : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheSunWithinAMinute_data();
    void matchesTheSunWithinAMinute();
    void agreesWithARecordedTimetable_data();
    void agreesWithARecordedTimetable();
    void ramadanIshaOfUmmAlQura_data();
    void ramadanIshaOfUmmAlQura();
    void highLatitudesGiveSixOrderedTimes_data();
    void highLatitudesGiveSixOrderedTimes();
    void daylightSavingDays_data();
    void daylightSavingDays();
    void adjustments_data();
    void adjustments();
    void badInputIsRefused_data();
    void badInputIsRefused();
    void leftoverStackChangesNothing();
    void namesReadBack();
    void defaultsFollowTheCountry_data();
    void defaultsFollowTheCountry();
};

void TestPrayerTimes::matchesTheSunWithinAMinute_data()
{
    QTest::addColumn<Place>("where");
    QTest::addColumn<Method>("method");
    QTest::addColumn<AsrSchool>("asr");
    QTest::addColumn<QDate>("date");

    struct Row
    {
        const char *name;
        Place where;
        Method method;
        AsrSchool asr;
    };
    const Row rows[] = {
        { "Makkah, Umm al-Qura", place(21.4225, 39.8262, "Asia/Riyadh"), Method::UmmAlQura,
            AsrSchool::Standard },
        { "Cairo, Egyptian", place(30.0444, 31.2357, "Africa/Cairo"), Method::Egyptian,
            AsrSchool::Standard },
        { "Karachi, Hanafi", place(24.8607, 67.0011, "Asia/Karachi"), Method::Karachi,
            AsrSchool::Hanafi },
        { "Singapore", place(1.2897, 103.8501, "Asia/Singapore"), Method::Singapore,
            AsrSchool::Standard },
        { "London, MWL", place(51.5074, -0.1278, "Europe/London"), Method::MuslimWorldLeague,
            AsrSchool::Standard },
        { "Istanbul", place(41.0082, 28.9784, "Europe/Istanbul"), Method::Turkey,
            AsrSchool::Hanafi },
        { "New York, ISNA", place(40.7128, -74.0060, "America/New_York"), Method::Isna,
            AsrSchool::Standard },
        { "Dubai", place(25.2048, 55.2708, "Asia/Dubai"), Method::Dubai, AsrSchool::Standard },
        { "Apia, by the date line", place(-13.8333, -171.7667, "Pacific/Apia"),
            Method::MuslimWorldLeague, AsrSchool::Standard },
    };
    // The solstices and an equinox of 2026.
    const QDate dates[] = { QDate(2026, 3, 20), QDate(2026, 6, 21), QDate(2026, 12, 21) };
    for (const Row &row : rows) {
        for (const QDate &date : dates) {
            QTest::addRow("%s %s", row.name, qPrintable(date.toString(Qt::ISODate)))
                << row.where << row.method << row.asr << date;
        }
    }
}

void TestPrayerTimes::matchesTheSunWithinAMinute()
{
    QFETCH(Place, where);
    QFETCH(Method, method);
    QFETCH(AsrSchool, asr);
    QFETCH(QDate, date);

    Options options;
    options.method = method;
    options.asr = asr;
    const Result result = compute(where, options, date);
    QVERIFY2(result.day, qPrintable(result.error));

    const std::array<std::pair<Method, Reference>, 9> params { {
        { Method::UmmAlQura, { 0, 0, 18.5, 0, 90, 1 } },
        { Method::Egyptian, { 0, 0, 19.5, 17.5, 0, 1 } },
        { Method::Karachi, { 0, 0, 18, 18, 0, 1 } },
        // MUIS prints Zohor 2 minutes after the transit; Diyanet moves
        // sunrise, Dhuhr, Asr and Maghrib by its own margins.
        { Method::Singapore, { 0, 0, 20, 18, 0, 1, { 0, 0, 2, 0, 0, 0 } } },
        { Method::MuslimWorldLeague, { 0, 0, 18, 17, 0, 1 } },
        { Method::Turkey, { 0, 0, 18, 17, 0, 1, { 0, -7, 5, 4, 7, 0 } } },
        { Method::Isna, { 0, 0, 15, 15, 0, 1 } },
        { Method::Dubai, { 0, 0, 18.2, 18.2, 0, 1 } },
        { Method::Qatar, { 0, 0, 18, 0, 90, 1 } },
    } };
    Reference ref {};
    for (const auto &[m, r] : params) {
        if (m == method)
            ref = r;
    }
    ref.latitude = where.latitude;
    ref.longitude = where.longitude;
    ref.shadow = asr == AsrSchool::Hanafi ? 2 : 1;

    // The UTC day whose noon is the place's noon.
    const QDate utcDay = result.day->at(Prayer::Dhuhr).toUTC().date();
    const std::array<double, kPrayerCount> expected = reference(ref, utcDay, false);
    // Where the sun never reaches Fajr's or Isha's angle (London at
    // midsummer) the high-latitude rule stands in, and says so.
    const bool twilightAllNight
        = std::isnan(expected.at(0)) || std::isnan(expected.at(kPrayerCount - 1));
    QCOMPARE(result.day->approximated, twilightAllNight);
    for (int i = 0; i < kPrayerCount; ++i) {
        const QDateTime got = result.day->times.at(size_t(i));
        QCOMPARE(got.timeZone(), QTimeZone(where.timeZone.toUtf8()));
        QCOMPARE(got.date(), date);
        if (std::isnan(expected.at(size_t(i))))
            continue;
        // Two timetables side by side: the reckoning rounded to its minute
        // as ours is, one minute apart at most.
        const qint64 exact = utcOf(utcDay, expected.at(size_t(i))).toSecsSinceEpoch();
        const qint64 shown = (exact + 30) / 60 * 60;
        const qint64 off = std::abs(got.toSecsSinceEpoch() - shown);
        QVERIFY2(off <= 60,
            qPrintable(QStringLiteral("%1 %2 is %3 s from the sun's")
                           .arg(key(Prayer(i)), got.toString(Qt::ISODate))
                           .arg(off)));
    }
}

void TestPrayerTimes::agreesWithARecordedTimetable_data()
{
    QTest::addColumn<Place>("where");
    QTest::addColumn<Method>("method");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("times");

    // The one day of figures at hand: Makkah on 29 November 2014, as kept
    // in the upstream ITL project's own tests
    // (new_method/tests/reference_times/SA-Mecca-20141129.json, UTC+3;
    // where its figures came from is not stated there). See
    // docs/prayer-times.md.
    QTest::addRow("Makkah 2014-11-29")
        << place(21.422598, 39.826428, "Asia/Riyadh") << Method::UmmAlQura << QDate(2014, 11, 29)
        << QStringList { "05:21", "06:40", "12:09", "15:16", "17:38", "19:08" };
}

void TestPrayerTimes::agreesWithARecordedTimetable()
{
    QFETCH(Place, where);
    QFETCH(Method, method);
    QFETCH(QDate, date);
    QFETCH(QStringList, times);

    Options options;
    options.method = method;
    const Result result = compute(where, options, date);
    QVERIFY2(result.day, qPrintable(result.error));
    for (int i = 0; i < kPrayerCount; ++i) {
        const QDateTime want(date, QTime::fromString(times.at(i), QStringLiteral("HH:mm")),
            QTimeZone(where.timeZone.toUtf8()));
        const QDateTime &got = result.day->times.at(size_t(i));
        QVERIFY2(std::abs(got.secsTo(want)) <= 60,
            qPrintable(key(Prayer(i)) + QLatin1Char(' ') + got.toString(QStringLiteral("HH:mm"))));
    }
}

void TestPrayerTimes::ramadanIshaOfUmmAlQura_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("hijriOffset");
    QTest::addColumn<int>("minutes");

    // 1446: Ramadan from 1 to 29 March 2025 in the Umm al-Qura calendar.
    QTest::addRow("the day before Ramadan") << QDate(2025, 2, 28) << 0 << 90;
    QTest::addRow("first day of Ramadan") << QDate(2025, 3, 1) << 0 << 120;
    QTest::addRow("last day of Ramadan") << QDate(2025, 3, 29) << 0 << 120;
    QTest::addRow("the day of Eid") << QDate(2025, 3, 30) << 0 << 90;
    QTest::addRow("the Hijri date moved a day on") << QDate(2025, 2, 28) << 1 << 120;
    QTest::addRow("the Hijri date moved a day back") << QDate(2025, 3, 1) << -1 << 90;
}

void TestPrayerTimes::ramadanIshaOfUmmAlQura()
{
    QFETCH(QDate, date);
    QFETCH(int, hijriOffset);
    QFETCH(int, minutes);

    Options options;
    options.method = Method::UmmAlQura;
    options.hijriOffset = hijriOffset;
    const Result result = compute(place(21.4225, 39.8262, "Asia/Riyadh"), options, date);
    QVERIFY2(result.day, qPrintable(result.error));
    const qint64 gap = result.day->at(Prayer::Maghrib).secsTo(result.day->at(Prayer::Isha)) / 60;
    // One minute either way: Maghrib is rounded on its own.
    QVERIFY2(std::abs(gap - minutes) <= 1, qPrintable(QString::number(gap)));
}

void TestPrayerTimes::highLatitudesGiveSixOrderedTimes_data()
{
    QTest::addColumn<Place>("where");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<HighLatitudeRule>("rule");
    QTest::addColumn<Method>("method");
    QTest::addColumn<bool>("approximated");

    const struct
    {
        const char *name;
        Place where;
        QDate date;
        bool approximated;
    } places[] = {
        { "Oslo 60N June", place(59.91, 10.75, "Europe/Oslo"), QDate(2026, 6, 21), true },
        { "Oslo 60N December", place(59.91, 10.75, "Europe/Oslo"), QDate(2026, 12, 21), false },
        { "Tromso 69N midnight sun", place(69.65, 18.96, "Europe/Oslo"), QDate(2026, 6, 21), true },
        { "Tromso 69N polar night", place(69.65, 18.96, "Europe/Oslo"), QDate(2026, 12, 21), true },
        { "north pole", place(90, 0, "UTC"), QDate(2026, 6, 21), true },
        { "south pole, a zone half a day off", place(-90, 0, "Antarctica/McMurdo"),
            QDate(2026, 6, 21), true },
        { "Kiritimati, UTC+14 west of the date line", place(1.87, -157.4, "Pacific/Kiritimati"),
            QDate(2026, 6, 21), false },
    };
    const struct
    {
        const char *name;
        Method method;
    } methods[] = { { "ISNA", Method::Isna }, { "MWL", Method::MuslimWorldLeague },
        { "Umm al-Qura", Method::UmmAlQura },
        // Its sunrise and Maghrib margins must not push Isha past the next
        // Fajr where the night is short.
        { "Turkey", Method::Turkey } };
    for (const auto &p : places) {
        for (const HighLatitudeRule rule : { HighLatitudeRule::MiddleOfNight,
                 HighLatitudeRule::OneSeventh, HighLatitudeRule::TwilightAngle }) {
            for (const auto &m : methods) {
                // A seventh of Oslo's 18-hour winter night is shorter than
                // its twilight at 18°: that rule bounds Fajr there even
                // though the angle is reached (not at ISNA's 15°).
                const bool seventhBites = p.date.month() == 12 && p.where.latitude > 59
                    && p.where.latitude < 65 && rule == HighLatitudeRule::OneSeventh
                    && m.method != Method::Isna;
                QTest::addRow("%s, %s, %s", p.name, qPrintable(highLatitudeKey(rule)), m.name)
                    << p.where << p.date << rule << m.method << (p.approximated || seventhBites);
            }
        }
    }
}

void TestPrayerTimes::highLatitudesGiveSixOrderedTimes()
{
    QFETCH(Place, where);
    QFETCH(QDate, date);
    QFETCH(HighLatitudeRule, rule);
    QFETCH(Method, method);
    QFETCH(bool, approximated);

    Options options;
    options.highLatitude = rule;
    options.method = method;
    const Result result = compute(where, options, date);
    QVERIFY2(result.day, qPrintable(result.error));
    QCOMPARE(result.day->approximated, approximated);
    for (int i = 0; i < kPrayerCount; ++i) {
        const QDateTime &t = result.day->times.at(size_t(i));
        QVERIFY(t.isValid());
        if (i > 0)
            QVERIFY2(result.day->times.at(size_t(i - 1)) < t, qPrintable(key(Prayer(i))));
    }
    // Dhuhr on the date asked for, and Isha no later than a day after Fajr
    // (the middle of the night puts both at the same hour).
    QCOMPARE(result.day->at(Prayer::Dhuhr).date(), date);
    QVERIFY(result.day->at(Prayer::Fajr).secsTo(result.day->at(Prayer::Isha)) <= 24 * 3600);
}

void TestPrayerTimes::daylightSavingDays_data()
{
    QTest::addColumn<Place>("where");
    QTest::addColumn<QDate>("date");

    const Place london = place(51.5074, -0.1278, "Europe/London");
    const Place newYork = place(40.7128, -74.0060, "America/New_York");
    QTest::addRow("London, clocks forward") << london << QDate(2026, 3, 29);
    QTest::addRow("London, clocks back") << london << QDate(2026, 10, 25);
    QTest::addRow("New York, clocks forward") << newYork << QDate(2026, 3, 8);
    QTest::addRow("New York, clocks back") << newYork << QDate(2026, 11, 1);
}

void TestPrayerTimes::daylightSavingDays()
{
    QFETCH(Place, where);
    QFETCH(QDate, date);

    // By UTC the sun moves a few minutes from one day to the next, whatever
    // the clocks do; each time carries the offset in force at that moment.
    const Result before = compute(where, {}, date.addDays(-1));
    const Result on = compute(where, {}, date);
    QVERIFY(before.day && on.day);
    const QTimeZone zone(where.timeZone.toUtf8());
    for (int i = 0; i < kPrayerCount; ++i) {
        const QDateTime a = before.day->times.at(size_t(i));
        const QDateTime b = on.day->times.at(size_t(i));
        QVERIFY2(std::abs(a.toUTC().addDays(1).secsTo(b.toUTC())) <= 4 * 60,
            qPrintable(key(Prayer(i)) + QLatin1Char(' ') + b.toString(Qt::ISODate)));
        QCOMPARE(b.date(), date);
        QCOMPARE(b.offsetFromUtc(), zone.offsetFromUtc(b));
    }
}

void TestPrayerTimes::adjustments_data()
{
    QTest::addColumn<int>("prayer");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("moved");

    QTest::addRow("Fajr 5 later") << int(Prayer::Fajr) << 5 << 5;
    QTest::addRow("Dhuhr 30 earlier") << int(Prayer::Dhuhr) << -30 << -30;
    QTest::addRow("Isha 30 later") << int(Prayer::Isha) << 30 << 30;
    QTest::addRow("Maghrib 30 later") << int(Prayer::Maghrib) << 30 << 30;
}

void TestPrayerTimes::adjustments()
{
    QFETCH(int, prayer);
    QFETCH(int, minutes);
    QFETCH(int, moved);

    const Place makkah = place(21.4225, 39.8262, "Asia/Riyadh");
    Options options;
    const QDate date(2026, 6, 21);
    const Result plain = compute(makkah, options, date);
    options.adjustments.at(size_t(prayer)) = minutes;
    const Result adjusted = compute(makkah, options, date);
    QVERIFY(plain.day && adjusted.day);
    for (int i = 0; i < kPrayerCount; ++i) {
        const qint64 shift
            = plain.day->times.at(size_t(i)).secsTo(adjusted.day->times.at(size_t(i))) / 60;
        QCOMPARE(shift, i == prayer ? moved : 0);
    }
}

void TestPrayerTimes::badInputIsRefused_data()
{
    QTest::addColumn<Place>("where");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("adjustment");
    QTest::addColumn<QString>("error");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Place makkah = place(21.4225, 39.8262, "Asia/Riyadh");
    const QDate day(2026, 6, 21);
    QTest::addRow("latitude past the pole") << place(90.5, 0, "UTC") << day << 0 << "latitude";
    QTest::addRow("latitude not a number") << place(nan, 0, "UTC") << day << 0 << "latitude";
    QTest::addRow("longitude past the date line")
        << place(0, 180.5, "UTC") << day << 0 << "longitude";
    QTest::addRow("longitude infinite")
        << place(0, std::numeric_limits<double>::infinity(), "UTC") << day << 0 << "longitude";
    QTest::addRow("unknown zone") << place(0, 0, "Mars/Olympus") << day << 0 << "time zone";
    QTest::addRow("no zone") << place(0, 0, "") << day << 0 << "time zone";
    QTest::addRow("a city's name, no zone") << place(0, 0, "Riyadh") << day << 0 << "time zone";
    QTest::addRow("invalid date") << makkah << QDate() << 0 << "date";
    QTest::addRow("adjustment past 30") << makkah << day << 31 << "adjustment";
    QTest::addRow("adjustment below -30") << makkah << day << -31 << "adjustment";
}

void TestPrayerTimes::badInputIsRefused()
{
    QFETCH(Place, where);
    QFETCH(QDate, date);
    QFETCH(int, adjustment);
    QFETCH(QString, error);

    Options options;
    options.adjustments.at(3) = adjustment;
    const Result result = compute(where, options, date);
    QVERIFY(!result.day);
    QVERIFY2(result.error.contains(error), qPrintable(result.error));
}

void TestPrayerTimes::leftoverStackChangesNothing()
{
    const Place makkah = place(21.4225, 39.8262, "Asia/Riyadh");
    const QDate date(2026, 12, 16);
    const Result clean = compute(makkah, {}, date);
    QVERIFY(clean.day);
    // The library is asked in the longitude's solar time, UTC+3 here; a
    // leftover equal to its day number (or one beside it) used to be read
    // as its cached sun.
    const itl::Date day { date.day(), date.month(), date.year() };
    for (const int beside : { 0, -1, 1 }) {
        leaveOnStack(itl::getJulianDay(&day, 3) + beside);
        const Result again = compute(makkah, {}, date);
        QVERIFY(again.day);
        for (int i = 0; i < kPrayerCount; ++i)
            QCOMPARE(again.day->times.at(size_t(i)), clean.day->times.at(size_t(i)));
    }
}

void TestPrayerTimes::namesReadBack()
{
    QStringList keys;
    for (const Method method : methods()) {
        QCOMPARE(methodFromKey(methodKey(method)), method);
        QVERIFY(!methodArabicName(method).isEmpty());
        keys << methodKey(method);
    }
    QCOMPARE(keys,
        QStringList({ "umm-al-qura", "muslim-world-league", "egyptian", "karachi", "isna", "dubai",
            "kuwait", "qatar", "singapore", "turkey" }));
    QCOMPARE(methodFromKey(QStringLiteral("Umm-Al-Qura")), std::nullopt);
    QCOMPARE(asrFromKey(QStringLiteral("hanafi")), AsrSchool::Hanafi);
    QCOMPARE(asrFromKey(QStringLiteral("shafii")), std::nullopt);
    for (const HighLatitudeRule rule : { HighLatitudeRule::MiddleOfNight,
             HighLatitudeRule::OneSeventh, HighLatitudeRule::TwilightAngle })
        QCOMPARE(highLatitudeFromKey(highLatitudeKey(rule)), rule);
}

void TestPrayerTimes::defaultsFollowTheCountry_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<Method>("method");
    QTest::addColumn<AsrSchool>("asr");

    QTest::addRow("Saudi Arabia") << "SA" << Method::UmmAlQura << AsrSchool::Standard;
    QTest::addRow("Egypt") << "EG" << Method::Egyptian << AsrSchool::Standard;
    QTest::addRow("Pakistan") << "PK" << Method::Karachi << AsrSchool::Hanafi;
    QTest::addRow("India") << "IN" << Method::Karachi << AsrSchool::Hanafi;
    QTest::addRow("Bangladesh") << "bd" << Method::Karachi << AsrSchool::Hanafi;
    QTest::addRow("USA") << "US" << Method::Isna << AsrSchool::Standard;
    QTest::addRow("Canada") << "CA" << Method::Isna << AsrSchool::Standard;
    QTest::addRow("UAE") << "AE" << Method::Dubai << AsrSchool::Standard;
    QTest::addRow("Kuwait") << "KW" << Method::Kuwait << AsrSchool::Standard;
    QTest::addRow("Qatar") << "QA" << Method::Qatar << AsrSchool::Standard;
    QTest::addRow("Turkey") << "TR" << Method::Turkey << AsrSchool::Hanafi;
    QTest::addRow("United Kingdom") << "GB" << Method::MuslimWorldLeague << AsrSchool::Standard;
    QTest::addRow("unknown") << "" << Method::MuslimWorldLeague << AsrSchool::Standard;
}

void TestPrayerTimes::defaultsFollowTheCountry()
{
    QFETCH(QString, country);
    QFETCH(Method, method);
    QFETCH(AsrSchool, asr);
    QCOMPARE(defaultMethod(country), method);
    QCOMPARE(defaultAsr(country), asr);
}

QTEST_GUILESS_MAIN(TestPrayerTimes)
#include "tst_prayer_times.moc"
