#include "services/prayer_day.h"

#include "services/app_settings.h"
#include "services/day_clock.h"
#include "services/prayer_settings.h"

#include <QVariantMap>

#include <algorithm>
#include <array>
#include <chrono>

namespace {

using PrayerTimes::Prayer;

QDateTime placeNow(const QDateTime &now, const PrayerTimes::Place &place)
{
    return now.toTimeZone(QTimeZone(place.timeZone.toUtf8()));
}

// "1:23": hours and minutes left, the minutes rounded up, so that "0:00"
// never shows before the time has come.
QString timeLeft(const QDateTime &now, const QDateTime &then)
{
    const qint64 minutes = std::max<qint64>(0, (now.secsTo(then) + 59) / 60);
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

PrayerDay::PrayerDay(
    PrayerSettings *prayers, AppSettings *settings, DayClock *dayClock, QObject *parent)
    : PrayerDay(
        prayers, settings, dayClock, [] { return QDateTime::currentDateTime(); },
        std::make_unique<QtOneShotTimer>(Qt::PreciseTimer), parent)
{ }

PrayerDay::PrayerDay(PrayerSettings *prayers, AppSettings *settings, DayClock *dayClock,
    Clock clock, std::unique_ptr<OneShotTimer> timer, QObject *parent)
    : QObject(parent)
    , _prayers(prayers)
    , _settings(settings)
    , _dayClock(dayClock)
    , _clock(std::move(clock))
    , _timer(std::move(timer))
{
    connect(prayers, &PrayerSettings::changed, this, &PrayerDay::_recompute);
    if (settings)
        connect(settings, &AppSettings::changed, this, &PrayerDay::_appSettingsChanged);
    if (dayClock)
        connect(dayClock, &DayClock::dayChanged, this, &PrayerDay::check);
    _recompute();
}

PrayerDay::~PrayerDay()
{
    _timer->cancel();
}

QString PrayerDay::placeName() const
{
    return _prayers->placeName();
}

std::optional<PrayerTimes::Day> PrayerDay::timesOn(QDate date) const
{
    const std::optional<PrayerTimes::Place> place = _prayers->place();
    if (!place)
        return std::nullopt;
    PrayerTimes::Options options = _prayers->options();
    options.hijriOffset = _settings ? _settings->hijriOffset() : 0;
    return PrayerTimes::compute(*place, options, date).day;
}

std::optional<std::pair<PrayerTimes::Prayer, QDateTime>> PrayerDay::next() const
{
    if (!_today)
        return std::nullopt;
    const QDateTime now = _clock();
    for (int i = 0; i < PrayerTimes::kPrayerCount; ++i) {
        const QDateTime &t = _today->times.at(size_t(i));
        if (t > now)
            return std::make_pair(Prayer(i), t);
    }
    if (_tomorrow)
        return std::make_pair(Prayer::Fajr, _tomorrow->at(Prayer::Fajr));
    return std::nullopt;
}

QVariantList PrayerDay::rows() const
{
    QVariantList out;
    if (!_today)
        return out;
    const auto upcoming = next();
    for (int i = 0; i < PrayerTimes::kPrayerCount; ++i) {
        const Prayer prayer = Prayer(i);
        const QString name = PrayerTimes::arabicName(prayer);
        const QString time = _today->at(prayer).toString(QStringLiteral("HH:mm"));
        const bool isNext = upcoming && upcoming->first == prayer;
        // The time left is not part of a row (it would rebuild the rows each
        // minute): nextSpoken carries it.
        QString spoken = name + QLatin1Char(' ') + time;
        if (isNext)
            spoken += QStringLiteral("، التالية");
        out.append(QVariantMap { { QStringLiteral("name"), name }, { QStringLiteral("time"), time },
            { QStringLiteral("next"), isNext }, { QStringLiteral("accessibleName"), spoken } });
    }
    return out;
}

QString PrayerDay::nextText() const
{
    const auto upcoming = next();
    if (!upcoming)
        return {};
    return PrayerTimes::arabicName(upcoming->first) + QStringLiteral(" بعد ")
        + timeLeft(_clock(), upcoming->second);
}

QString PrayerDay::nextSpoken() const
{
    const auto upcoming = next();
    if (!upcoming)
        return {};
    return PrayerTimes::arabicName(upcoming->first) + QLatin1Char(' ')
        + upcoming->second.toString(QStringLiteral("HH:mm")) + QStringLiteral("، التالية، بعد ")
        + timeLeft(_clock(), upcoming->second);
}

QDateTime PrayerDay::reminderDue(DayPeriod::Part part, QDate day) const
{
    const bool morning = part == DayPeriod::Part::Morning;
    if (!(morning ? _prayers->morningAfterPrayer() : _prayers->eveningAfterPrayer()))
        return {};
    const std::optional<PrayerTimes::Day> times = cachedTimesOn(day);
    if (!times)
        return {};
    const int minutes = morning ? _prayers->morningMinutesAfter() : _prayers->eveningMinutesAfter();
    return times->at(morning ? Prayer::Fajr : Prayer::Asr).addSecs(qint64(minutes) * 60);
}

std::optional<PrayerTimes::Day> PrayerDay::cachedTimesOn(QDate date) const
{
    // The scheduler asks at each of its checks, mostly for today or
    // tomorrow: those are at hand.
    if (_prayers->place() && date == _date)
        return _today;
    if (_prayers->place() && date == _date.addDays(1))
        return _tomorrow;
    return timesOn(date);
}

QList<PrayerDay::AfterPrayer> PrayerDay::afterPrayerReminders(const QDateTime &now) const
{
    const std::optional<PrayerTimes::Place> place = _prayers->place();
    if (!place || !_prayers->afterPrayerReminder())
        return {};
    // Yesterday's Isha may still be in force; tomorrow's Fajr ends today's.
    const QDate today = placeNow(now, *place).date();
    std::array<std::optional<PrayerTimes::Day>, 4> days;
    for (size_t i = 0; i < days.size(); ++i)
        days.at(i) = cachedTimesOn(today.addDays(qint64(i) - 1));
    const qint64 after = qint64(_prayers->afterPrayerMinutes()) * 60;
    constexpr std::array kFive { Prayer::Fajr, Prayer::Dhuhr, Prayer::Asr, Prayer::Maghrib,
        Prayer::Isha };
    QList<AfterPrayer> out;
    for (size_t d = 0; d + 1 < days.size(); ++d) {
        const std::optional<PrayerTimes::Day> &times = days.at(d);
        const std::optional<PrayerTimes::Day> &next = days.at(d + 1);
        if (!times || !next)
            continue;
        for (size_t i = 0; i < kFive.size(); ++i) {
            const QDateTime due = times->at(kFive.at(i)).addSecs(after);
            const QDateTime following
                = i + 1 < kFive.size() ? times->at(kFive.at(i + 1)) : next->at(Prayer::Fajr);
            // Late minutes (120 after Maghrib, with Isha 90 after it) would
            // leave no time at all before the next prayer: such a reminder
            // stays until the next one's is due.
            out.append({ today.addDays(qint64(d) - 1), kFive.at(i), due,
                due < following ? following : following.addSecs(after) });
        }
    }
    return out;
}

DayPeriod PrayerDay::dayPeriod() const
{
    if (!_today)
        return {};
    // The same moments on the computer's clock, which reads the period.
    const QDateTime now = _clock();
    const QTimeZone zone = DayClock::zoneOf(now);
    const auto minuteOf = [&](Prayer prayer) {
        const QDateTime t = zone.isValid() ? _today->at(prayer).toTimeZone(zone)
                                           : _today->at(prayer).toLocalTime();
        return t.time().hour() * 60 + t.time().minute();
    };
    // A pair that does not fit one day (a place far from the computer's
    // zone) gives the default bounds.
    return DayPeriod(minuteOf(Prayer::Fajr), minuteOf(Prayer::Dhuhr));
}

void PrayerDay::check()
{
    const std::optional<PrayerTimes::Place> place = _prayers->place();
    // No place, none before: nothing to show or move (a place set later
    // is told by the settings).
    if (!place && !_today)
        return;
    const QDateTime now = _clock();
    const QDate date = place ? placeNow(now, *place).date() : QDate();
    const QTimeZone zone = DayClock::zoneOf(now);
    if (date != _date || zone.id() != _clockZone || now.offsetFromUtc() != _clockOffset) {
        _recompute();
        return;
    }
    // A minute passed: the time left moved, and past a prayer the next one.
    const auto upcoming = next();
    const QDateTime nextAt = upcoming ? upcoming->second : QDateTime();
    if (nextAt != _nextAt) {
        _nextAt = nextAt;
        emit changed();
    }
    emit timeLeftChanged();
    _aim();
}

void PrayerDay::_appSettingsChanged()
{
    // Of the app's settings only the Hijri offset moves a time.
    if (_settings->hijriOffset() != _hijriOffset)
        _recompute();
}

void PrayerDay::_recompute()
{
    const QDateTime now = _clock();
    const std::optional<PrayerTimes::Place> place = _prayers->place();
    _date = place ? placeNow(now, *place).date() : QDate();
    _clockZone = DayClock::zoneOf(now).id();
    _clockOffset = now.offsetFromUtc();
    _hijriOffset = _settings ? _settings->hijriOffset() : 0;
    _today = place ? timesOn(_date) : std::nullopt;
    _tomorrow = place ? timesOn(_date.addDays(1)) : std::nullopt;
    if (_dayClock)
        _dayClock->setDayPeriod(dayPeriod());
    const auto upcoming = next();
    _nextAt = upcoming ? upcoming->second : QDateTime();
    emit changed();
    emit timeLeftChanged();
    _aim();
}

void PrayerDay::_aim()
{
    // Nothing shown moves without a place.
    if (!_today) {
        _timer->cancel();
        return;
    }
    // At the turn of the next minute, when the time left changes.
    const QDateTime now = _clock();
    const qint64 ms = 60'000 - (now.time().second() * 1000 + now.time().msec());
    _timer->start(
        std::chrono::milliseconds(std::clamp<qint64>(ms, 1, 60'000)), [this] { check(); });
}
