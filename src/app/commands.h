#pragma once

#include <optional>

class AzkarLibrary;
class CommandLine;
class QString;

// What the command line does without a window: help, the version, the
// answer to a wrong command line, the PDF export and the backup commands.
namespace Commands {

// Exit statuses of --export-pdf.
enum ExportStatus {
    ExportOk = 0,
    ExportUsage = 2,
    ExportNoSection = 3,
    ExportBuild = 4,
    ExportWrite = 5
};

// Runs what the command line asks for when that is no start of the app,
// and gives its exit status; nothing when the app is to start.
[[nodiscard]] std::optional<int> run(const CommandLine &commandLine);

// Prints the six prayer times of a day for the place given or saved; 0, or
// 2 with the reason on standard error.
[[nodiscard]] int printPrayerTimes(const CommandLine &commandLine);

// Writes the PDF of the section of that type to file, replacing the file
// only once the document is complete: on any failure no file is left. The
// zikr text is set at textScale (the stored reading size's, from run()).
[[nodiscard]] int exportPdf(
    const AzkarLibrary &library, const QString &type, const QString &file, double textScale = 1.0);

} // namespace Commands
