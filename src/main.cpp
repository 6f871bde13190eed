#include "app/app_scope.h"
#include "app/preference_store.h"
#include "app/tazora_app.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/progress_store.h"
#include "theme/font_registry.h"

#include <QCommandLineParser>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tazora"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("تازورا"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TAZORA_VERSION));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Arabic));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tazora: read and count azkar"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(
            QStringLiteral("data-dir"),
            QStringLiteral("Keep preferences.json in <dir> instead of the app data folder."),
            QStringLiteral("dir"));
    parser.addOption(dataDir);
    parser.process(app);

    // Everything stored is in memory once the store is open; the services
    // come in this order: settings, library, progress.
    PreferenceStore prefs(parser.value(dataDir));
    AppSettings settings(&prefs);
    AzkarLibrary library(&prefs);
    ProgressStore progress(&prefs);

    AppScope::install(&settings, &library, &progress);
    new TazoraApp(&app, &settings, &library, &progress); // owned by app
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &prefs, [&prefs] { prefs.flush(); });

    FontRegistry::ensureRegistered();
    QGuiApplication::setFont(QFont(QStringLiteral("IBMPlexSansArabic")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    // The module's QML files are compiled in under qrc:/Tazora.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(
            &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
            [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Tazora/app/Main.qml")));
    return QGuiApplication::exec();
}
