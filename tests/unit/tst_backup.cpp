/*
 * Tests backup and restore from end to end. A folder is filled with a section of one's own,
 * favourites, settings and three days of history. It is exported to bytes, loaded back into
 * contents and applied to another temporary store in merge or replace mode, and the folders are
 * then compared value by value as stored. Other tests feed foreign and damaged files through
 * load() and the command line, and check that they are refused and that no byte of the folder
 * changes. The last test drives BackupState as the settings screen would, checking its
 * confirmation signal, summary and snack bar texts.
 */
#include "app/backup_command.h"
#include "core/day_period.h"
#include "screens/settings/backup_state.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/history_backup.h"
#include "services/history_store.h"

#include "test_support.h"

#include <QDir>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Imports the statically linked TazoraPlugin, so its QML registrations are present in this test
// executable.
Q_IMPORT_QML_PLUGIN(TazoraPlugin)

using testsupport::TempStore;

namespace {

// The morning section's type. Tests use it to build zikr ids such as kMorning + "#0" and history
// entries for a section they did not make themselves.
const QString kMorning = DayPeriod::kMorningType;

// Builds a section whose zikr ids are the type, '#' and the index. For example, type "custom_1"
// with two texts gives "custom_1#0" and "custom_1#1", the ids the favourites and the rename checks
// below refer to. Every zikr gets 3 as its third argument, and the remaining section arguments are
// fixed.
AzkarSection section(const QString &type, const QString &title, const QStringList &texts)
{
    QList<Zikr> azkar;
    for (qsizetype i = 0; i < texts.size(); ++i)
        azkar.append(Zikr(type + u'#' + QString::number(i), texts.at(i), 3, {}));
    return AzkarSection(title, type, SectionIconType::Icon, 0xE0EF, std::nullopt, 0xFFFFFFFF,
        0xFF0E7C6B, 0xFF000000, true, false, azkar);
}

// The services of one data folder, as the app makes them.
struct Services
{
    // Members are initialised in declaration order, and history is handed &library. So library
    // must stay declared before history, or history would receive a pointer to an object not yet
    // constructed.
    explicit Services(PreferenceStore *prefs)
        : settings(prefs)
        , library(prefs)
        , history(prefs, &library, nullptr)
    { }
    AppSettings settings;
    AzkarLibrary library;
    HistoryStore history;
};

// What a restore must carry over, read from the store as stored.
QVariantMap kept(PreferenceStore *prefs)
{
    QVariantMap map;
    // Each key is tried as a string list, then a string, a bool and a double, and the first kind
    // present wins. Keys missing from the store are left out of the map, so two folders compare
    // equal only if they hold the same keys with the same kinds of value.
    for (const char *key : { "userSections", "sectionsOrder", "favorites", "history",
             "historySections", "themeMode", "fontSize", "hijriOffset", "tapToCount" }) {
        const QString k = QString::fromLatin1(key);
        if (const auto list = prefs->getStringList(k))
            map.insert(k, *list);
        else if (const auto s = prefs->getString(k))
            map.insert(k, *s);
        else if (const auto b = prefs->getBool(k))
            map.insert(k, *b);
        else if (const auto d = prefs->getDouble(k))
            map.insert(k, *d);
    }
    return map;
}

// A folder with some of everything: a section of one's own, an order,
// favourites, settings and three days of history.
void fill(PreferenceStore *prefs)
{
    // The services write through to prefs, so what they store outlives this local object.
    Services s(prefs);
    s.library.saveSection(section(QStringLiteral("custom_1"), QStringLiteral("أذكار النوم"),
        { QStringLiteral("باسمك اللهم أموت وأحيا"), QStringLiteral("سبحان الله") }));
    // The newly saved section is taken to be the last one in sections(); it is moved from index
    // size - 1 to index 0.
    s.library.moveSection(int(s.library.sections().size()) - 1, 0); // ours first
    // Favours the second zikr of the custom section and the first of the morning section, giving
    // two favourites in all, the count the summary test expects.
    s.library.toggleFavorite(QStringLiteral("custom_1#1"));
    s.library.toggleFavorite(kMorning + QStringLiteral("#0"));
    s.settings.setThemeMode(AppSettings::ThemeMode::Dark);
    s.settings.setFontSize(30);
    s.settings.setHijriOffset(-1);
    QMap<QDate, DayRecord> days;
    // The morning section is 31 of 31 on the 13th and 14th, but only 4 of 31 on the 15th. The
    // merge test relies on that unfinished day not overriding a finished one.
    days.insert(QDate(2026, 12, 13), { { kMorning, 31, 31 } });
    days.insert(
        QDate(2026, 12, 14), { { kMorning, 31, 31 }, { QStringLiteral("custom_1"), 1, 2 } });
    days.insert(QDate(2026, 12, 15), { { kMorning, 4, 31 } });
    // Besides the days, replaceAll receives a type-to-title map, so history can name sections by
    // title.
    s.history.replaceAll(days,
        { { kMorning, QStringLiteral("أذكار الصباح") },
            { QStringLiteral("custom_1"), QStringLiteral("أذكار النوم") } });
}

BackupRestore::Contents contentsOf(PreferenceStore *prefs)
{
    // Goes through the serialised bytes, the same form a file would have, instead of reading the
    // store directly. A failure aborts the whole run with qFatal rather than failing one test.
    const auto loaded = BackupRestore::load(BackupRestore::exportBytes(*prefs));
    if (loaded.status != BackupFile::Status::Ok)
        qFatal("our own backup does not read: %s", qPrintable(loaded.detail));
    return loaded.contents;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, which then simply fails the comparison
    // it feeds.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void roundTripIntoAnEmptyFolder_data();
    void roundTripIntoAnEmptyFolder();
    void mergeAddsWhatIsMissingAndKeepsWhatIsHere();
    void mergingTwiceAddsNothing();
    void replaceKeepsACopyFirst();
    void badFilesAreRefusedAndChangeNothing_data();
    void badFilesAreRefusedAndChangeNothing();
    void commandLineRoundTrip();
    void restoreAsksWithCounts();
};

// Runs the round trip once per restore mode.
void TestBackup::roundTripIntoAnEmptyFolder_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addRow("merge") << false;
    QTest::addRow("replace") << true;
}

