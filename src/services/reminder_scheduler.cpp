#include "services/reminder_scheduler.h"

#include "services/app_settings.h"
#include "services/day_clock.h"
#include "services/progress_store.h"
#include "storage/preference_store.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

QDateTime at(QDate day, QTime time, const QTimeZone &zone)
{
    return zone.isValid() ? QDateTime(day, time, zone) : QDateTime(day, time);
}

ReminderScheduler::Section sectionOf(DayPeriod::Part part)
{
    return part == DayPeriod::Part::Morning ? ReminderScheduler::Section::Morning
                                            : ReminderScheduler::Section::Evening;
}

QString sectionName(ReminderScheduler::Section section)
{
    return section == ReminderScheduler::Section::Morning ? QStringLiteral("morning")
                                                          : QStringLiteral("evening");
}

} // namespace

ReminderScheduler::ReminderScheduler(
    AppSettings *settings, PreferenceStore *prefs, ProgressOf progress, QObject *parent)
    : ReminderScheduler(
        settings, prefs, std::move(progress), [] { return QDateTime::currentDateTime(); },
        std::make_unique<QtOneShotTimer>(Qt::PreciseTimer), parent)
{ }

ReminderScheduler::ReminderScheduler(AppSettings *settings, PreferenceStore *prefs,
    ProgressOf progress, Clock clock, std::unique_ptr<OneShotTimer> timer, QObject *parent)
    : QObject(parent)
    , _settings(settings)
    , _prefs(prefs)
    , _progress(std::move(progress))
    , _clock(std::move(clock))
    , _timer(std::move(timer))
    , _morningOn(settings->morningReminder())
    , _morningTime(settings->morningReminderTime())
    , _eveningOn(settings->eveningReminder())
    , _eveningTime(settings->eveningReminderTime())
{
    const QStringList sent
        = prefs->getStringList(QString::fromLatin1(kSentKey)).value_or(QStringList());
    _sent = QSet<QString>(sent.begin(), sent.end());
    connect(settings, &AppSettings::changed, this, &ReminderScheduler::_onSettingsChanged);
}

ReminderScheduler::~ReminderScheduler()
{
    _timer->cancel();
}

void ReminderScheduler::setDayPeriod(const DayPeriod &period)
{
    if (period == _period)
        return;
    _period = period;
    check();
}

void ReminderScheduler::setPrayerDue(PrayerDue due)
{
    _prayerDue = std::move(due);
}

void ReminderScheduler::setAfterPrayers(AfterPrayers afterPrayers)
{
    _afterPrayers = std::move(afterPrayers);
}

QList<ReminderScheduler::AfterPrayer> ReminderScheduler::_afterPrayersAt(const QDateTime &now) const
{
    return _afterPrayers ? _afterPrayers(now) : QList<AfterPrayer>();
}

QDateTime ReminderScheduler::_dueOf(
    Section section, const DayPeriod::Occasion &occasion, int minutes, const QTimeZone &zone) const
{
    if (_prayerDue) {
        const QDateTime after = _prayerDue(section, occasion.day);
        if (after.isValid())
            return after;
    }
    return dueAt(occasion, minutes, zone);
}

QDateTime ReminderScheduler::dueAt(
    const DayPeriod::Occasion &occasion, int minutes, const QTimeZone &zone) const
{
    const QTime time(minutes / 60, minutes % 60);
    const QDate date = _period.dateOf(occasion, time);
    const QDateTime due = at(date, time, zone);
    if (due.isValid() && due.date() == date && due.time() == time)
        return due;
    // Skipped by the clocks: the first moment after the jump.
    if (zone.isValid()) {
        const QTimeZone::OffsetData gap = zone.nextTransition(at(date, QTime(0, 0), zone));
        if (gap.atUtc.isValid())
            return gap.atUtc.toTimeZone(zone);
    }
    return due;
}

void ReminderScheduler::check()
{
    const QDateTime now = _clock();
    const QTimeZone zone = DayClock::zoneOf(now);
    const QDateTime here = zone.isValid() ? now.toTimeZone(zone) : now;
    const DayPeriod::Occasion occasion = _period.occasionOf(here);
    const Section section = sectionOf(occasion.part);
    const QDate day = occasion.day;
    const bool on
        = section == Section::Morning ? _settings->morningReminder() : _settings->eveningReminder();
    const int minutes = section == Section::Morning ? _settings->morningReminderTime()
                                                    : _settings->eveningReminderTime();

    QDateTime next;
    bool due = false;
    _seenOccasion = occasion;
    _seenDue = _dueOf(section, occasion, minutes, zone);
    if (on && !_sent.contains(_occasionKey(section, day))) {
        const QDateTime &when = _seenDue;
        if (here >= when)
            due = true;
        else
            next = when;
    }
    // Otherwise nothing happens before the occasion turns.
    if (!next.isValid())
        next = DayClock::nextBoundary(here, _period);

    // The after-prayer occasions do not overlap: at most one is in force.
    std::optional<AfterPrayer> afterDue;
    _afterSeen.clear();
    for (const AfterPrayer &after : _afterPrayersAt(now)) {
        const QString key = _occasionKey(after);
        _afterSeen.insert(key, after.due);
        if (_sent.contains(key))
            continue;
        if (after.due <= now && now < after.end)
            afterDue = after;
        else if (after.due > now && after.due < next)
            next = after.due;
    }
    _aim(now, next);

    // Both marked before either is told: a receiver may check again.
    if (afterDue)
        _markSent(_occasionKey(*afterDue), afterDue->day);
    if (due)
        _markSent(_occasionKey(section, day), day);
    // Its section is read after each prayer, so the day's progress says
    // nothing of this one: it always comes.
    if (afterDue)
        emit remindAfterPrayer(afterDue->name);
    if (!due)
        return;
    const Progress progress = _progress ? _progress(section) : Progress {};
    const bool complete = progress.total > 0 && progress.done >= progress.total;
    if (complete && _settings->reminderOnlyIfIncomplete())
        return; // passed over for good: completing it was the point
    emit remind(section, progress.done, progress.total);
}

