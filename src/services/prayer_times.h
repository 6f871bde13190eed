#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The six times of a prayer day for a place, worked out offline by
// libitl. What the library lacks is mended here: the methods it has no
// preset for (and Umm al-Qura's Fajr angle, which it keeps at 18°), the
// margins and rounding some authorities print their times with, the
// Ramadan Isha, the time zone with its daylight saving, latitudes where the
// sun never sets, and the order of the six times.
namespace PrayerTimes {

enum class Prayer { Fajr, Sunrise, Dhuhr, Asr, Maghrib, Isha };
inline constexpr int kPrayerCount = 6;

enum class Method {
    UmmAlQura,
    MuslimWorldLeague,
    Egyptian,
    Karachi,
    Isna,
    Dubai,
    Kuwait,
    Qatar,
    Singapore,
    Turkey
};

enum class AsrSchool { Standard, Hanafi };

// What bounds Fajr and Isha where twilight lasts long or all night: Fajr
// comes no earlier before sunrise, and Isha no later after Maghrib, than
// half the night, a seventh of it, or the share the twilight angle sets
// (angle / 60). Each gives a time where the angle gives none.
enum class HighLatitudeRule { MiddleOfNight, OneSeventh, TwilightAngle };

// Beyond this latitude the sun may stay up or down for a whole day; the
// times there are those of this latitude at the same longitude.
inline constexpr double kMaxLatitude = 65.0;
inline constexpr int kMaxAdjustment = 30;

struct Place
{
    double latitude = 0;
    double longitude = 0;
    QString timeZone; // IANA name, "Asia/Riyadh"
    friend bool operator==(const Place &, const Place &) = default;
};

struct Options
{
    Method method = Method::MuslimWorldLeague;
    AsrSchool asr = AsrSchool::Standard;
    HighLatitudeRule highLatitude = HighLatitudeRule::TwilightAngle;
    // Minutes added to each time, in the order of Prayer, -30 to 30.
    std::array<int, kPrayerCount> adjustments {};
    // The days the shown Hijri date is moved by (Ramadan's Isha follows it).
    int hijriOffset = 0;
    friend bool operator==(const Options &, const Options &) = default;
};

struct Day
{
    QDate date;
    // In order of Prayer, in the place's zone, each after the one before.
    std::array<QDateTime, kPrayerCount> times;
    // Some time came from a rule rather than the sun's angle (a high
    // latitude), or the latitude was brought back to kMaxLatitude.
    bool approximated = false;

    [[nodiscard]] const QDateTime &at(Prayer prayer) const
    {
        return times.at(static_cast<size_t>(prayer));
    }
};

struct Result
{
    std::optional<Day> day;
    QString error; // English, for the command line and the log
};

// The day's times, or why there are none (a date, place, zone or
// adjustment out of range).
[[nodiscard]] Result compute(const Place &place, const Options &options, QDate date);

// libitl keeps its three-day cache of the sun's place in an uninitialised
// local and trusts it whenever the day number left in that stack slot (by
// an earlier call, or by anything else) is the day asked about or one
// beside it: the times then come from stale or foreign numbers. This
// clears the stack the library is about to use, so that cache always
// misses; call it right before each call into libitl, from the same frame.
// compute() does.
void clearStackForLibrary();

// "fajr", "sunrise", ... as the command line prints them.
[[nodiscard]] QString key(Prayer prayer);
// "الفجر", "الشروق", ...
[[nodiscard]] QString arabicName(Prayer prayer);

[[nodiscard]] QList<Method> methods();
// "umm-al-qura", ... as the command line and the store name them.
[[nodiscard]] QString methodKey(Method method);
[[nodiscard]] std::optional<Method> methodFromKey(const QString &key);
[[nodiscard]] QString methodArabicName(Method method);

[[nodiscard]] QString asrKey(AsrSchool school);
[[nodiscard]] std::optional<AsrSchool> asrFromKey(const QString &key);
[[nodiscard]] QString highLatitudeKey(HighLatitudeRule rule);
[[nodiscard]] std::optional<HighLatitudeRule> highLatitudeFromKey(const QString &key);

// The method and Asr school usual in a country (ISO 3166 code, "SA").
[[nodiscard]] Method defaultMethod(const QString &countryCode);
[[nodiscard]] AsrSchool defaultAsr(const QString &countryCode);

} // namespace PrayerTimes
