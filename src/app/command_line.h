#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The command line: its options, read before the toolkit starts, since
// help, the version, a wrong command line and the commands need no display.
// The parser is kept: its help text is made once the application exists.
class CommandLine final
{
public:
    // What the command line asks for, when it reads.
    enum class Command { Help, Version, ExportPdf, ExportBackup, ImportBackup, PrayerTimes, Start };

    CommandLine();
    Q_DISABLE_COPY_MOVE(CommandLine)

    // False for a wrong command line; errorText() then says why.
    bool parse(const QStringList &arguments);

    [[nodiscard]] bool parsed() const { return _parsed; }
    [[nodiscard]] QString errorText() const { return _parser.errorText(); }
    // The options, then what each exit status means.
    [[nodiscard]] QString helpText() const;
    // The options the help describes.
    [[nodiscard]] QList<QCommandLineOption> shownOptions() const;
    // Read only after a successful parse.
    [[nodiscard]] Command command() const;
    // Nothing to show: a wrong command line, help, the version or a command.
    [[nodiscard]] bool windowless() const { return !_parsed || command() != Command::Start; }

    [[nodiscard]] QString dataDir() const { return _parser.value(_dataDir); }
    [[nodiscard]] QString openType() const { return _parser.value(_open); }
    [[nodiscard]] bool opens() const { return _parser.isSet(_open); }
    [[nodiscard]] bool background() const { return _parser.isSet(_background); }
    [[nodiscard]] bool exportsPdf() const { return _parser.isSet(_exportPdf); }
    [[nodiscard]] QString pdfType() const { return _parser.value(_exportPdf); }
    [[nodiscard]] QString exportBackupFile() const { return _parser.value(_exportBackup); }
    [[nodiscard]] QString importBackupFile() const { return _parser.value(_importBackup); }
    [[nodiscard]] bool merge() const { return _parser.isSet(_merge); }
    [[nodiscard]] bool replace() const { return _parser.isSet(_replace); }
    [[nodiscard]] QStringList positional() const { return _parser.positionalArguments(); }
    // The place and method --prayer-times may be given, by name.
    [[nodiscard]] bool isSet(const QString &option) const { return _parser.isSet(option); }
    [[nodiscard]] QString value(const QString &option) const { return _parser.value(option); }
    // Whether a backup command is given exactly once, with its one mode
    // for an import and none for an export, and nothing else.
    [[nodiscard]] bool backupUsageRight() const;

private:
    QCommandLineParser _parser;
    QCommandLineOption _help;
    QCommandLineOption _version;
    QCommandLineOption _dataDir;
    QCommandLineOption _open;
    QCommandLineOption _background;
    QCommandLineOption _exportPdf;
    QCommandLineOption _exportBackup;
    QCommandLineOption _importBackup;
    QCommandLineOption _merge;
    QCommandLineOption _replace;
    QCommandLineOption _prayerTimes;
    QList<QCommandLineOption> _prayerPlace;
    bool _parsed = false;
};
