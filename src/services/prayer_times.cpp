#include "services/prayer_times.h"

#include "core/dates.h"

#include <QTimeZone>

#include <itl/astro.h>
#include <itl/prayer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace PrayerTimes {

namespace {

constexpr int kRamadan = 9;

struct MethodInfo
{
    Method method;
    const char *key;
    const char16_t *arabic;
    double fajrAngle;
    double ishaAngle; // 0: Isha is ishaMinutes after Maghrib
    int ishaMinutes;
    int ramadanIshaMinutes;
    // Minutes the authority adds to each time, in the order of Prayer, as
    // part of its own rule (not the user's adjustments).
    std::array<int, kPrayerCount> fixedMinutes {};
    // Prints each prayer at the minute after the sun's moment and sunrise
    // at the minute before (never a prayer too early, nor sunrise too
    // late), rather than at the nearest minute.
    bool roundsToBeSafe = false;
};

// libitl's presets keep Umm al-Qura's Fajr at 18° and have none for the
// Gulf, Singapore or Turkey, so every method is given by its angles here,
// with the margins and the rounding the authority's own timetables show
// (docs/prayer-times.md, "References"): Diyanet prints sunrise 7 minutes
// before the sun's and Maghrib 7 after (its monthly page gives both figures
// side by side), Dhuhr 5 and Asr 4 minutes after; MUIS prints Zohor 2
// minutes after the sun's transit; the Umm al-Qura calendar rounds to be
// safe.
constexpr std::array<MethodInfo, 10> kMethods { {
    { Method::UmmAlQura, "umm-al-qura", u"أم القرى", 18.5, 0, 90, 120, {}, true },
    { Method::MuslimWorldLeague, "muslim-world-league", u"رابطة العالم الإسلامي", 18, 17, 0, 0 },
    { Method::Egyptian, "egyptian", u"الهيئة المصرية العامة للمساحة", 19.5, 17.5, 0, 0 },
    { Method::Karachi, "karachi", u"جامعة العلوم الإسلامية بكراتشي", 18, 18, 0, 0 },
    { Method::Isna, "isna", u"الجمعية الإسلامية لأمريكا الشمالية", 15, 15, 0, 0 },
    { Method::Dubai, "dubai", u"دبي", 18.2, 18.2, 0, 0 },
    { Method::Kuwait, "kuwait", u"الكويت", 18, 17.5, 0, 0 },
    { Method::Qatar, "qatar", u"قطر", 18, 0, 90, 90 },
    { Method::Singapore, "singapore", u"سنغافورة", 20, 18, 0, 0, { 0, 0, 2, 0, 0, 0 } },
    { Method::Turkey, "turkey", u"رئاسة الشؤون الدينية التركية", 18, 17, 0, 0,
        { 0, -7, 5, 4, 7, 0 } },
} };

const MethodInfo &info(Method method)
{
    return kMethods.at(static_cast<size_t>(method));
}

// The share of the night that bounds Fajr before sunrise and Isha after
// Maghrib where twilight lasts long (or all night) at high latitudes.
double nightShare(HighLatitudeRule rule, double angle)
{
    switch (rule) {
    case HighLatitudeRule::OneSeventh:
        return 1.0 / 7.0;
    case HighLatitudeRule::TwilightAngle:
        return angle / 60.0;
    case HighLatitudeRule::MiddleOfNight:
        break;
    }
    return 0.5;
}

// libitl works the sun out at Terrestrial Time, adding its own estimate of
// delta-T to the day, and then reads the sidereal time at that same
// instant rather than at Universal Time: every time it gives is early by
// its delta-T (some 100 s for 2026, by a formula it extrapolates past 2017
// that grows faster than the Earth has slowed). The shift is the same for
// all six times; it is read back from the library itself and undone.
double libraryDeltaTSeconds(QDate date)
{
    ::Date day { date.day(), date.month(), date.year() };
    const double withDeltaT = getJulianDay(&day, 0);
    const double plain = double(date.toJulianDay()) - 0.5;
    const double seconds = (withDeltaT - plain) * 86400.0;
    // Anything but a few minutes would be another library than the one
    // measured here: then nothing is undone.
    return std::isfinite(seconds) && std::abs(seconds) < 600 ? seconds : 0;
}

// A sidereal day is this much shorter than a solar one.
constexpr double kSiderealRate = 1.00273790935;
constexpr double kSecondsPerDay = 86400;

struct Raw
{
    // Seconds after the date's midnight at the zone's offset; NaN where
    // the sun never reaches the angle.
    std::array<double, kPrayerCount> seconds {};
};

Raw runLibrary(
    double latitude, double longitude, double offsetHours, const ::Method &method, QDate date)
{
    ::Location location {};
    location.degreeLat = latitude;
    location.degreeLong = longitude;
    location.gmtDiff = offsetHours;
    location.dst = 0;
    location.seaLevel = 0;
    location.pressure = 1010;
    location.temperature = 10;
    ::Date day { date.day(), date.month(), date.year() };
    std::array<::Prayer, kPrayerCount> out {};
    clearStackForLibrary();
    getPrayerTimes(&location, &method, &day, out.data());

    const double shift = libraryDeltaTSeconds(date) * kSiderealRate;
    Raw raw;
    for (int i = 0; i < kPrayerCount; ++i) {
        const ::Prayer &p = out.at(size_t(i));
        // 99:99 is the library's "no time".
        const bool valid = p.hour >= 0 && p.hour < 48 && p.minute >= 0 && p.minute < 60;
        raw.seconds.at(size_t(i)) = valid ? p.hour * 3600.0 + p.minute * 60.0 + p.second + shift
                                          : std::numeric_limits<double>::quiet_NaN();
    }
    return raw;
}

bool inOrder(const std::array<int, kPrayerCount> &m)
{
    return std::is_sorted(m.begin(), m.end()) && std::adjacent_find(m.begin(), m.end()) == m.end();
}

Result failure(const QString &why)
{
    return { std::nullopt, why };
}

} // namespace