void ReminderScheduler::silenceToday()
{
    const QDateTime now = _clock();
    const QTimeZone zone = DayClock::zoneOf(now);
    const QDateTime here = zone.isValid() ? now.toTimeZone(zone) : now;
    PreferenceStore::Batch batch(_prefs);
    for (const QDate day : { _period.occasionOf(here).day, here.date() }) {
        _markSent(_occasionKey(Section::Morning, day), day);
        _markSent(_occasionKey(Section::Evening, day), day);
    }
    for (const AfterPrayer &after : _afterPrayersAt(now)) {
        const QDateTime due = zone.isValid() ? after.due.toTimeZone(zone) : after.due.toLocalTime();
        if (due.date() == here.date() || (after.due <= now && now < after.end))
            _markSent(_occasionKey(after), after.day);
    }
    check();
}

void ReminderScheduler::_onSettingsChanged()
{
    const bool morningOn = _settings->morningReminder();
    const int morningTime = _settings->morningReminderTime();
    const bool eveningOn = _settings->eveningReminder();
    const int eveningTime = _settings->eveningReminderTime();
    const bool morningSet = morningOn && (!_morningOn || morningTime != _morningTime);
    const bool eveningSet = eveningOn && (!_eveningOn || eveningTime != _eveningTime);
    _morningOn = morningOn;
    _morningTime = morningTime;
    _eveningOn = eveningOn;
    _eveningTime = eveningTime;

    // A reminder turned on, or moved, to a time already past today starts
    // tomorrow: it is no missed reminder, the user has just chosen it.
    const QDateTime now = _clock();
    const QTimeZone zone = DayClock::zoneOf(now);
    const QDateTime here = zone.isValid() ? now.toTimeZone(zone) : now;
    const DayPeriod::Occasion occasion = _period.occasionOf(here);
    const Section section = sectionOf(occasion.part);
    const int minutes = section == Section::Morning ? morningTime : eveningTime;
    const bool on = section == Section::Morning ? morningOn : eveningOn;
    const QDateTime due = _dueOf(section, occasion, minutes, zone);
    // A reminder that follows its prayer moves with the prayer settings too.
    const bool moved = on && occasion == _seenOccasion && due != _seenDue;
    const bool set = (section == Section::Morning ? morningSet : eveningSet) || moved;
    if (set && here >= due)
        _markSent(_occasionKey(section, occasion.day), occasion.day);
    // The same for the after-prayer one in force: turned on (or given a
    // place), or moved, past its time, it waits for the next prayer. One
    // not seen before while it was on (the computer woke into it) is a
    // missed one, which check() reminds of.
    const bool afterWasOn = !_afterSeen.isEmpty();
    for (const AfterPrayer &after : _afterPrayersAt(now)) {
        const QString key = _occasionKey(after);
        const bool afterMoved = _afterSeen.contains(key) && _afterSeen.value(key) != after.due;
        if (after.due <= now && now < after.end && (!afterWasOn || afterMoved))
            _markSent(key, after.day);
    }
    check();
}

QString ReminderScheduler::_occasionKey(Section section, QDate day)
{
    return ProgressStore::dayKey(day) + QLatin1Char(' ') + sectionName(section);
}

QString ReminderScheduler::_occasionKey(const AfterPrayer &after)
{
    return ProgressStore::dayKey(after.day) + QStringLiteral(" after-") + after.key;
}

void ReminderScheduler::_markSent(const QString &key, QDate day)
{
    if (_sent.contains(key))
        return;
    _sent.insert(key);
    // Only the occasions around this one matter; the rest are dropped. The
    // after-prayer ones are dated by the place's calendar, which may be a
    // day off the computer's.
    QStringList kept;
    for (const QString &entry : std::as_const(_sent)) {
        const QDate entryDay
            = QDate::fromString(entry.section(QLatin1Char(' '), 0, 0), Qt::ISODate);
        if (entryDay.isValid() && std::abs(entryDay.daysTo(day)) <= 2)
            kept << entry;
    }
    kept.sort();
    _sent = QSet<QString>(kept.begin(), kept.end());
    _prefs->setStringList(QString::fromLatin1(kSentKey), kept);
}

void ReminderScheduler::_aim(const QDateTime &now, const QDateTime &next)
{
    const qint64 until = next.isValid() ? now.msecsTo(next) : kLongestWait.count();
    const auto wait
        = std::clamp(std::chrono::milliseconds(until), std::chrono::milliseconds(1), kLongestWait);
    _timer->start(wait, [this] { check(); });
}
