#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class AppSettings;
class AzkarLibrary;
class DayClock;
class ProgressStore;
class QGuiApplication;
class ReminderController;

// The root's lifecycle side: paused and quitting flush today's counts,
// resuming (on the desktop: the window becoming active again) checks for a
// new day and aims the day clock anew. Inactive and hidden do nothing.
class TazoraApp final : public QObject
{
    Q_OBJECT

public:
    TazoraApp(QGuiApplication *app, AppSettings *settings, AzkarLibrary *library,
        ProgressStore *progress, DayClock *dayClock = nullptr);

    void didChangeAppLifecycleState(Qt::ApplicationState state);
    // The desktop's "detached": the process is about to end.
    void detached();

    // What a start asks of the app that owns its data folder: to come to
    // the front and, if openSection is not empty, to open that section.
    [[nodiscard]] static QByteArray startRequest(const QString &openSection);
    // A start in the background (at login) that found the app running asks
    // nothing of it: the window stays as it is.
    [[nodiscard]] static QByteArray backgroundStartRequest();
    // A later start's request, handed over by the instance guard: raises
    // and activates the window, and passes a section to open to the root.
    void handleRequest(const QByteArray &request);
    // A notification's action and the tray menu ask as a later start does:
    // the window, on that section if one is named.
    void followReminders(ReminderController *reminders);

signals:
    // A request wants the window: one let go of (closed to the tray) is
    // made again before it is raised.
    void windowRequested();

private:
    void _importBackup(const QString &file, bool replace);

    AppSettings *_settings;
    AzkarLibrary *_library;
    ProgressStore *_progress;
    DayClock *_dayClock;
};