void TestBackup::roundTripIntoAnEmptyFolder()
{
    QFETCH(bool, replace);
    TempStore source;
    fill(source.get());
    const BackupRestore::Contents contents = contentsOf(source.get());
    // One section, because only the custom section counts, and three days, one for each date
    // fill() recorded.
    QCOMPARE(contents.backup.sections.size(), 1);
    QCOMPARE(contents.days.size(), 3);

    TempStore target;
    {
        // The services live in their own scope, so they are gone before the store is reopened and
        // the checks read back what was stored.
        Services s(target.get());
        const auto applied = BackupRestore::apply(contents,
            replace ? BackupRestore::Mode::Replace : BackupRestore::Mode::Merge, *target.get(),
            s.settings, s.library, s.history);
        QVERIFY(applied.ok);
    }
    target.reopen();
    QVariantMap expected = kept(source.get());
    // Merge keeps the target's settings and order, so those keys are removed from both sides;
    // every other kept key must match the source.
    if (!replace) {
        // Merge keeps this folder's settings (the defaults here) and order
        // (new sections come last).
        for (const char *key : { "themeMode", "fontSize", "hijriOffset", "sectionsOrder" })
            expected.remove(QString::fromLatin1(key));
        QVariantMap got = kept(target.get());
        for (const char *key : { "themeMode", "fontSize", "hijriOffset", "sectionsOrder" })
            got.remove(QString::fromLatin1(key));
        QCOMPARE(got, expected);
    } else {
        // Replace must reproduce every kept key of the source exactly.
        QCOMPARE(kept(target.get()), expected);
    }
}

