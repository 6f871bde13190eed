#include "app/app_scope.h"
#include "app/backup_command.h"
#include "app/open_requests.h"
#include "screens/shared/navigator.h"
#include "app/qt_translations.h"
#include "app/reminder_controller.h"
#include "app/startup_trace.h"
#include "app/window_host.h"
#include "app/tazora_app.h"
#include "platform/dbus_notifier.h"
#include "platform/instance_guard.h"
#include "platform/tray_icon.h"
#include "storage/preference_store.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/day_clock.h"
#include "services/history_store.h"
#include "services/pdf_exporter.h"
#include "services/progress_store.h"
#include "services/window_geometry.h"
#include "theme/font_registry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <exception>
#include <memory>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

// Exit statuses of --export-pdf.
enum ExportStatus { ExportOk = 0, ExportUsage = 2, ExportNoSection = 3, ExportBuild = 4, ExportWrite = 5 };

// Options the toolkit takes for itself from the command line; known here so
// that the command line can be checked before the toolkit starts.
void addToolkitOptions(QCommandLineParser &parser)
{
    for (const char *name : { "platform", "platformpluginpath", "platformtheme", "plugin",
                 "qwindowgeometry", "qwindowtitle", "qwindowicon", "display", "geometry", "style",
                 "stylesheet", "session", "name", "title", "qmljsdebugger" }) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : { "reverse", "nograb", "dograb", "sync" }) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Writes the PDF of the section of that type to file, replacing the file
// only once the document is complete: on any failure no file is left.
int exportPdf(const AzkarLibrary &library, const QString &type, const QString &file)
{
    QTextStream err(stderr);
    const std::optional<AzkarSection> section = library.sectionByType(type);
    if (!section) {
        QStringList known;
        for (const AzkarSection &s : library.sections())
            known << QLatin1Char('"') + s.type() + QLatin1Char('"');
        err << "tazora: no section of type \"" << type << "\"; the types are "
            << known.join(QStringLiteral(", ")) << Qt::endl;
        return ExportNoSection;
    }
    QByteArray pdf;
    try {
        pdf = PdfExporter::build(*section);
    } catch (const std::exception &e) {
        err << "tazora: cannot build the PDF: " << QString::fromUtf8(e.what()) << Qt::endl;
        return ExportBuild;
    }
    QSaveFile out(file);
    // Unbuffered, so that a full disk fails the write instead of committing
    // an empty file (Qt 6.4 misses a failure of the buffered bytes at commit).
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(pdf) != pdf.size() || !out.commit()) {
        err << "tazora: cannot write " << file << ": " << out.errorString() << Qt::endl;
        return ExportWrite;
    }
    return ExportOk;
}

} // namespace

