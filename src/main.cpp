#include "app/app_scope.h"
#include "storage/preference_store.h"
#include "app/tazora_app.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/pdf_exporter.h"
#include "services/progress_store.h"
#include "theme/font_registry.h"

#include <QCommandLineParser>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QSaveFile>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <exception>
#include <memory>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

// Exit statuses of --export-pdf.
enum ExportStatus { ExportOk = 0, ExportUsage = 2, ExportNoSection = 3, ExportBuild = 4, ExportWrite = 5 };

// --export-pdf runs without a display, so it must be known before the
// application object is made.
bool exportRequested(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--export-pdf" || arg == "-export-pdf" || arg.startsWith("--export-pdf="))
            return true;
    }
    return false;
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
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.commit()) {
        err << "tazora: cannot write " << file << ": " << out.errorString() << Qt::endl;
        return ExportWrite;
    }
    return ExportOk;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool exporting = exportRequested(argc, argv);
    const std::unique_ptr<QCoreApplication> app = exporting
            ? std::make_unique<QCoreApplication>(argc, argv)
            : std::make_unique<QGuiApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tazora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAZORA_VERSION));
    if (!exporting) {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("تازورا"));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // The window's icon, and the menu entry the desktop matches it to.
        QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/images/app-icon.png")));
        QGuiApplication::setDesktopFileName(QStringLiteral("tazora"));
    }
    QLocale::setDefault(QLocale(QLocale::Arabic));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Tazora: read and count azkar\n\n"
            "With --export-pdf TYPE FILE no window opens: the PDF of the section of that\n"
            "type is written to FILE. Exit status 0 when written; 2 for a wrong command\n"
            "line, 3 for an unknown type, 4 when the PDF cannot be built, 5 when FILE\n"
            "cannot be written. On failure FILE is left as it was."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(
            QStringLiteral("data-dir"),
            QStringLiteral("Keep preferences.json in <dir> instead of the app data folder."),
            QStringLiteral("dir"));
    parser.addOption(dataDir);
    const QCommandLineOption exportPdfOption(
            QStringLiteral("export-pdf"),
            QStringLiteral("Write the PDF of the section of type <type> to FILE and exit."),
            QStringLiteral("type"));
    parser.addOption(exportPdfOption);
    if (exporting)
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Where the PDF goes."));
    parser.process(*app);

    if (exporting && parser.positionalArguments().size() != 1) {
        QTextStream(stderr) << "tazora: usage: tazora [--data-dir DIR] --export-pdf TYPE FILE"
                            << Qt::endl;
        return ExportUsage;
    }

    // Everything stored is in memory once the store is open; the services
    // come in this order: settings, library, progress.
    PreferenceStore prefs(parser.value(dataDir));
    AppSettings settings(&prefs);
    AzkarLibrary library(&prefs);
    ProgressStore progress(&prefs);

    if (exporting) {
        const int status = exportPdf(
                library, parser.value(exportPdfOption), parser.positionalArguments().constFirst());
        prefs.flush();
        return status;
    }

    AppScope::install(&settings, &library, &progress);
    new TazoraApp(static_cast<QGuiApplication *>(app.get()), &settings, &library, &progress); // owned by app
    QObject::connect(app.get(), &QCoreApplication::aboutToQuit, &prefs, [&prefs] { prefs.flush(); });

    FontRegistry::ensureRegistered();
    QGuiApplication::setFont(QFont(QStringLiteral("IBMPlexSansArabic")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    // The module's QML files are compiled in under qrc:/Tazora.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(
            &engine, &QQmlApplicationEngine::objectCreationFailed, app.get(),
            [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Tazora/app/Main.qml")));
    return QGuiApplication::exec();
}