// A plain frame on the real stack even in sanitizer builds (which would
// otherwise move it), and never inlined: the library's frames start where
// this one did.
#if defined(__GNUC__) || defined(__clang__)
[[gnu::noinline, gnu::no_sanitize_address]]
#endif
void clearStackForLibrary()
{
    // Called through a volatile pointer, so the store to a buffer that is
    // never read again is not optimised away.
    static void *(*const volatile clear)(void *, int, size_t) = std::memset;
    std::array<unsigned char, 8192> area;
    clear(area.data(), 0, area.size());
}

Result compute(const Place &place, const Options &options, QDate date)
{
    if (!date.isValid() || date.year() < 1900 || date.year() > 2200)
        return failure(QStringLiteral("the date must be a valid day from 1900 to 2200"));
    if (!std::isfinite(place.latitude) || place.latitude < -90 || place.latitude > 90)
        return failure(QStringLiteral("the latitude must be from -90 to 90"));
    if (!std::isfinite(place.longitude) || place.longitude < -180 || place.longitude > 180)
        return failure(QStringLiteral("the longitude must be from -180 to 180"));
    const QTimeZone zone(place.timeZone.toUtf8());
    // Qt reads an unknown name as a POSIX rule and may make a zone of it:
    // only the system's own zones are taken.
    if (place.timeZone.isEmpty() || !zone.isValid()
        || !QTimeZone::isTimeZoneIdAvailable(place.timeZone.toUtf8()))
        return failure(QStringLiteral("unknown time zone \"%1\" (an IANA name such as Asia/Riyadh)")
                           .arg(place.timeZone));
    for (const int adjustment : options.adjustments) {
        if (adjustment < -kMaxAdjustment || adjustment > kMaxAdjustment)
            return failure(
                QStringLiteral("an adjustment must be from -%1 to %1 minutes").arg(kMaxAdjustment));
    }

    const MethodInfo &m = info(options.method);
    ::Method method {};
    getMethod(0, &method);
    method.fajrAng = m.fajrAngle;
    // Isha by interval is added here: libitl's own interval goes wrong
    // with some of its high-latitude modes.
    method.ishaaAng = m.ishaAngle > 0 ? m.ishaAngle : 18;
    method.ishaaInv = 0;
    method.mathhab = options.asr == AsrSchool::Hanafi ? 2 : 1;
    // Its high-latitude modes are forced on above 55° whether or not the
    // angle fails, and "half the night" gives Isha before Maghrib with an
    // interval method: the rules are applied here instead.
    method.extreme = 0;
    method.extremeLat = 90;
    method.round = 0; // seconds: the times are shifted and rounded here

    const double latitude = std::clamp(place.latitude, -kMaxLatitude, kMaxLatitude);
    // libitl is asked in the longitude's own solar time, where the day's
    // times lie well inside one day whatever the zone (a zone far from its
    // longitude, by the date line, would push them past midnight), and each
    // time is put into the place's zone from UTC, daylight saving and all.
    // The solar day taken is the one whose Dhuhr falls on the date there.
    const int solarOffset = int(std::lround(place.longitude / 15.0)) * 3600;
    const auto utcOf = [solarOffset](QDate day, double seconds) {
        return QDateTime(day, QTime(0, 0), Qt::UTC)
            .addMSecs(qint64(std::llround((seconds - solarOffset) * 1000)));
    };
    QDate solarDay = date;
    Raw raw;
    for (const int shift : { 0, -1, 1 }) {
        solarDay = date.addDays(shift);
        raw = runLibrary(latitude, place.longitude, solarOffset / 3600.0, method, solarDay);
        const double dhuhr = raw.seconds.at(size_t(Prayer::Dhuhr));
        if (!std::isnan(dhuhr) && utcOf(solarDay, dhuhr).toTimeZone(zone).date() == date)
            break;
    }
    auto &t = raw.seconds;
    const auto at = [&t](Prayer p) -> double & { return t.at(static_cast<size_t>(p)); };
    for (const Prayer p : { Prayer::Sunrise, Prayer::Dhuhr, Prayer::Asr, Prayer::Maghrib }) {
        if (std::isnan(at(p)))
            return failure(QStringLiteral("no prayer times can be worked out for this place"));
    }
    // The library reads every time as a time of the day asked about: a
    // Fajr of the small hours may come out after sunrise, an Isha past
    // midnight before Maghrib.
    if (!std::isnan(at(Prayer::Fajr)) && at(Prayer::Fajr) > at(Prayer::Sunrise))
        at(Prayer::Fajr) -= kSecondsPerDay;
    if (!std::isnan(at(Prayer::Isha)) && at(Prayer::Isha) < at(Prayer::Maghrib))
        at(Prayer::Isha) += kSecondsPerDay;

    const std::optional<int> hijriMonth = AppDates::hijriMonth(date, options.hijriOffset);
    // The night and its bounds are the sun's; the method's own margins
    // move the printed times (and an interval Isha counts from the printed
    // Maghrib), so that Isha still never comes after the next Fajr.
    const double sunrise = at(Prayer::Sunrise);
    const double sunset = at(Prayer::Maghrib);
    const double night = kSecondsPerDay - (sunset - sunrise);
    const auto addFixed
        = [&](Prayer p) { at(p) += m.fixedMinutes.at(static_cast<size_t>(p)) * 60.0; };
    for (const Prayer p : { Prayer::Sunrise, Prayer::Dhuhr, Prayer::Asr, Prayer::Maghrib })
        addFixed(p);
    bool approximated = latitude != place.latitude;
    const double fajrBound = std::min(
        sunrise - nightShare(options.highLatitude, m.fajrAngle) * night, at(Prayer::Sunrise) - 60);
    if (std::isnan(at(Prayer::Fajr)) || at(Prayer::Fajr) < fajrBound) {
        at(Prayer::Fajr) = fajrBound;
        approximated = true;
    }
    if (m.ishaAngle <= 0) {
        const int minutes = hijriMonth == kRamadan ? m.ramadanIshaMinutes : m.ishaMinutes;
        at(Prayer::Isha) = at(Prayer::Maghrib) + minutes * 60.0;
    }
    // An interval too is bounded, where the night is shorter than it
    // allows: else Isha would come after the next Fajr.
    // (Each bound a minute from the printed sunrise or Maghrib at least,
    // should a short night's share be less than the method's margin.)
    const double ishaBound = std::max(sunset
            + nightShare(options.highLatitude, m.ishaAngle > 0 ? m.ishaAngle : m.fajrAngle) * night,
        at(Prayer::Maghrib) + 60);
    if (std::isnan(at(Prayer::Isha)) || at(Prayer::Isha) > ishaBound) {
        at(Prayer::Isha) = ishaBound;
        approximated = true;
    }
    addFixed(Prayer::Fajr);
    addFixed(Prayer::Isha);

    // To the minute, as timetables print them: minutes since the solar
    // day's midnight in UTC, so that a zone's offset (whole minutes) keeps
    // them whole.
    std::array<int, kPrayerCount> minutes {};
    for (size_t i = 0; i < minutes.size(); ++i) {
        const double exact = (t.at(i) - solarOffset) / 60.0;
        const bool isSunrise = i == size_t(Prayer::Sunrise);
        minutes.at(i) = int(!m.roundsToBeSafe ? std::round(exact)
                : isSunrise                   ? std::floor(exact)
                                              : std::ceil(exact));
    }
    if (!inOrder(minutes))
        return failure(QStringLiteral("no prayer times can be worked out for this place"));
    // An adjustment moves a time at most to a minute from its neighbour, so
    // that none passes another (no Isha before Maghrib).
    for (int i = 0; i < kPrayerCount; ++i) {
        const size_t k = size_t(i);
        int value = minutes.at(k) + options.adjustments.at(k);
        if (i > 0)
            value = std::max(value, minutes.at(k - 1) + 1);
        if (i + 1 < kPrayerCount)
            value = std::min(value, minutes.at(k + 1) + options.adjustments.at(k + 1) - 1);
        minutes.at(k) = value;
    }
    if (!inOrder(minutes))
        return failure(QStringLiteral("the adjustments put the times out of order"));

    Day day;
    day.date = date;
    day.approximated = approximated;
    const QDateTime utcMidnight(solarDay, QTime(0, 0), Qt::UTC);
    for (size_t i = 0; i < minutes.size(); ++i)
        day.times.at(i) = utcMidnight.addSecs(qint64(minutes.at(i)) * 60).toTimeZone(zone);
    return { day, QString() };
}

