#include "app/command_line.h"

namespace {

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

} // namespace

CommandLine::CommandLine()
    : _help(_parser.addHelpOption())
    , _version(_parser.addVersionOption())
    // The descriptions are broken by hand where a phrase ends: the toolkit
    // puts them in a column beside the names, which leaves them about 45
    // characters of an 80-column terminal, and would break a longer line
    // wherever it reaches the edge.
    , _dataDir(QStringLiteral("data-dir"),
          QStringLiteral("Keep preferences.json in <dir>,\n"
                         "not in the app data folder."),
          QStringLiteral("dir"))
    , _open(QStringLiteral("open"),
          QStringLiteral("Open the reader on a section: morning,\n"
                         "evening, a section's title or its type;\n"
                         "or history, the days kept."),
          QStringLiteral("name"))
    , _background(QStringLiteral("background"),
          QStringLiteral("Start in the tray, without a window,\n"
                         "for the reminders (the window opens\n"
                         "when there is no tray)."))
    , _exportPdf(QStringLiteral("export-pdf"),
          QStringLiteral("Write the PDF of the section of type\n"
                         "<type> to FILE and exit; on failure\n"
                         "FILE is left as it was."),
          QStringLiteral("type"))
    , _exportBackup(QStringLiteral("export-backup"),
          QStringLiteral("Write a backup of everything you keep\n"
                         "to <file> and exit."),
          QStringLiteral("file"))
    , _importBackup(QStringLiteral("import-backup"),
          QStringLiteral("Restore the backup <file> and exit,\n"
                         "with --merge or --replace; a Tazora\n"
                         "running on the folder does it."),
          QStringLiteral("file"))
    , _merge(QStringLiteral("merge"),
          QStringLiteral("With --import-backup: add what is\n"
                         "missing, keep what is here."))
    , _replace(QStringLiteral("replace"),
          QStringLiteral("With --import-backup: replace\n"
                         "everything (a copy is kept first)."))
    , _prayerTimes(QStringLiteral("prayer-times"),
          QStringLiteral("Print the six prayer times of a day\n"
                         "(fajr, sunrise, dhuhr, asr, maghrib,\n"
                         "isha; HH:MM in the place's time) and\n"
                         "exit; without --latitude, --longitude\n"
                         "and --timezone, the saved place."))
{
    _parser.setApplicationDescription(
        QStringLiteral("Tazora: read and count azkar.\n\n"
                       "One Tazora runs per data folder: starting it again on the same folder\n"
                       "brings the open window to the front, opens what --open names there,\n"
                       "and exits with status 0. With --export-pdf, --export-backup or\n"
                       "--import-backup no window opens."));
    _parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    _parser.addOption(_dataDir);
    _parser.addOption(_open);
    _parser.addOption(_background);
    _parser.addOption(_exportPdf);
    _parser.addOptions({ _exportBackup, _importBackup, _merge, _replace });
    _parser.addOption(_prayerTimes);
    _prayerPlace = {
        QCommandLineOption(QStringLiteral("date"),
            QStringLiteral("With --prayer-times: the day,\n"
                           "YYYY-MM-DD (default today)."),
            QStringLiteral("day")),
        QCommandLineOption(QStringLiteral("latitude"),
            QStringLiteral("With --prayer-times: the place's\n"
                           "latitude, -90 to 90."),
            QStringLiteral("degrees")),
        QCommandLineOption(QStringLiteral("longitude"),
            QStringLiteral("With --prayer-times: the place's\n"
                           "longitude, -180 to 180."),
            QStringLiteral("degrees")),
        QCommandLineOption(QStringLiteral("timezone"),
            QStringLiteral("With --prayer-times: the place's\n"
                           "time zone (Asia/Riyadh)."),
            QStringLiteral("zone")),
        QCommandLineOption(QStringLiteral("method"),
            QStringLiteral("With --prayer-times: umm-al-qura,\n"
                           "muslim-world-league, egyptian, karachi,\n"
                           "isna, dubai, kuwait, qatar, singapore\n"
                           "or turkey."),
            QStringLiteral("name")),
        QCommandLineOption(QStringLiteral("asr"),
            QStringLiteral("With --prayer-times: standard\n"
                           "or hanafi."),
            QStringLiteral("school")),
    };
    _parser.addOptions(_prayerPlace);
    _parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("Where the PDF goes (with --export-pdf)."), QStringLiteral("[FILE]"));
    addToolkitOptions(_parser);
}

QString CommandLine::helpText() const
{
    // The toolkit lists the options; what each exit status means follows.
    return _parser.helpText()
        + QStringLiteral("\n"
                         "Exit status:\n"
                         "  0  done; or handed over to the Tazora running on the folder\n"
                         "  1  the folder is held by a Tazora that does not answer\n"
                         "  2  a wrong command line\n"
                         "  3  --export-pdf: no section of that type;\n"
                         "     --import-backup: the file is not a backup\n"
                         "  4  --export-pdf: the PDF cannot be built;\n"
                         "     --import-backup: refused (damaged, newer or too big),\n"
                         "     or the folder is held by a Tazora that does not answer\n"
                         "  5  a file cannot be written\n");
}

QList<QCommandLineOption> CommandLine::shownOptions() const
{
    return QList<QCommandLineOption> { _help, _version, _dataDir, _open, _background, _exportPdf,
        _exportBackup, _importBackup, _merge, _replace, _prayerTimes }
    + _prayerPlace;
}

bool CommandLine::parse(const QStringList &arguments)
{
    _parsed = _parser.parse(arguments);
    return _parsed;
}

CommandLine::Command CommandLine::command() const
{
    if (_parser.isSet(_help))
        return Command::Help;
    if (_parser.isSet(_version))
        return Command::Version;
    // A backup command comes before an export in the same line, which it
    // then refuses as wrong usage.
    if (_parser.isSet(_exportBackup) || _parser.isSet(_importBackup))
        return _parser.isSet(_importBackup) ? Command::ImportBackup : Command::ExportBackup;
    if (_parser.isSet(_exportPdf))
        return Command::ExportPdf;
    if (_parser.isSet(_prayerTimes))
        return Command::PrayerTimes;
    return Command::Start;
}

bool CommandLine::backupUsageRight() const
{
    const bool importing = _parser.isSet(_importBackup);
    if (_parser.isSet(_exportBackup) == importing || _parser.isSet(_exportPdf)
        || !positional().isEmpty())
        return false;
    if (importing)
        return merge() != replace();
    return !merge() && !replace();
}
