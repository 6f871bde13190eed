/*
 * Checks the help text that CommandLine builds. Every line must fit in 80 columns, and every shown
 * option must have its names and every written line of its description appear unbroken. Every exit
 * status must be listed under the "Exit status:" heading. Each check rebuilds the help through
 * helpLines.
 */
#include "app/backup_command.h"
#include "app/command_line.h"
#include "app/commands.h"

#include <QTest>

// The help as a terminal shows it: 80 columns, each description kept in
// the lines it was written in (the toolkit breaks a line too long for its
// column wherever it reaches the edge, mid-phrase), every option and every
// exit status named.
class TestCommandLine : public QObject
{
    Q_OBJECT

private:
    static QStringList helpLines()
    {
        const CommandLine commandLine;
        // Splitting on newlines gives the lines exactly as a terminal would show them, for the
        // per-line checks.
        return commandLine.helpText().split(u'\n');
    }

private slots:
    void helpFitsEightyColumns()
    {
        for (const QString &line : helpLines())
            QVERIFY2(line.size() <= 80,
                qPrintable(QStringLiteral("%1 columns: %2").arg(line.size()).arg(line)));
    }

    void everyOptionInItsOwnLines_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("description");
        const CommandLine commandLine;
        // One data row per option that CommandLine shows, named after its last name.
        for (const QCommandLineOption &option : commandLine.shownOptions())
            QTest::newRow(qPrintable(option.names().constLast()))
                << option.names() << option.description();
    }
    void everyOptionInItsOwnLines()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, description);
        const QStringList lines = helpLines();
        const QString help = lines.join(u'\n');
        // A one-letter name is written with one dash and a longer one with two, as in "-h" and
        // "--help".
        for (const QString &name : names)
            QVERIFY2(help.contains(QLatin1String(name.size() == 1 ? "-" : "--") + name),
                qPrintable(name));
        // Each line of the description as written must appear whole: either after the two-space
        // gap that follows the option names, or alone on a line. A break in the middle of a phrase
        // fails.
        for (const QString &part : description.split(u'\n')) {
            const bool whole = std::any_of(lines.cbegin(), lines.cend(), [&part](const QString &l) {
                return l.endsWith(QStringLiteral("  ") + part) || l.trimmed() == part;
            });
            QVERIFY2(whole, qPrintable(QStringLiteral("broken: \"%1\"\n%2").arg(part, help)));
        }
    }

    void everyExitStatusNamed_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("done") << int(Commands::ExportOk);
        QTest::newRow("folder held") << 1;
        QTest::newRow("usage") << int(Commands::ExportUsage);
        QTest::newRow("no such section") << int(Commands::ExportNoSection);
        QTest::newRow("not a backup") << int(BackupCommand::NotBackup);
        QTest::newRow("cannot build") << int(Commands::ExportBuild);
        QTest::newRow("refused") << int(BackupCommand::Refused);
        QTest::newRow("cannot write") << int(Commands::ExportWrite);
        QTest::newRow("backup not written") << int(BackupCommand::WriteFailed);
    }
    void everyExitStatusNamed()
    {
        QFETCH(int, status);
        // For status 3 the line must start "  3  ": two spaces, the number, two spaces.
        const QString head = QStringLiteral("  %1  ").arg(status);
        const QStringList lines = helpLines();
        // The search starts at the heading, so a number that appears elsewhere in the help does
        // not count.
        const qsizetype exitStatus = lines.indexOf(QStringLiteral("Exit status:"));
        QVERIFY(exitStatus >= 0);
        QVERIFY2(std::any_of(lines.cbegin() + exitStatus, lines.cend(),
                     [&head](const QString &l) { return l.startsWith(head); }),
            qPrintable(head));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