int main(int argc, char *argv[])
{
    StartupTrace::mark("main");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Tazora: read and count azkar\n\n"
            "One Tazora runs per data folder: starting it again on the same folder brings\n"
            "the open window to the front (opening the section given with --open) and\n"
            "exits with status 0.\n\n"
            "With --export-pdf TYPE FILE no window opens: the PDF of the section of that\n"
            "type is written to FILE. Exit status 0 when written; 2 for a wrong command\n"
            "line, 3 for an unknown type, 4 when the PDF cannot be built, 5 when FILE\n"
            "cannot be written. On failure FILE is left as it was."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption dataDir(
            QStringLiteral("data-dir"),
            QStringLiteral("Keep preferences.json in <dir> instead of the app data folder."),
            QStringLiteral("dir"));
    parser.addOption(dataDir);
    const QCommandLineOption openOption(
            QStringLiteral("open"),
            QStringLiteral("Open the reader on the section of type <type>."),
            QStringLiteral("type"));
    parser.addOption(openOption);
    const QCommandLineOption backgroundOption(
            QStringLiteral("background"),
            QStringLiteral("Start without a window, in the tray, for the reminders (the\n"
                           "window opens all the same when nothing could reach it)."));
    parser.addOption(backgroundOption);
    const QCommandLineOption exportPdfOption(
            QStringLiteral("export-pdf"),
            QStringLiteral("Write the PDF of the section of type <type> to FILE and exit."),
            QStringLiteral("type"));
    parser.addOption(exportPdfOption);
    // The backup commands; exit status 0 done, 2 wrong command line, 3 not a
    // backup, 4 refused (damaged, newer, too big), 5 cannot write.
    const QCommandLineOption exportBackupOption(QStringLiteral("export-backup"),
            QStringLiteral("Write a backup of everything you keep to <file> and exit."),
            QStringLiteral("file"));
    const QCommandLineOption importBackupOption(QStringLiteral("import-backup"),
            QStringLiteral("Restore the backup <file> (with --merge or --replace) and exit; a running\n"
                           "Tazora on the same folder does it. Exit status 0 done, 2 usage, 3 not a\n"
                           "backup, 4 refused, 5 write failed."),
            QStringLiteral("file"));
    const QCommandLineOption mergeOption(QStringLiteral("merge"),
            QStringLiteral("With --import-backup: add what is missing, keep what is here."));
    const QCommandLineOption replaceOption(QStringLiteral("replace"),
            QStringLiteral("With --import-backup: replace everything (a copy is kept first)."));
    parser.addOptions({ exportBackupOption, importBackupOption, mergeOption, replaceOption });
    parser.addPositionalArgument(
            QStringLiteral("FILE"), QStringLiteral("Where the PDF goes (with --export-pdf)."),
            QStringLiteral("[FILE]"));
    addToolkitOptions(parser);

    // The command line is read before the toolkit starts: help, the
    // version, a wrong command line and the export need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool parsed = parser.parse(arguments);
    const bool exporting = parsed && parser.isSet(exportPdfOption);
    const bool backupCommand =
            parsed && (parser.isSet(exportBackupOption) || parser.isSet(importBackupOption));
    const bool windowless = !parsed || exporting || backupCommand || parser.isSet(helpOption)
            || parser.isSet(versionOption);

    const std::unique_ptr<QCoreApplication> app = windowless
            ? std::make_unique<QCoreApplication>(argc, argv)
            : std::make_unique<QApplication>(argc, argv); // the tray's menu is a widget
    QCoreApplication::setApplicationName(QStringLiteral("Tazora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAZORA_VERSION));
    if (!windowless) {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("تازورا"));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // The window's icon, and the menu entry the desktop matches it to.
        QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/images/app-icon.png")));
        QGuiApplication::setDesktopFileName(QStringLiteral("tazora"));
    }
    QLocale::setDefault(QLocale(QLocale::Arabic));

    if (!parsed) {
        QTextStream(stderr) << "tazora: " << parser.errorText() << Qt::endl
                            << "Try 'tazora --help' for the options." << Qt::endl;
        return ExportUsage;
    }
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(versionOption)) {
        QTextStream(stdout) << "Tazora " << QCoreApplication::applicationVersion() << Qt::endl;
        return 0;
    }
    if (exporting && parser.positionalArguments().size() != 1) {
        QTextStream(stderr) << "tazora: usage: tazora [--data-dir DIR] --export-pdf TYPE FILE"
                            << Qt::endl;
        return ExportUsage;
    }

    if (backupCommand) {
        const bool importing = parser.isSet(importBackupOption);
        if (parser.isSet(exportBackupOption) == importing || exporting
            || !parser.positionalArguments().isEmpty()
            || (importing && parser.isSet(mergeOption) == parser.isSet(replaceOption))
            || (!importing && (parser.isSet(mergeOption) || parser.isSet(replaceOption)))) {
            QTextStream(stderr) << "tazora: usage: tazora [--data-dir DIR] --export-backup FILE" << Qt::endl
                                << "       tazora [--data-dir DIR] --import-backup FILE --merge|--replace"
                                << Qt::endl;
            return BackupCommand::Usage;
        }
        if (!importing)
            return BackupCommand::exportTo(parser.value(dataDir), parser.value(exportBackupOption));
        return BackupCommand::importFrom(parser.value(dataDir), parser.value(importBackupOption),
                parser.isSet(replaceOption) ? BackupRestore::Mode::Replace : BackupRestore::Mode::Merge);
    }

    if (exporting) {
        // Runs beside an open app on the same folder, so it reads the store
        // and never writes it (nor moves a bad file aside).
        PreferenceStore prefs(parser.value(dataDir), PreferenceStore::Mode::ReadOnly);
        AppSettings settings(&prefs);
        AzkarLibrary library(&prefs);
        return exportPdf(
                library, parser.value(exportPdfOption), parser.positionalArguments().constFirst());
    }

    // One app per data folder: a second start hands its request to the
    // first and leaves before it reads the store.
    const QString directory = parser.value(dataDir).isEmpty() ? PreferenceStore::defaultDirectory()
                                                              : parser.value(dataDir);
    LocalInstanceGuard guard;
    const QByteArray request = parser.isSet(backgroundOption) && !parser.isSet(openOption)
            ? TazoraApp::backgroundStartRequest()
            : TazoraApp::startRequest(parser.value(openOption));
    switch (guard.claim(directory, request)) {
    case InstanceGuard::Claim::Owner:
        break;
    case InstanceGuard::Claim::Forwarded:
        return 0;
    case InstanceGuard::Claim::Refused:
        QTextStream(stderr) << "tazora: " << directory
                            << " is in use by another Tazora, which does not answer" << Qt::endl;
        return 1;
    }

    // Everything stored is in memory once the store is open; the services
    // come in this order: settings, library, progress.
    PreferenceStore prefs(directory);
    AppSettings settings(&prefs);
    AzkarLibrary library(&prefs);
    ProgressStore progress(&prefs);
    HistoryStore history(&prefs, &library, &progress);
    AppScope::installHistory(&history);
    StartupTrace::mark("services");

    DayClock dayClock(&progress);
    AppScope::install(&settings, &library, &progress, &dayClock);
    AppScope::installStore(&prefs);
    Navigator::install(&library);
    auto *root = new TazoraApp(static_cast<QGuiApplication *>(app.get()), &settings, &library,
                               &progress, &dayClock); // owned by app
    QObject::connect(&guard, &InstanceGuard::requestReceived, root, &TazoraApp::handleRequest);
    if (parser.isSet(openOption))
        OpenRequests::instance()->openSection(parser.value(openOption));
    QObject::connect(app.get(), &QCoreApplication::aboutToQuit, &prefs, [&prefs] { prefs.flush(); });

    installQtTranslations(app.get());
    // The faces in use at start; the others register when first shown.
    FontRegistry::ensureInterface();
    FontRegistry::ensureFamily(settings.readingFont());
    QGuiApplication::setFont(QFont(QStringLiteral("IBMPlexSansArabic")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    WindowGeometry geometry(&prefs);
    // The window, made at start or later (a start in the background), and
    // let go of when it is closed to the tray.
    WindowHost window([&] {
        auto engine = std::make_unique<QQmlApplicationEngine>();
        // The module's QML files are compiled in under qrc:/Tazora.
        engine->addImportPath(QStringLiteral("qrc:/"));
        QObject::connect(
                engine.get(), &QQmlApplicationEngine::objectCreationFailed, app.get(),
                [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        engine->load(QUrl(QStringLiteral("qrc:/Tazora/app/Main.qml")));
        StartupTrace::mark("qml-loaded");
        StartupTrace::watch(qobject_cast<QQuickWindow *>(engine->rootObjects().value(0)));
        // The window opens where the last session left it.
        geometry.attach(qobject_cast<QQuickWindow *>(engine->rootObjects().value(0)));
        return engine;
    });

    // Reminders. Closing the window quits as it always did, unless a
    // reminder is on and the desktop has a tray to stay in.
    QStringList autostartArguments { QStringLiteral("--background") };
    if (QDir(directory).absolutePath() != QDir(PreferenceStore::defaultDirectory()).absolutePath())
        autostartArguments << QStringLiteral("--data-dir") << QDir(directory).absolutePath();
    auto *tray = new TrayIcon(app.get()); // shown while a reminder is on, once there is a tray
    DBusNotifier notifier(tray);
    ReminderScheduler scheduler(&settings, &prefs, ReminderController::progressFrom(&library, &progress));
    ReminderController reminders(&settings, &prefs, &scheduler, &notifier, tray, Autostart(),
                                 autostartArguments);
    AppScope::installReminders(&reminders);
    QObject::connect(root, &TazoraApp::windowRequested, &window, &WindowHost::show);
    root->followReminders(&reminders);
    QObject::connect(&reminders, &ReminderController::quitRequested, app.get(), &QCoreApplication::quit);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(static_cast<QGuiApplication *>(app.get()), &QGuiApplication::lastWindowClosed,
                     &reminders, [&] {
                         if (!reminders.keepsRunning())
                             return QCoreApplication::quit();
                         window.release();
                         reminders.windowClosed();
                     });
    // Woken from sleep: a missed reminder comes at once, not within the minute.
    QObject::connect(static_cast<QGuiApplication *>(app.get()), &QGuiApplication::applicationStateChanged,
                     &scheduler, [&](Qt::ApplicationState s) { if (s == Qt::ApplicationActive) scheduler.check(); });
    if (!parser.isSet(backgroundOption) || !reminders.mayStayHidden())
        window.show();
    scheduler.check();
    return QGuiApplication::exec();
}