void TestBackup::mergeAddsWhatIsMissingAndKeepsWhatIsHere()
{
    TempStore source;
    fill(source.get());
    {
        // Adds a second custom type to the source that does not exist here, so the merge must add
        // it without renaming it.
        Services s(source.get());
        s.library.saveSection(section(QStringLiteral("custom_2"), QStringLiteral("أذكار السفر"),
            { QStringLiteral("الله أكبر") }));
    }
    const BackupRestore::Contents contents = contentsOf(source.get());

    TempStore here;
    {
        Services s(here.get());
        // Another section under the same type, a favourite, a setting, a day.
        s.library.saveSection(section(QStringLiteral("custom_1"), QStringLiteral("وردي"),
            { QStringLiteral("لا إله إلا الله") }));
        s.library.toggleFavorite(QStringLiteral("custom_1#0"));
        s.settings.setFontSize(20);
        // Here the 14th holds only custom_1 at 1 of 1, and the 15th holds the morning section
        // finished at 31 of 31.
        s.history.replaceAll({ { QDate(2026, 12, 14), { { QStringLiteral("custom_1"), 1, 1 } } },
                                 { QDate(2026, 12, 15), { { kMorning, 31, 31 } } } },
            { { QStringLiteral("custom_1"), QStringLiteral("وردي") } });
        const auto applied = BackupRestore::apply(
            contents, BackupRestore::Mode::Merge, *here.get(), s.settings, s.library, s.history);
        QVERIFY(applied.ok);
        // An empty keptCopy shows that merging writes no before-restore copy.
        QVERIFY(applied.keptCopy.isEmpty());
    }
    here.reopen();
    Services s(here.get());
    // Ours stays as it was; the restored one with the same type comes under
    // a new type, its azkar numbered afresh, as the library renames a clash.
    QCOMPARE(s.library.sectionByType(QStringLiteral("custom_1"))->title(), QStringLiteral("وردي"));
    QList<AzkarSection> renamed;
    // The restored clash is found by its title among sections that are not immutable; exactly one
    // match shows it was neither lost nor duplicated.
    for (const AzkarSection &sec : s.library.sections()) {
        if (sec.title() == QStringLiteral("أذكار النوم") && !sec.isImmutable())
            renamed.append(sec);
    }
    QCOMPARE(renamed.size(), 1);
    const QString newType = renamed.first().type();
    QVERIFY(newType.startsWith(QStringLiteral("custom_")) && newType != QStringLiteral("custom_1"));
    // The second zikr keeps its index but takes the new type, matching the favourite "custom_1#1"
    // renamed to newType + "#1".
    QCOMPARE(renamed.first().azkar().at(1).id(), newType + QStringLiteral("#1"));
    QVERIFY(s.library.sectionByType(QStringLiteral("custom_2")));
    // Favourites: ours first, then the restored ones under their new ids.
    QCOMPARE(s.library.favoriteIds(),
        (QStringList { QStringLiteral("custom_1#0"), newType + QStringLiteral("#1"),
            kMorning + QStringLiteral("#0") }));
    QCOMPARE(s.settings.fontSize(), 20.0);
    // History: our days stay; the backup's days and sections are added, its
    // renamed section's days under the new type.
    const DayRecord day14 = s.history.day(QDate(2026, 12, 14));
    // Three entries: our custom_1 at 1 of 1, the backup's morning entry, and the backup's custom_1
    // entry moved to newType.
    QCOMPARE(day14.size(), 3);
    QCOMPARE(day14.at(0), (SectionDay { QStringLiteral("custom_1"), 1, 1 }));
    QVERIFY(day14.contains(SectionDay { newType, 1, 2 }));
    QVERIFY(s.history.isComplete(QDate(2026, 12, 15), kMorning)); // ours, not the backup's 4 of 31
    QVERIFY(s.history.isComplete(QDate(2026, 12, 13), kMorning));
    QCOMPARE(s.history.title(newType), QStringLiteral("أذكار النوم"));
}

void TestBackup::mergingTwiceAddsNothing()
{
    TempStore source;
    fill(source.get());
    const BackupRestore::Contents contents = contentsOf(source.get());
    TempStore here;
    Services s(here.get());
    // The return values are ignored; this test only checks that a second identical merge changes
    // no stored value.
    BackupRestore::apply(
        contents, BackupRestore::Mode::Merge, *here.get(), s.settings, s.library, s.history);
    const QVariantMap once = kept(here.get());
    // A second merge of the same contents must not rename the section again or duplicate
    // favourites or days.
    BackupRestore::apply(
        contents, BackupRestore::Mode::Merge, *here.get(), s.settings, s.library, s.history);
    QCOMPARE(kept(here.get()), once);
}

void TestBackup::replaceKeepsACopyFirst()
{
    TempStore source;
    fill(source.get());
    const BackupRestore::Contents contents = contentsOf(source.get());

    TempStore here;
    Services s(here.get());
    // custom_9 and its favourite exist only here. Replace must drop them, because the stored
    // result has to equal the source exactly.
    s.library.saveSection(section(
        QStringLiteral("custom_9"), QStringLiteral("وردي"), { QStringLiteral("لا إله إلا الله") }));
    s.library.toggleFavorite(QStringLiteral("custom_9#0"));
    const QVariantMap before = kept(here.get());
    const auto applied = BackupRestore::apply(
        contents, BackupRestore::Mode::Replace, *here.get(), s.settings, s.library, s.history);
    QVERIFY(applied.ok);
    QVERIFY(!s.library.sectionByType(QStringLiteral("custom_9")));
    QCOMPARE(kept(here.get()), kept(source.get()));

    // The copy is a backup of what was here.
    QCOMPARE(QFileInfo(applied.keptCopy).dir(), QDir(here.dir()));
    const auto copy = BackupRestore::loadFile(applied.keptCopy);
    QCOMPARE(copy.status, BackupFile::Status::Ok);
    // Restoring the copy into a fresh folder must give back the section and favourites that were
    // here before the replace.
    TempStore again;
    Services t(again.get());
    BackupRestore::apply(copy.contents, BackupRestore::Mode::Replace, *again.get(), t.settings,
        t.library, t.history);
    QCOMPARE(kept(again.get()).value("userSections"), before.value("userSections"));
    QCOMPARE(kept(again.get()).value("favorites"), before.value("favorites"));
}

