#include "app/composition_root.h"

#include "app/command_line.h"
#include "app/open_requests.h"
#include "app/qt_translations.h"
#include "app/reminder_controller.h"
#include "app/reminders_scope.h"
#include "app/startup_trace.h"
#include "app/tazora_app.h"
#include "app/window_host.h"
#include "core/app_id.h"
#include "platform/background_handover.h"
#include "platform/color_scheme.h"
#include "platform/dbus_notifier.h"
#include "platform/instance_guard.h"
#include "platform/tray_icon.h"
#include "screens/shared/navigator.h"
#include "services/app_scope.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/city_index.h"
#include "services/day_clock.h"
#include "services/history_store.h"
#include "services/prayer_day.h"
#include "services/prayer_scope.h"
#include "services/prayer_settings.h"
#include "services/progress_store.h"
#include "services/sync_service.h"
#include "services/window_geometry.h"
#include "storage/preference_store.h"
#include "theme/font_registry.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>

#include <memory>
#include <thread>

namespace {

// What the first frame, the splash, does without: the faces of the text
// (held until now), and the window's icon, whose reading takes Qt's image
// plugins in, one by one, to ask each whether it reads PNG.
void afterFirstFrame()
{
    FontRegistry::release();
    if (QGuiApplication::windowIcon().isNull())
        QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/images/app-icon.png")));
}

} // namespace

namespace CompositionRoot {

void describeApplication(bool window)
{
    QCoreApplication::setApplicationName(QStringLiteral("Tazora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAZORA_VERSION));
    if (window) {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("تازورا"));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // The menu entry the desktop matches the window to (its icon comes
        // with the first frame, see run()).
        QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId::kId));
    }
    QLocale::setDefault(QLocale(QLocale::Arabic));
}

