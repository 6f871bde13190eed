#pragma once

#include <QObject>

class AppSettings;
class AzkarLibrary;
class ProgressStore;
class QGuiApplication;

// The root's lifecycle side: paused and quitting flush today's counts,
// resuming checks for a new day. Inactive and hidden do nothing.
class TazoraApp final : public QObject
{
    Q_OBJECT

public:
    TazoraApp(QGuiApplication *app, AppSettings *settings, AzkarLibrary *library,
              ProgressStore *progress);

    void didChangeAppLifecycleState(Qt::ApplicationState state);
    // The desktop's "detached": the process is about to end.
    void detached();

private:
    AppSettings *_settings;
    AzkarLibrary *_library;
    ProgressStore *_progress;
};
