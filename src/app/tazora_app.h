#pragma once

#include <QObject>

class AppSettings;
class AzkarLibrary;
class DayClock;
class ProgressStore;
class QGuiApplication;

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

private:
    AppSettings *_settings;
    AzkarLibrary *_library;
    ProgressStore *_progress;
    DayClock *_dayClock;
};
