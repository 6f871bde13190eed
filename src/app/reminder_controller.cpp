#include "app/reminder_controller.h"

#include "core/labels.h"
#include "platform/tray_icon.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/prayer_day.h"
#include "services/prayer_settings.h"
#include "services/progress_store.h"
#include "storage/preference_store.h"

#include <QCoreApplication>

ReminderController::ReminderController(AppSettings *settings, PreferenceStore *prefs,
    ReminderScheduler *scheduler, Notifier *notifier, TrayIcon *tray, Autostart autostart,
    QStringList autostartArguments, QObject *parent)
    : QObject(parent)
    , _settings(settings)
    , _prefs(prefs)
    , _scheduler(scheduler)
    , _notifier(notifier)
    , _tray(tray)
    , _autostart(std::move(autostart))
    , _autostartArguments(std::move(autostartArguments))
    , _anyReminder(settings->anyReminder())
{
    connect(scheduler, &ReminderScheduler::remind, this,
        [this](ReminderScheduler::Section section, int done, int total) {
            _notifier->notify(notificationFor(section, done, total));
        });
    connect(
        scheduler, &ReminderScheduler::remindAfterPrayer, this, [this](const QString &prayerName) {
            _notifier->notify(afterPrayerNotification(prayerName));
        });
    connect(notifier, &Notifier::activated, this,
        [this](const QString &key) { emit openRequested(key); });
    connect(settings, &AppSettings::changed, this, &ReminderController::_onSettingsChanged);
    if (_tray) {
        _tray->setVisible(_anyReminder);
        connect(_tray, &TrayIcon::openRequested, this, [this] { emit openRequested({}); });
        connect(_tray, &TrayIcon::sectionRequested, this, [this](const QString &which) {
            emit openRequested(
                sectionType(which == u"morning" ? ReminderScheduler::Section::Morning
                                                : ReminderScheduler::Section::Evening));
        });
        connect(_tray, &TrayIcon::silenceRequested, _scheduler, &ReminderScheduler::silenceToday);
        connect(_tray, &TrayIcon::quitRequested, this, &ReminderController::quitRequested);
    }
}

ReminderScheduler::ProgressOf ReminderController::progressFrom(
    AzkarLibrary *library, ProgressStore *progress)
{
    return [library, progress](ReminderScheduler::Section section) {
        const std::optional<AzkarSection> found = library->sectionByType(sectionType(section));
        if (!found)
            return ReminderScheduler::Progress {};
        return ReminderScheduler::Progress { progress->completedCount(found->azkar()),
            int(found->azkar().size()) };
    };
}

QString ReminderController::sectionType(ReminderScheduler::Section section)
{
    return DayPeriod::sectionType(section == ReminderScheduler::Section::Morning
            ? DayPeriod::Part::Morning
            : DayPeriod::Part::Evening);
}

Notification ReminderController::notificationFor(
    ReminderScheduler::Section section, int done, int total)
{
    const bool morning = section == ReminderScheduler::Section::Morning;
    return { sectionType(section),
        morning ? QStringLiteral("حان وقت أذكار الصباح") : QStringLiteral("حان وقت أذكار المساء"),
        done > 0 ? Labels::completedOf(done, total) : QString() };
}

Notification ReminderController::afterPrayerNotification(const QString &prayerName)
{
    return { kAfterPrayerType, QStringLiteral("حان وقت أذكار بعد الصلاة"),
        QStringLiteral("بعد صلاة ") + prayerName };
}

ReminderScheduler::AfterPrayers ReminderController::afterPrayersFrom(PrayerDay *day)
{
    return [day](const QDateTime &now) {
        QList<ReminderScheduler::AfterPrayer> out;
        for (const PrayerDay::AfterPrayer &after : day->afterPrayerReminders(now))
            out.append({ after.day, PrayerTimes::key(after.prayer),
                PrayerTimes::arabicName(after.prayer), after.due, after.end });
        return out;
    };
}

void ReminderController::followPrayers(PrayerSettings *prayers)
{
    _prayers = prayers;
    connect(prayers, &PrayerSettings::changed, this, &ReminderController::_onSettingsChanged);
    _onSettingsChanged();
}

bool ReminderController::_anyOn() const
{
    return _settings->anyReminder()
        || (_prayers && _prayers->afterPrayerReminder() && _prayers->hasPlace());
}

QString ReminderController::statusText(bool tray, bool notifications)
{
    if (tray && notifications)
        return QStringLiteral("تصلك التذكيرات في إشعارات سطح المكتب، ولو كانت النافذة مغلقة.");
    if (tray)
        return QStringLiteral(
            "تصلك التذكيرات في رسائل من أيقونة تازورا في شريط النظام، ولو كانت النافذة مغلقة.");
    if (notifications)
        return QStringLiteral("لا يوجد شريط نظام هنا، فلا تصلك التذكيرات إلا والتطبيق مفتوح.");
    return QStringLiteral("لا تصل التذكيرات إلى سطح المكتب هذا.");
}

QString ReminderController::status() const
{
    return statusText(trayAvailable(), _notifier->canNotify());
}

bool ReminderController::trayAvailable() const
{
    return _tray && TrayIcon::available();
}

bool ReminderController::keepsRunning() const
{
    return trayAvailable() && _anyOn();
}

bool ReminderController::mayStayHidden() const
{
    return keepsRunning() || (_anyOn() && _notifier->canNotify());
}

void ReminderController::windowClosed()
{
    const QString key = QString::fromLatin1(kTrayNoticeKey);
    if (!trayAvailable() || _prefs->getBool(key).value_or(false))
        return;
    _prefs->setBool(key, true);
    _tray->showMessage(QStringLiteral("تازورا تعمل في الخلفية"),
        QStringLiteral(
            "بقيت تعمل لتصلك التذكيرات والنافذة مغلقة. وللخروج اختر «خروج» من قائمة أيقونتها."));
}

void ReminderController::_onSettingsChanged()
{
    // The desktop may have gained a tray or a notification service since.
    emit statusChanged();
    const bool any = _anyOn();
    if (any == _anyReminder)
        return;
    _anyReminder = any;
    if (_tray)
        _tray->setVisible(any);
    if (any)
        _autostart.write(QCoreApplication::applicationFilePath(), _autostartArguments);
    else
        _autostart.remove();
}
