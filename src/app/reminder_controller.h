#pragma once

#include "platform/autostart.h"
#include "platform/notifier.h"
#include "platform/tray_icon.h"
#include "services/reminder_scheduler.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class AzkarLibrary;
class PrayerDay;
class PrayerSettings;
class PreferenceStore;
class ProgressStore;

// Ties the reminders together: what the scheduler finds due goes out as a
// notification; acting on it (or on the tray menu) opens the section; the
// tray icon shows while any reminder is on; the autostart entry is written
// when the first reminder is turned on and removed with the last.
class ReminderController final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start and reached through AppScope")
    // What the settings page says of whether reminders reach this desktop.
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    static constexpr const char *kTrayNoticeKey = "trayNoticeShown";
    // The built-in section the after-prayer reminder opens.
    static inline const QString kAfterPrayerType = QStringLiteral("أذكار بعد الصلاة");

    // tray is null in tests; the desktop may have no tray to show it in (or
    // not yet: a panel may start after the app at login), which is asked
    // each time it matters. autostartArguments follow
    // the program on the autostart entry's command line.
    ReminderController(AppSettings *settings, PreferenceStore *prefs, ReminderScheduler *scheduler,
        Notifier *notifier, TrayIcon *tray, Autostart autostart, QStringList autostartArguments,
        QObject *parent = nullptr);

    // A section's progress today, as the scheduler asks for it.
    [[nodiscard]] static ReminderScheduler::ProgressOf progressFrom(
        AzkarLibrary *library, ProgressStore *progress);
    [[nodiscard]] static QString sectionType(ReminderScheduler::Section section);
    [[nodiscard]] static Notification notificationFor(
        ReminderScheduler::Section section, int done, int total);
    [[nodiscard]] static Notification afterPrayerNotification(const QString &prayerName);
    // The after-prayer occasions around a moment, from today's prayers.
    [[nodiscard]] static ReminderScheduler::AfterPrayers afterPrayersFrom(PrayerDay *day);
    [[nodiscard]] static QString statusText(bool tray, bool notifications);

    // The after-prayer reminder counts as a reminder that is on (the tray,
    // the autostart entry) while it is on with a place set.
    void followPrayers(PrayerSettings *prayers);

    [[nodiscard]] QString status() const;
    [[nodiscard]] bool trayAvailable() const;
    // Closing the window leaves the app running in the tray.
    [[nodiscard]] bool keepsRunning() const;
    // Whether a start in the background may stay without a window: in the
    // tray, or (no tray) while a reminder is on and notifications reach the
    // desktop, whose action, like a second start, brings the window.
    [[nodiscard]] bool mayStayHidden() const;

    // The window was closed with the app kept running: says so, the first
    // time ever, in the tray icon's message.
    void windowClosed();

signals:
    // Open the window, on that section if not empty.
    void openRequested(const QString &sectionType);
    void quitRequested();
    void statusChanged();

private:
    void _onSettingsChanged();
    [[nodiscard]] bool _anyOn() const;

    AppSettings *_settings;
    PreferenceStore *_prefs;
    ReminderScheduler *_scheduler;
    Notifier *_notifier;
    QPointer<PrayerSettings> _prayers;
    QPointer<TrayIcon> _tray;
    Autostart _autostart;
    QStringList _autostartArguments;
    bool _anyReminder;
};
