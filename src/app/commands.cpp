#include "app/commands.h"

#include "app/backup_command.h"
#include "app/command_line.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/pdf_exporter.h"
#include "storage/preference_store.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

#include <exception>

namespace Commands {

std::optional<int> run(const CommandLine &commandLine)
{
    if (!commandLine.parsed()) {
        QTextStream(stderr) << "tazora: " << commandLine.errorText() << Qt::endl
                            << "Try 'tazora --help' for the options." << Qt::endl;
        return ExportUsage;
    }
    const CommandLine::Command command = commandLine.command();
    if (command == CommandLine::Command::Help) {
        QTextStream(stdout) << commandLine.helpText();
        return 0;
    }
    if (command == CommandLine::Command::Version) {
        QTextStream(stdout) << "Tazora " << QCoreApplication::applicationVersion() << Qt::endl;
        return 0;
    }
    if (commandLine.exportsPdf() && commandLine.positional().size() != 1) {
        QTextStream(stderr) << "tazora: usage: tazora [--data-dir DIR] --export-pdf TYPE FILE"
                            << Qt::endl;
        return ExportUsage;
    }

    switch (command) {
    case CommandLine::Command::ExportBackup:
    case CommandLine::Command::ImportBackup:
        if (!commandLine.backupUsageRight()) {
            QTextStream(stderr)
                << "tazora: usage: tazora [--data-dir DIR] --export-backup FILE" << Qt::endl
                << "       tazora [--data-dir DIR] --import-backup FILE --merge|--replace"
                << Qt::endl;
            return BackupCommand::Usage;
        }
        if (command == CommandLine::Command::ExportBackup)
            return BackupCommand::exportTo(commandLine.dataDir(), commandLine.exportBackupFile());
        return BackupCommand::importFrom(commandLine.dataDir(), commandLine.importBackupFile(),
            commandLine.replace() ? BackupRestore::Mode::Replace : BackupRestore::Mode::Merge);
    case CommandLine::Command::ExportPdf: {
        // Runs beside an open app on the same folder, so it reads the store
        // and never writes it (nor moves a bad file aside).
        PreferenceStore prefs(commandLine.dataDir(), PreferenceStore::Mode::ReadOnly);
        AppSettings settings(&prefs);
        AzkarLibrary library(&prefs);
        return exportPdf(library, commandLine.pdfType(), commandLine.positional().constFirst());
    }
    case CommandLine::Command::Help:
    case CommandLine::Command::Version:
    case CommandLine::Command::Start:
        break;
    }
    return std::nullopt;
}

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
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(pdf) != pdf.size()
        || !out.commit()) {
        err << "tazora: cannot write " << file << ": " << out.errorString() << Qt::endl;
        return ExportWrite;
    }
    return ExportOk;
}

} // namespace Commands
