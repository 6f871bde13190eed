#pragma once

#include "core/day_period.h"
#include "services/one_shot_timer.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <chrono>
#include <functional>
#include <memory>

class AppSettings;
class PreferenceStore;

// Decides when the morning and evening reminders are due, and the one of
// the after-prayer azkar after each of the five prayers; someone else
// delivers them (remind(), remindAfterPrayer()).
//
// Each section is reminded at most once per occasion: the morning of a
// day or its evening (running past midnight), as the day period tells them
// and the now-card counts them. A reminder is due from its wall-clock
// time until its occasion ends; one missed while the computer slept or the
// app was not running comes once on waking or at start if the occasion is
// still on, and never after. Which occasions were reminded is kept in the
// store with their day, so a restart does not remind twice.
//
// Each prayer of each day is an occasion of the after-prayer reminder of
// its own, in force from its due time until the next prayer; the same rules
// hold for it.
//
// Timers stop while the computer sleeps and know nothing of the clock or
// the time zone being changed, so the timer is never aimed further than a
// minute ahead and every expiry reads the wall clock afresh.
class ReminderScheduler final : public QObject
{
    Q_OBJECT

public:
    enum class Section { Morning, Evening };
    Q_ENUM(Section)

    using Clock = std::function<QDateTime()>;
    // A section's progress today: complete azkar, and how many it holds.
    struct Progress
    {
        int done = 0;
        int total = 0;
    };
    using ProgressOf = std::function<Progress(Section)>;
    // When a reminder that follows its prayer is due on the occasion of a
    // date (Fajr or Asr and so many minutes); invalid where the section
    // keeps its fixed time.
    using PrayerDue = std::function<QDateTime(Section, QDate)>;
    // The after-prayer reminder after one prayer (the place's `day`, the
    // prayer's `key` and Arabic `name`): due at `due`, on until `end`.
    struct AfterPrayer
    {
        QDate day;
        QString key;
        QString name;
        QDateTime due;
        QDateTime end;
    };
    // Those around a moment: the one in force then and the next ones, in
    // order; none while the reminder is off.
    using AfterPrayers = std::function<QList<AfterPrayer>(const QDateTime &)>;

    // The occasions already reminded (or passed over): "2026-12-15 morning".
    static constexpr const char *kSentKey = "remindersSent";
    static constexpr std::chrono::milliseconds kLongestWait { 60'000 };

    ReminderScheduler(AppSettings *settings, PreferenceStore *prefs, ProgressOf progress,
        QObject *parent = nullptr);
    ReminderScheduler(AppSettings *settings, PreferenceStore *prefs, ProgressOf progress,
        Clock clock, std::unique_ptr<OneShotTimer> timer, QObject *parent = nullptr);
    ~ReminderScheduler() override;
    Q_DISABLE_COPY_MOVE(ReminderScheduler)

    // Reads the wall clock: reminds what is due, and aims the timer again.
    void check();
    // "Stop reminding today": every occasion of the current one's day and
    // of today's date counts as reminded, and every after-prayer one due
    // today or in force.
    void silenceToday();

    // Reminders that follow the prayers, read from the next check on (the
    // owner checks once everything is handed over: a check with half of it
    // could remind at the fixed time, or mark an occasion done, wrongly).
    void setPrayerDue(PrayerDue due);
    // The prayer settings changed: taken as a change of the reminder
    // settings (a reminder moved to a time already past starts tomorrow).
    void prayerSettingsChanged() { _onSettingsChanged(); }
    // The after-prayer reminders, the same way.
    void setAfterPrayers(AfterPrayers afterPrayers);

    [[nodiscard]] const DayPeriod &dayPeriod() const { return _period; }
    // New bounds of morning and evening (the day clock's): read at once.
    void setDayPeriod(const DayPeriod &period);

    // When the reminder of an occasion is due, at `minutes` after midnight
    // local time in `zone` (an evening time past midnight falls on the next
    // date). In a daylight-saving gap: the moment the clocks land on after it.
    [[nodiscard]] QDateTime dueAt(
        const DayPeriod::Occasion &occasion, int minutes, const QTimeZone &zone) const;

signals:
    void remind(ReminderScheduler::Section section, int done, int total);
    // The after-prayer azkar, after the prayer named (its Arabic name).
    void remindAfterPrayer(const QString &prayerName);

private:
    void _onSettingsChanged();
    [[nodiscard]] static QString _occasionKey(Section section, QDate day);
    [[nodiscard]] static QString _occasionKey(const AfterPrayer &after);
    void _markSent(const QString &key, QDate day);
    [[nodiscard]] QList<AfterPrayer> _afterPrayersAt(const QDateTime &now) const;
    void _aim(const QDateTime &now, const QDateTime &next);
    // When the section's reminder is due on the occasion: after its prayer
    // or at its fixed time.
    [[nodiscard]] QDateTime _dueOf(Section section, const DayPeriod::Occasion &occasion,
        int minutes, const QTimeZone &zone) const;

    AppSettings *_settings;
    PreferenceStore *_prefs;
    ProgressOf _progress;
    Clock _clock;
    std::unique_ptr<OneShotTimer> _timer;
    DayPeriod _period;
    PrayerDue _prayerDue;
    AfterPrayers _afterPrayers;
    // The after-prayer occasions' due times last worked out, to tell one
    // turned on or moved by a change of the settings.
    QHash<QString, QDateTime> _afterSeen;
    QSet<QString> _sent;
    // The due time last worked out for the occasion in progress, to tell
    // a change of the prayer settings that moves it.
    DayPeriod::Occasion _seenOccasion;
    QDateTime _seenDue;
    // The reminder settings as last seen, to tell what a change turned on.
    bool _morningOn = false;
    int _morningTime = 0;
    bool _eveningOn = false;
    int _eveningTime = 0;
};
