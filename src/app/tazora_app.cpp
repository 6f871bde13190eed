#include "app/tazora_app.h"

#include "services/day_clock.h"
#include "services/progress_store.h"

#include <QGuiApplication>

TazoraApp::TazoraApp(QGuiApplication *app, AppSettings *settings, AzkarLibrary *library,
                     ProgressStore *progress, DayClock *dayClock)
    : QObject(app), _settings(settings), _library(library), _progress(progress),
      _dayClock(dayClock)
{
    if (app) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &TazoraApp::didChangeAppLifecycleState);
        connect(app, &QCoreApplication::aboutToQuit, this, &TazoraApp::detached);
    }
}

void TazoraApp::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationSuspended:
        _progress->flush();
        break;
    case Qt::ApplicationActive:
        _progress->checkNewDay();
        // Back from sleep or from another window: the clock may have moved
        // on by more than the day clock's timer knows.
        if (_dayClock)
            _dayClock->check();
        break;
    case Qt::ApplicationInactive:
    case Qt::ApplicationHidden:
        break;
    }
}

void TazoraApp::detached()
{
    _progress->flush();
}
