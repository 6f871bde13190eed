#include "app/commands.h"

#include "app/backup_command.h"
#include "app/command_line.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/pdf_exporter.h"
#include "services/prayer_settings.h"
#include "services/prayer_times.h"
#include "storage/preference_store.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>
#include <QTimeZone>

#include <exception>

namespace Commands {

namespace {

int prayerTimesUsage(const QString &why)
{
    QTextStream(stderr) << "tazora: " << why << Qt::endl
                        << "usage: tazora --prayer-times [--date YYYY-MM-DD] [--latitude X "
                           "--longitude Y --timezone ZONE] [--method NAME] [--asr "
                           "standard|hanafi]"
                        << Qt::endl;
    return ExportUsage;
}

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

int printPrayerTimes(const CommandLine &commandLine)
{
    if (!commandLine.positional().isEmpty())
        return prayerTimesUsage(QStringLiteral("--prayer-times takes no file"));
    // Reads the store beside a running app; never writes it.
    PreferenceStore prefs(commandLine.dataDir(), PreferenceStore::Mode::ReadOnly);
    const AppSettings app(&prefs);
    const PrayerSettings saved(&prefs);

    const QString lat = QStringLiteral("latitude");
    const QString lon = QStringLiteral("longitude");
    const QString zone = QStringLiteral("timezone");
    const int given
        = int(commandLine.isSet(lat)) + int(commandLine.isSet(lon)) + int(commandLine.isSet(zone));
    PrayerTimes::Place place;
    if (given == 3) {
        const std::optional<double> latitude = number(commandLine.value(lat));
        const std::optional<double> longitude = number(commandLine.value(lon));
        if (!latitude)
            return prayerTimesUsage(
                QStringLiteral("--latitude is not a number: ") + commandLine.value(lat));
        if (!longitude)
            return prayerTimesUsage(
                QStringLiteral("--longitude is not a number: ") + commandLine.value(lon));
        place = { *latitude, *longitude, commandLine.value(zone) };
    } else if (given != 0) {
        return prayerTimesUsage(
            QStringLiteral("--latitude, --longitude and --timezone go together"));
    } else if (saved.place()) {
        place = *saved.place();
    } else {
        return prayerTimesUsage(QStringLiteral(
            "no place is saved: give --latitude, --longitude and --timezone, or choose a "
            "place in the settings"));
    }

    // A place given here takes the plain defaults (Muslim World League,
    // standard Asr), not the method and adjustments chosen for another.
    PrayerTimes::Options options = given == 3 ? PrayerTimes::Options {} : saved.options();
    options.hijriOffset = app.hijriOffset();
    if (commandLine.isSet(QStringLiteral("method"))) {
        const std::optional<PrayerTimes::Method> method
            = PrayerTimes::methodFromKey(commandLine.value(QStringLiteral("method")));
        if (!method)
            return prayerTimesUsage(QStringLiteral("unknown method \"%1\"")
                                        .arg(commandLine.value(QStringLiteral("method"))));
        options.method = *method;
    }
    if (commandLine.isSet(QStringLiteral("asr"))) {
        const std::optional<PrayerTimes::AsrSchool> asr
            = PrayerTimes::asrFromKey(commandLine.value(QStringLiteral("asr")));
        if (!asr)
            return prayerTimesUsage(QStringLiteral("--asr is standard or hanafi, not \"%1\"")
                                        .arg(commandLine.value(QStringLiteral("asr"))));
        options.asr = *asr;
    }
    QDate date;
    if (commandLine.isSet(QStringLiteral("date"))) {
        date = QDate::fromString(commandLine.value(QStringLiteral("date")), Qt::ISODate);
        if (!date.isValid())
            return prayerTimesUsage(QStringLiteral("--date is not a day YYYY-MM-DD: ")
                + commandLine.value(QStringLiteral("date")));
    } else {
        // Today where the place is.
        const QTimeZone tz(place.timeZone.toUtf8());
        date = tz.isValid() ? QDateTime::currentDateTime().toTimeZone(tz).date()
                            : QDate::currentDate();
    }

    const PrayerTimes::Result result = PrayerTimes::compute(place, options, date);
    if (!result.day)
        return prayerTimesUsage(result.error);
    QTextStream out(stdout);
    for (int i = 0; i < PrayerTimes::kPrayerCount; ++i) {
        out << PrayerTimes::key(PrayerTimes::Prayer(i)) << ' '
            << result.day->times.at(size_t(i)).toString(QStringLiteral("HH:mm")) << '\n';
    }
    out.flush();
    return 0;
}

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
        return exportPdf(library, commandLine.pdfType(), commandLine.positional().constFirst(),
            PdfExporter::textScaleFor(settings.fontSize()));
    }
    case CommandLine::Command::PrayerTimes:
        return printPrayerTimes(commandLine);
    case CommandLine::Command::Help:
    case CommandLine::Command::Version:
    case CommandLine::Command::Start:
        break;
    }
    return std::nullopt;
}

int exportPdf(
    const AzkarLibrary &library, const QString &type, const QString &file, double textScale)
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
        pdf = PdfExporter::build(*section, textScale);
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