void TestBackup::badFilesAreRefusedAndChangeNothing_data()
{
    TempStore source;
    fill(source.get());
    const QByteArray good = BackupRestore::exportBytes(*source.get());
    // Each edited row is the valid export with exactly one field changed, parsed and dumped again,
    // so only that change can cause the refusal.
    auto edited = [&good](const std::function<void(Json &)> &change) {
        Json root = *json::parse(good.toStdString());
        change(root);
        return QByteArray::fromStdString(json::dump(root));
    };

    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // NotBackup is for bytes that are not a backup at all. Refused is for something shaped like a
    // backup that is damaged, newer or too big.
    const int notBackup = BackupCommand::NotBackup;
    const int refused = BackupCommand::Refused;
    QTest::addRow("not JSON") << QByteArray("%PDF-1.7 hello") << notBackup
                              << BackupFile::notBackupMessage();
    QTest::addRow("empty") << QByteArray() << notBackup << BackupFile::notBackupMessage();
    QTest::addRow("JSON of something else")
        << QByteArray(R"({"themeMode":"dark"})") << notBackup << BackupFile::notBackupMessage();
    QTest::addRow("a list") << QByteArray("[1,2]") << notBackup << BackupFile::notBackupMessage();
    // Half the bytes of a valid backup still counts as a damaged backup rather than "not a
    // backup".
    QTest::addRow("truncated") << good.left(good.size() / 2) << refused
                               << BackupFile::damagedMessage();
    QTest::addRow("newer version")
        << edited([](Json &r) { r["version"] = 2; }) << refused << BackupFile::newerMessage();
    // Version 0 and the text "1" count as damaged, while only a larger number reports a newer
    // version.
    QTest::addRow("version zero") << edited([](Json &r) { r["version"] = 0; }) << refused
                                  << BackupFile::damagedMessage();
    QTest::addRow("version as text")
        << edited([](Json &r) { r["version"] = "1"; }) << refused << BackupFile::damagedMessage();
    QTest::addRow("sections not a list")
        << edited([](Json &r) { r["sections"] = "x"; }) << refused << BackupFile::damagedMessage();
    QTest::addRow("a zikr list of the wrong type")
        << edited([](Json &r) { r["sections"][0]["azkar"] = 5; }) << refused
        << BackupFile::damagedMessage();
    QTest::addRow("a section without a type")
        << edited([](Json &r) { r["sections"][0].erase("type"); }) << refused
        << BackupFile::damagedMessage();
    QTest::addRow("a favourite as a number") << edited([](Json &r) { r["favorites"].push_back(7); })
                                             << refused << BackupFile::damagedMessage();
    QTest::addRow("a setting as an object")
        << edited([](Json &r) { r["settings"]["fontSize"] = Json::object(); }) << refused
        << BackupFile::damagedMessage();
    QTest::addRow("content among the settings")
        << edited([](Json &r) { r["settings"]["userSections"] = "x"; }) << refused
        << BackupFile::damagedMessage();
    QTest::addRow("a day that does not read")
        << edited([](Json &r) { r["history"].push_back("yesterday 0=3"); }) << refused
        << BackupFile::damagedMessage();
    QTest::addRow("a day naming no section")
        << edited([](Json &r) { r["history"].push_back("2026-12-01 9=3"); }) << refused
        << BackupFile::damagedMessage();
    // The padding alone is kMaxBytes characters, so with the rest of the document the file is
    // surely over the limit.
    QTest::addRow("huge") << edited([](Json &r) {
        r["padding"] = std::string(std::size_t(BackupFile::kMaxBytes), 'x');
    }) << refused << BackupFile::tooBigMessage();
}

void TestBackup::badFilesAreRefusedAndChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, message);
    const auto loaded = BackupRestore::load(bytes);
    // The status is only required not to be Ok; the exact outcome is checked through the command's
    // return value below.
    QVERIFY(loaded.status != BackupFile::Status::Ok);
    QCOMPARE(loaded.message, message);

    // The command line refuses it with its status and leaves the folder as
    // it was, byte for byte.
    TempStore here;
    fill(here.get());
    // The folder's bytes are taken after filling, so any write by a refused import would show up
    // as a difference.
    const QByteArray before = here.fileBytes();
    const QString dir = here.dir();
    here.reopen(); // the command opens the folder itself
    const QString file = QDir(dir).filePath(QStringLiteral("incoming.json"));
    // The incoming file lies in the store folder itself. It must not disturb preferences.json or
    // produce a before-restore copy.
    QVERIFY(BackupFile::writeFile(file, bytes, nullptr));
    // Both modes must refuse with the same status.
    for (const auto mode : { BackupRestore::Mode::Merge, BackupRestore::Mode::Replace })
        QCOMPARE(BackupCommand::importFrom(dir, file, mode), status);
    QCOMPARE(readAll(QDir(dir).filePath(QStringLiteral("preferences.json"))), before);
    QCOMPARE(QDir(dir).entryList({ QStringLiteral("tazora-before-restore-*") }, QDir::Files),
        QStringList());
}

void TestBackup::commandLineRoundTrip()
{
    TempStore source;
    fill(source.get());
    // The command opens the folder itself, so everything fill() wrote has to be on disk first.
    source->flush();
    QTemporaryDir out;
    const QString file = out.filePath(BackupFile::defaultFileName(QDate(2026, 12, 15)));
    QCOMPARE(BackupCommand::exportTo(source.dir(), file), int(BackupCommand::Done));
    const auto read = BackupFile::readFile(file);
    QCOMPARE(read.status, BackupFile::Status::Ok);
    // The export records the running application's version.
    QCOMPARE(read.backup.appVersion, QCoreApplication::applicationVersion());

    QTemporaryDir fresh;
    QCOMPARE(BackupCommand::importFrom(fresh.path(), file, BackupRestore::Mode::Replace),
        int(BackupCommand::Done));
    // The result is read through a fresh store on the folder, so it comes from what importFrom
    // wrote.
    PreferenceStore restored(fresh.path());
    QCOMPARE(kept(&restored), kept(source.get()));
    // Nothing was replaced in an empty folder but the copy is kept all the same.
    QCOMPARE(QDir(fresh.path())
                 .entryList({ QStringLiteral("tazora-before-restore-*") }, QDir::Files)
                 .size(),
        1);
}

void TestBackup::restoreAsksWithCounts()
{
    TempStore source;
    fill(source.get());
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("b.json"));
    QVERIFY(BackupFile::writeFile(file, BackupRestore::exportBytes(*source.get()), nullptr));

    TempStore here;
    Services s(here.get());
    // Built on the same services as the test, so whatever merge() applies can be checked through
    // s.library.
    BackupState state(here.get(), &s.settings, &s.library, &s.history);
    QSignalSpy asked(&state, &BackupState::restoreConfirmationRequested);
    QSignalSpy told(&state, &BackupState::snackBarRequested);
    QVERIFY(state.inspect(QUrl::fromLocalFile(file)));
    QCOMPARE(asked.count(), 1);
    // Counts from fill(): 1 custom section, 2 favourites and 3 days of history.
    QCOMPARE(state.summary(), QStringLiteral("الأقسام: 1، المفضلة: 2، أيام السجلّ: 3"));
    state.cancel();
    // After cancel() the backup's section is absent, so cancelling applied nothing.
    QVERIFY(!s.library.sectionByType(QStringLiteral("custom_1")));
    QVERIFY(state.inspect(QUrl::fromLocalFile(file)));
    state.merge();
    QVERIFY(s.library.sectionByType(QStringLiteral("custom_1")));
    QCOMPARE(told.last().first().toString(), QStringLiteral("دُمجت النسخة الاحتياطية مع بياناتك."));

    // A file that is not a backup says so and asks nothing.
    QVERIFY(BackupFile::writeFile(file, "hello", nullptr));
    QVERIFY(!state.inspect(QUrl::fromLocalFile(file)));
    // The count stays at 2, one for each earlier inspection; this refused file adds no
    // confirmation request.
    QCOMPARE(asked.count(), 2);
    QCOMPARE(told.last().first().toString(), BackupFile::notBackupMessage());

    // Export from the settings row.
    const QString saved = out.filePath(state.suggestedFileName());
    QVERIFY(saved.endsWith(QStringLiteral(".json"))
        && saved.contains(QStringLiteral("tazora-backup-")));
    QVERIFY(state.exportTo(QUrl::fromLocalFile(saved)));
    QCOMPARE(told.last().first().toString(), BackupState::kSavedText);
    // The exported file must read back as a valid backup.
    QCOMPARE(BackupFile::readFile(saved).status, BackupFile::Status::Ok);
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
