#include "app/tazora_app.h"

#include "services/progress_store.h"

#include <QGuiApplication>

TazoraApp::TazoraApp(QGuiApplication *app, AppSettings *settings, AzkarLibrary *library,
                     ProgressStore *progress)
    : QObject(app), _settings(settings), _library(library), _progress(progress)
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