int run(QCoreApplication *app, const CommandLine &commandLine)
{
    // The city list's Arabic names need the process's language, set here
    // on the main thread before the interface's threads and the list's
    // reader start.
    CityIndex::askForArabic();
    // One app per data folder: a second start hands its request to the
    // first and leaves before it reads the store.
    const QString directory = commandLine.dataDir().isEmpty() ? PreferenceStore::defaultDirectory()
                                                              : commandLine.dataDir();
    LocalInstanceGuard guard;
    const QByteArray request = commandLine.background() && !commandLine.opens()
        ? TazoraApp::backgroundStartRequest()
        : TazoraApp::startRequest(commandLine.openType());
    // A process that went to the tray hands its folder over to the one it
    // became (background_handover.h).
    const int handedOver = BackgroundHandover::takeDescriptor();
    const InstanceGuard::Claim claim = handedOver >= 0 ? guard.adopt(directory, handedOver, request)
                                                       : guard.claim(directory, request);
    switch (claim) {
    case InstanceGuard::Claim::Owner:
        break;
    case InstanceGuard::Claim::Forwarded:
        return 0;
    case InstanceGuard::Claim::Refused:
        QTextStream(stderr) << "tazora: " << directory
                            << " is in use by another Tazora, which does not answer" << Qt::endl;
        return 1;
    }

    // Reading the system's font configuration takes a while, and the first
    // frame waits for it (the controls' style asks for a font while the
    // window's QML loads): a start that opens its window reads it beside
    // the store and the services. The app's own faces wait meanwhile (see
    // FontRegistry::hold below): registering one would wait for this read.
    std::jthread fontConfiguration;
    if (!commandLine.background() && qobject_cast<QGuiApplication *>(app))
        fontConfiguration = std::jthread([] { QFontDatabase::families(); });
    // Everything stored is in memory once the store is open; the services
    // come in this order: settings, library, progress.
    PreferenceStore prefs(directory);
    AppSettings settings(&prefs);
    AzkarLibrary library(&prefs);
    ProgressStore progress(&prefs);
    HistoryStore history(&prefs, &library, &progress);
    AppScope::installHistory(&history);
    SyncService sync(&prefs, &progress, &library, &history);
    // The other devices' files are read once the window shows its first
    // frame (at once without a window, and at the latest after a few
    // seconds: a window that does not draw, as one started minimised).
    sync.holdLooks();
    QTimer::singleShot(5000, &sync, &SyncService::releaseLooks);
    AppScope::installSync(&sync);
    StartupTrace::mark("services");

    DayClock dayClock(&progress);
    // With a place saved, the day period follows its Fajr and Dhuhr.
    PrayerSettings prayerSettings(&prefs);
    PrayerDay prayerDay(&prayerSettings, &settings, &dayClock);
    PrayerScope::install(&prayerSettings, &prayerDay);
    AppScope::install(&settings, &library, &progress, &dayClock);
    AppScope::installStore(&prefs);
    PortalColorScheme colorScheme;
    AppScope::installColorScheme(&colorScheme);
    StartupTrace::mark("color-scheme");
    Navigator::install(&library);
    auto *root = new TazoraApp(static_cast<QGuiApplication *>(app), &settings, &library, &progress,
        &dayClock); // owned by app
    QObject::connect(&guard, &InstanceGuard::requestReceived, root, &TazoraApp::handleRequest);
    if (commandLine.opens())
        OpenRequests::instance()->openSection(commandLine.openType());
    QObject::connect(app, &QCoreApplication::aboutToQuit, &prefs, [&prefs, &sync] {
        sync.flush();
        prefs.flush();
    });

    installQtTranslations(app);
    // The faces in use at start; the others register when first shown.
    // They wait until the window's first frame, the splash, which draws no
    // text, is out (or a few seconds, for a window that does not draw).
    FontRegistry::hold();
    QTimer::singleShot(5000, app, &afterFirstFrame);
    FontRegistry::ensureInterface();
    FontRegistry::ensureFamily(settings.readingFont());
    QGuiApplication::setFont(QFont(QStringLiteral("IBMPlexSansArabic")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    StartupTrace::mark("fonts");
    WindowGeometry geometry(&prefs);
    // The window, made at start or later (a start in the background), and
    // let go of when it is closed to the tray.
    WindowHost window([&] {
        auto engine = std::make_unique<QQmlApplicationEngine>();
        // The module's QML files are compiled in under qrc:/Tazora.
        engine->addImportPath(QStringLiteral("qrc:/"));
        QObject::connect(
            engine.get(), &QQmlApplicationEngine::objectCreationFailed, app,
            [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        StartupTrace::mark("engine");
        engine->load(QUrl(QStringLiteral("qrc:/Tazora/app/Main.qml")));
        StartupTrace::mark("qml-loaded");
        auto *shown = qobject_cast<QQuickWindow *>(engine->rootObjects().value(0));
        StartupTrace::watch(shown);
        // Once the splash is on screen: the faces, then what the window
        // draws over its screens (in those faces).
        if (shown)
            QObject::connect(
                shown, &QQuickWindow::frameSwapped, shown,
                [shown] {
                    afterFirstFrame();
                    QMetaObject::invokeMethod(shown, "makeOverlays");
                },
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        else
            afterFirstFrame();
        if (shown)
            QObject::connect(shown, &QQuickWindow::frameSwapped, &sync, &SyncService::releaseLooks,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        else
            sync.releaseLooks();
        // The window opens where the last session left it.
        geometry.attach(qobject_cast<QQuickWindow *>(engine->rootObjects().value(0)));
        return engine;
    });

    // Reminders. Closing the window quits as it always did, unless a
    // reminder is on and the desktop has a tray to stay in.
    QStringList autostartArguments { QStringLiteral("--background") };
    if (QDir(directory).absolutePath() != QDir(PreferenceStore::defaultDirectory()).absolutePath())
        autostartArguments << QStringLiteral("--data-dir") << QDir(directory).absolutePath();
    auto *tray = new TrayIcon(app); // shown while a reminder is on, once there is a tray
    DBusNotifier notifier(tray);
    ReminderScheduler scheduler(
        &settings, &prefs, ReminderController::progressFrom(&library, &progress));
    // Listening before the first check: a reminder missed while the app was
    // not running comes at that check, and would otherwise go nowhere.
    ReminderController reminders(
        &settings, &prefs, &scheduler, &notifier, tray, Autostart(), autostartArguments);
    // Everything the first check needs is handed over before it: the
    // reminders that follow the prayers, then the day period.
    scheduler.setPrayerDue([&](ReminderScheduler::Section section, QDate day) {
        return prayerDay.reminderDue(section == ReminderScheduler::Section::Morning
                ? DayPeriod::Part::Morning
                : DayPeriod::Part::Evening,
            day);
    });
    scheduler.setAfterPrayers(ReminderController::afterPrayersFrom(&prayerDay));
    QObject::connect(&prayerSettings, &PrayerSettings::changed, &scheduler,
        [&] { scheduler.prayerSettingsChanged(); });
    reminders.followPrayers(&prayerSettings);
    // Reminded occasions are the mornings and evenings the day clock counts.
    scheduler.setDayPeriod(dayClock.dayPeriod());
    QObject::connect(&dayClock, &DayClock::boundsChanged, &scheduler,
        [&] { scheduler.setDayPeriod(dayClock.dayPeriod()); });
    scheduler.check();
    RemindersScope::install(&reminders);
    QObject::connect(root, &TazoraApp::windowRequested, &window, &WindowHost::show);
    root->followReminders(&reminders);
    QObject::connect(&reminders, &ReminderController::quitRequested, app, &QCoreApplication::quit);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(
        static_cast<QGuiApplication *>(app), &QGuiApplication::lastWindowClosed, &reminders, [&] {
            if (!reminders.keepsRunning())
                return QCoreApplication::quit();
            window.release();
            // Once the window is gone (release deletes it from the event
            // loop) and everything pending is on disk, the process starts
            // afresh in the background, without the window's libraries.
            // Unsaved changes (a disk that fails) keep this process: they
            // live only in its memory.
            QTimer::singleShot(0, &reminders, [&] {
                sync.flush();
                progress.flush();
                if (!prefs.flush() || !BackgroundHandover::exec(guard, directory))
                    reminders.windowClosed();
            });
        });
    // Woken from sleep: a missed reminder comes at once, not within the minute.
    QObject::connect(static_cast<QGuiApplication *>(app), &QGuiApplication::applicationStateChanged,
        &scheduler, [&](Qt::ApplicationState s) {
            if (s == Qt::ApplicationActive)
                scheduler.check();
        });
    StartupTrace::mark("reminders");
    if (!commandLine.background() || !reminders.mayStayHidden())
        window.show();
    if (!window.isOpen())
        sync.releaseLooks();
    if (!window.isOpen() && handedOver >= 0)
        reminders.windowClosed(); // the tray's notice, the first time ever
    scheduler.check();
    return QGuiApplication::exec();
}

} // namespace CompositionRoot