QString key(Prayer prayer)
{
    static const std::array<QString, kPrayerCount> keys { QStringLiteral("fajr"),
        QStringLiteral("sunrise"), QStringLiteral("dhuhr"), QStringLiteral("asr"),
        QStringLiteral("maghrib"), QStringLiteral("isha") };
    return keys.at(static_cast<size_t>(prayer));
}

QString arabicName(Prayer prayer)
{
    static const std::array<QString, kPrayerCount> names { QStringLiteral("الفجر"),
        QStringLiteral("الشروق"), QStringLiteral("الظهر"), QStringLiteral("العصر"),
        QStringLiteral("المغرب"), QStringLiteral("العشاء") };
    return names.at(static_cast<size_t>(prayer));
}

QList<Method> methods()
{
    QList<Method> out;
    for (const MethodInfo &m : kMethods)
        out << m.method;
    return out;
}

QString methodKey(Method method)
{
    return QString::fromLatin1(info(method).key);
}

std::optional<Method> methodFromKey(const QString &key)
{
    for (const MethodInfo &m : kMethods) {
        if (key == QLatin1String(m.key))
            return m.method;
    }
    return std::nullopt;
}

QString methodArabicName(Method method)
{
    return QString::fromUtf16(info(method).arabic);
}

QString asrKey(AsrSchool school)
{
    return school == AsrSchool::Hanafi ? QStringLiteral("hanafi") : QStringLiteral("standard");
}

