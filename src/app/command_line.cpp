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
    , _dataDir(QStringLiteral("data-dir"),
          QStringLiteral("Keep preferences.json in <dir> instead of the app data folder."),
          QStringLiteral("dir"))
    , _open(QStringLiteral("open"),
          QStringLiteral("Open the reader on the section of type <type>."), QStringLiteral("type"))
    , _background(QStringLiteral("background"),
          QStringLiteral("Start without a window, in the tray, for the reminders (the\n"
                         "window opens all the same when nothing could reach it)."))
    , _exportPdf(QStringLiteral("export-pdf"),
          QStringLiteral("Write the PDF of the section of type <type> to FILE and exit."),
          QStringLiteral("type"))
    // The backup commands; exit status 0 done, 2 wrong command line, 3 not
    // a backup, 4 refused (damaged, newer, too big), 5 cannot write.
    , _exportBackup(QStringLiteral("export-backup"),
          QStringLiteral("Write a backup of everything you keep to <file> and exit."),
          QStringLiteral("file"))
    , _importBackup(QStringLiteral("import-backup"),
          QStringLiteral(
              "Restore the backup <file> (with --merge or --replace) and exit; a running\n"
              "Tazora on the same folder does it. Exit status 0 done, 2 usage, 3 not a\n"
              "backup, 4 refused, 5 write failed."),
          QStringLiteral("file"))
    , _merge(QStringLiteral("merge"),
          QStringLiteral("With --import-backup: add what is missing, keep what is here."))
    , _replace(QStringLiteral("replace"),
          QStringLiteral("With --import-backup: replace everything (a copy is kept first)."))
    , _prayerTimes(QStringLiteral("prayer-times"),
          QStringLiteral("Print the six prayer times of a day (fajr, sunrise, dhuhr, asr,\n"
                         "maghrib, isha; HH:MM in the place's time) and exit. Without\n"
                         "--latitude, --longitude and --timezone the saved place is used.\n"
                         "Exit status 0 done, 2 no place or a bad value."))
{
    _parser.setApplicationDescription(QStringLiteral(
        "Tazora: read and count azkar\n\n"
        "One Tazora runs per data folder: starting it again on the same folder brings\n"
        "the open window to the front (opening the section given with --open) and\n"
        "exits with status 0.\n\n"
        "With --export-pdf TYPE FILE no window opens: the PDF of the section of that\n"
        "type is written to FILE. Exit status 0 when written; 2 for a wrong command\n"
        "line, 3 for an unknown type, 4 when the PDF cannot be built, 5 when FILE\n"
        "cannot be written. On failure FILE is left as it was."));
    _parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    _parser.addOption(_dataDir);
    _parser.addOption(_open);
    _parser.addOption(_background);
    _parser.addOption(_exportPdf);
    _parser.addOptions({ _exportBackup, _importBackup, _merge, _replace });
    _parser.addOption(_prayerTimes);
    _parser.addOptions({
        QCommandLineOption(QStringLiteral("date"),
            QStringLiteral("With --prayer-times: the day, YYYY-MM-DD (default today)."),
            QStringLiteral("day")),
        QCommandLineOption(QStringLiteral("latitude"),
            QStringLiteral("With --prayer-times: the place's latitude, -90 to 90."),
            QStringLiteral("degrees")),
        QCommandLineOption(QStringLiteral("longitude"),
            QStringLiteral("With --prayer-times: the place's longitude, -180 to 180."),
            QStringLiteral("degrees")),
        QCommandLineOption(QStringLiteral("timezone"),
            QStringLiteral("With --prayer-times: the place's time zone (Asia/Riyadh)."),
            QStringLiteral("zone")),
        QCommandLineOption(QStringLiteral("method"),
            QStringLiteral("With --prayer-times: umm-al-qura, muslim-world-league, egyptian,\n"
                           "karachi, isna, dubai, kuwait, qatar, singapore or turkey."),
            QStringLiteral("name")),
        QCommandLineOption(QStringLiteral("asr"),
            QStringLiteral("With --prayer-times: standard or hanafi."), QStringLiteral("school")),
    });
    _parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("Where the PDF goes (with --export-pdf)."), QStringLiteral("[FILE]"));
    addToolkitOptions(_parser);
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
