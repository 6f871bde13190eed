#include "app/tazora_app.h"

#include "app/open_requests.h"
#include "app/reminder_controller.h"
#include "services/app_scope.h"
#include "services/day_clock.h"
#include "services/history_backup.h"
#include "services/progress_store.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>

TazoraApp::TazoraApp(QGuiApplication *app, AppSettings *settings, AzkarLibrary *library,
    ProgressStore *progress, DayClock *dayClock)
    : QObject(app)
    , _settings(settings)
    , _library(library)
    , _progress(progress)
    , _dayClock(dayClock)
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

QByteArray TazoraApp::startRequest(const QString &openSection)
{
    QJsonObject request;
    if (!openSection.isEmpty())
        request.insert(QStringLiteral("open"), openSection);
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

QByteArray TazoraApp::backgroundStartRequest()
{
    return QJsonDocument(QJsonObject { { QStringLiteral("background"), true } })
        .toJson(QJsonDocument::Compact);
}

void TazoraApp::handleRequest(const QByteArray &request)
{
    const QJsonObject asked = QJsonDocument::fromJson(request).object();
    if (asked.value(QStringLiteral("background")).toBool())
        return;
    emit windowRequested();
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Only the app's own shown windows (a minimised one counts as shown).
        if (!qobject_cast<QQuickWindow *>(window) || !window->isVisible())
            continue;
        // A minimised window comes back as it was before.
        if (window->windowStates() & Qt::WindowMinimized)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->requestActivate();
    }
    const QString section = asked.value(QStringLiteral("open")).toString();
    if (!section.isEmpty())
        OpenRequests::instance()->openSection(section);
    const QString backup = asked.value(QStringLiteral("importBackup")).toString();
    if (!backup.isEmpty())
        _importBackup(
            backup, asked.value(QStringLiteral("mode")).toString() == QLatin1String("replace"));
}

void TazoraApp::followReminders(ReminderController *reminders)
{
    connect(reminders, &ReminderController::openRequested, this,
        [this](const QString &type) { handleRequest(startRequest(type)); });
}

void TazoraApp::_importBackup(const QString &file, bool replace)
{
    // A restore asked for from the command line while this app owns the
    // folder: through our services, so that nothing in memory writes over it.
    AppScope *scope = AppScope::instance();
    if (!scope->store() || !scope->history())
        return;
    const BackupRestore::Loaded loaded = BackupRestore::loadFile(file);
    if (loaded.status != BackupFile::Status::Ok) {
        emit OpenRequests::instance()->message(loaded.message);
        return;
    }
    const BackupRestore::Applied applied = BackupRestore::apply(loaded.contents,
        replace ? BackupRestore::Mode::Replace : BackupRestore::Mode::Merge, *scope->store(),
        *_settings, *_library, *scope->history());
    emit OpenRequests::instance()->message(applied.message);
}