std::optional<AsrSchool> asrFromKey(const QString &key)
{
    if (key == QLatin1String("standard"))
        return AsrSchool::Standard;
    if (key == QLatin1String("hanafi"))
        return AsrSchool::Hanafi;
    return std::nullopt;
}

QString highLatitudeKey(HighLatitudeRule rule)
{
    switch (rule) {
    case HighLatitudeRule::OneSeventh:
        return QStringLiteral("one-seventh");
    case HighLatitudeRule::TwilightAngle:
        return QStringLiteral("twilight-angle");
    case HighLatitudeRule::MiddleOfNight:
        break;
    }
    return QStringLiteral("middle-of-night");
}

std::optional<HighLatitudeRule> highLatitudeFromKey(const QString &key)
{
    for (const HighLatitudeRule rule : { HighLatitudeRule::MiddleOfNight,
             HighLatitudeRule::OneSeventh, HighLatitudeRule::TwilightAngle }) {
        if (key == highLatitudeKey(rule))
            return rule;
    }
    return std::nullopt;
}

Method defaultMethod(const QString &countryCode)
{
    const QString code = countryCode.toUpper();
    if (code == QLatin1String("SA"))
        return Method::UmmAlQura;
    if (code == QLatin1String("EG"))
        return Method::Egyptian;
    if (code == QLatin1String("PK") || code == QLatin1String("IN") || code == QLatin1String("BD"))
        return Method::Karachi;
    if (code == QLatin1String("US") || code == QLatin1String("CA"))
        return Method::Isna;
    if (code == QLatin1String("AE"))
        return Method::Dubai;
    if (code == QLatin1String("KW"))
        return Method::Kuwait;
    if (code == QLatin1String("QA"))
        return Method::Qatar;
    if (code == QLatin1String("SG") || code == QLatin1String("MY") || code == QLatin1String("BN"))
        return Method::Singapore;
    if (code == QLatin1String("TR"))
        return Method::Turkey;
    return Method::MuslimWorldLeague;
}

AsrSchool defaultAsr(const QString &countryCode)
{
    // Countries where most follow the Hanafi school.
    static const QStringList hanafi { QStringLiteral("AF"), QStringLiteral("PK"),
        QStringLiteral("IN"), QStringLiteral("BD"), QStringLiteral("TR"), QStringLiteral("UZ"),
        QStringLiteral("TJ"), QStringLiteral("KZ"), QStringLiteral("KG"), QStringLiteral("TM"),
        QStringLiteral("BA"), QStringLiteral("AL"), QStringLiteral("XK"), QStringLiteral("MK") };
    return hanafi.contains(countryCode.toUpper()) ? AsrSchool::Hanafi : AsrSchool::Standard;
}

} // namespace PrayerTimes
