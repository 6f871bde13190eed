/*
 * Drives SyncService end to end with simulated devices, each with its own TempStore preferences
 * and its own AzkarLibrary, ProgressStore, HistoryStore and SyncService, sharing a QTemporaryDir
 * as the sync folder. Tests go through the public flow. chooseFolder either starts at once or
 * leaves a pending folder with a summary, to be settled by confirmFolder or cancelFolder. publish
 * writes this device's file, and lookNow reads the others'. Every SyncService asks the test
 * object's one _wall counter for time, so stamps rise across devices. plantDevice writes a foreign
 * device's file directly, and other tests damage, rename or remove files to reach skipped files,
 * conflict copies, a vanished folder, failed writes, copied data and lost sync state.
 */
#include "core/day_period.h"
#include "fake_timer.h"
#include "screens/settings/sync_settings_state.h"
#include "services/azkar_library.h"
#include "services/history_store.h"
#include "services/progress_store.h"
#include "services/sync_service.h"
#include "storage/sync_folder.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Registers syncfile::ReadError with the meta-type system, so that badFilesAreSkippedAndKept can
// use it as a QTest data column and QFETCH it.
Q_DECLARE_METATYPE(syncfile::ReadError)

using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::TempStore;

namespace {

// The morning section's type; Device::zikr and the reset tests take their azkar from that section.
const QString kMorning = DayPeriod::kMorningType;

// A missing or unopenable file gives an empty array, so a vanished file compares as empty rather
// than failing here.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent directories first, so that files can be planted in a folder the service has
// not made yet. QVERIFY in a void helper records the failure and returns from the helper only, and
// the calling test runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// One device: its own data folder and the app's services on it.
class Device
{
public:
    // _wall points at the test's counter, which is shared by every Device of a test, so stamps
    // from all devices rise together.
    explicit Device(qint64 *wall)
        : _wall(wall)
    {
        open();
    }

    // Services are destroyed dependents first (sync before history, progress and library) because
    // each later one got raw pointers to the earlier ones, and they are then rebuilt in the
    // opposite order. ProgressStore gets a fixed current time and a FakeTimer on this device's
    // clock. SyncService gets ++*_wall, so each time it asks it gets a wall one above any handed
    // out before, on any device.
    void open()
    {
        sync.reset();
        history.reset();
        progress.reset();
        library.reset();
        library = std::make_unique<AzkarLibrary>(prefs.get());
        progress = std::make_unique<ProgressStore>(
            prefs.get(), [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); },
            std::make_unique<FakeTimer>(&clock));
        history = std::make_unique<HistoryStore>(prefs.get(), library.get(), progress.get());
        sync = std::make_unique<SyncService>(
            prefs.get(), progress.get(), library.get(), history.get(), [this] { return ++*_wall; });
    }
    // Destroys in the same order as open. prefs stays alive so that tests can replace or remove
    // its files before reopening.
    void closeServices()
    {
        sync.reset();
        history.reset();
        progress.reset();
        library.reset();
    }
    // Closes as a quit does, and opens again.
    void reopen()
    {
        // Flushing sync and progress first puts their delayed writes on disk. prefs then reloads
        // from those files, and open rebuilds every service from them, as after a restart.
        sync->flush();
        progress->flush();
        closeServices();
        prefs.reopen();
        open();
    }

    // The i-th morning zikr said at least ten times (the first ones are
    // said once, and a count past the repetitions is refused).
    [[nodiscard]] Zikr zikr(int i) const
    {
        // Counts i down over the morning azkar whose target is at least 10 and returns the i-th of
        // them, so zikr(1) is the second such zikr. Ten taps therefore never pass its repetitions,
        // and qFatal stops the run if the section has too few.
        const QList<Zikr> azkar = library->sectionByType(kMorning)->azkar();
        for (const Zikr &z : azkar) {
            if (z.target() >= 10 && i-- == 0)
                return z;
        }
        qFatal("too few morning azkar said ten times");
    }
    // Looks the zikr up again for every tap; each increment is a separate count with its own
    // stamp.
    void tap(int i, int times = 1)
    {
        for (int n = 0; n < times; ++n)
            progress->increment(zikr(i));
    }
    [[nodiscard]] int done(int i) const { return progress->done(zikr(i)); }
    // Writes what it has, as the delayed write would.
    void publish() { sync->flush(); }

    // Takes a fresh type from the library, saves a section with one zikr of three repetitions and
    // an empty id, and returns the section as the library now holds it rather than the value built
    // here.
    AzkarSection newSection(const QString &title)
    {
        const QString type = library->newSectionType();
        const AzkarSection s(title, type, SectionIconType::Icon, 0xE0EF, std::nullopt, 0xFFFFFFFF,
            0xFF0E7C6B, 0xFF000000, true, false, { Zikr({}, QStringLiteral("ذكر"), 3, {}) });
        library->saveSection(s);
        return *library->sectionByType(type);
    }

    TempStore prefs;
    FakeClock clock;
    std::unique_ptr<AzkarLibrary> library;
    std::unique_ptr<ProgressStore> progress;
    std::unique_ptr<HistoryStore> history;
    std::unique_ptr<SyncService> sync;

private:
    qint64 *_wall;
};

// Another device's file in the folder, holding `counts` (zikr -> count) of
// `day` as that device's own.
void plantDevice(const QString &folder, const QString &device, const QString &day,
    const QMap<QString, int> &counts, qint64 wall)
{
    // Each count gets its own wall, wall + i with counter 0, under the planted device. Replanting
    // with larger counts and the same wall therefore keeps the earlier stamps and adds new ones.
    // The file is written directly at the path the service uses for that device.
    SyncState state;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        for (int i = 0; i < it.value(); ++i)
            state.count(day, it.key(), { wall + i, 0, device });
    }
    writeBytes(syncfolder::deviceFilePath(folder, device), syncfile::write({ device, state }));
}

// Finds a section type's entry in a day's record; it returns nullptr when the day has none, which
// callers check with QVERIFY before use.
const SectionDay *sectionOf(const DayRecord &record, const QString &type)
{
    const auto it = std::find_if(
        record.cbegin(), record.cend(), [&](const SectionDay &s) { return s.type == type; });
    return it == record.cend() ? nullptr : &*it;
}

} // namespace

class TestSyncService : public QObject
{
    Q_OBJECT

private:
    // One counter for the whole test object, so walls keep rising from one test to the next; both
    // Device and plantDevice take it.
    qint64 _wall = 1'765'000'000'000;

private slots:
    void countsOfTwoDevicesAddUp()
    {
        // A counts twice and publishes, and B counts once on its own. B's chooseFolder finds data
        // from one device and only records a pending folder, so B still shows 1 until
        // confirmFolder merges A's 2 into 3. A then reads B's file and reaches 3 as well.
        QTemporaryDir folder;
        Device a(&_wall);
        Device b(&_wall);
        a.sync->chooseFolder(folder.path());
        a.tap(0, 2);
        a.publish();
        b.tap(0);
        // B finds A's data: it asks first, and merges once told to.
        b.sync->chooseFolder(folder.path());
        // pendingFolder reports the absolute path, so the temporary path is compared in its
        // absolute form.
        QCOMPARE(b.sync->pendingFolder(), QFileInfo(folder.path()).absoluteFilePath());
        QCOMPARE(b.sync->pendingSummary().value(QStringLiteral("devices")).toInt(), 1);
        QCOMPARE(b.done(0), 1);
        b.sync->confirmFolder();
        QVERIFY(b.sync->enabled());
        QCOMPARE(b.done(0), 3);
        b.publish();
        a.sync->lookNow();
        QCOMPARE(a.done(0), 3);

        // A reset on B wins over A's earlier counts; A's later ones count.
        b.progress->resetZikr(b.zikr(0));
        // B's reset is stamped after all three earlier counts, and A's next tap after the reset,
        // so each device ends at 1 once both have published and looked.
        b.publish();
        a.tap(0);
        a.publish();
        a.sync->lookNow();
        b.sync->lookNow();
        QCOMPARE(a.done(0), 1);
        QCOMPARE(b.done(0), 1);

        // Both devices are listed, this one marked.
        const QList<SyncDeviceSeen> seen = a.sync->devices();
        QCOMPARE(seen.size(), 2);
        QCOMPARE(std::count_if(
                     seen.cbegin(), seen.cend(), [&](const SyncDeviceSeen &d) { return d.isThis; }),
            1);
        for (const SyncDeviceSeen &d : seen)
            QCOMPARE(d.isThis, d.id == a.sync->deviceId());
    }

    void resetCoversCountsNotSeenYet_data()
    {
        QTest::addColumn<QString>("reset");
        QTest::addRow("the zikr") << "zikr";
        QTest::addRow("the section") << "section";
        QTest::addRow("today") << "today";
    }
    void resetCoversCountsNotSeenYet()
    {
        // A counts; B, which has not seen it yet (nothing counted there),
        // resets after: the reset wins on both.
        QFETCH(QString, reset);
        // A publishes before B joins, so B has to confirm; A's two taps come afterwards, so B has
        // counted nothing of zikr 0 when it resets. Each row resets through a different path: the
        // zikr alone, every zikr of the morning section, or the whole day. In all of them the
        // reset is stamped after A's counts and clears them on both devices.
        QTemporaryDir folder;
        Device a(&_wall);
        Device b(&_wall);
        a.sync->chooseFolder(folder.path());
        a.publish();
        b.sync->chooseFolder(folder.path());
        b.sync->confirmFolder();
        a.tap(0, 2);
        a.publish();
        QCOMPARE(b.done(0), 0);
        if (reset == QLatin1String("zikr"))
            b.progress->resetZikr(b.zikr(0));
        else if (reset == QLatin1String("section"))
            b.progress->resetAll(b.library->sectionByType(kMorning)->azkar());
        else
            b.progress->resetToday();
        b.publish();
        a.sync->lookNow();
        b.sync->lookNow();
        QCOMPARE(a.done(0), 0);
        QCOMPARE(b.done(0), 0);
        // Counts after the reset count.
        a.tap(0);
        // A's tap after the reset is stamped later than it, so it survives on B as 1.
        a.publish();
        b.sync->lookNow();
        QCOMPARE(b.done(0), 1);
    }

    void sectionsAndFavoritesFollow()
    {
        // A makes two sections and a favorite, and one look on B brings all three. B then edits
        // one section's title while A deletes the other; after each looks at the other's file,
        // both keep the edit and both keep the deletion.
        QTemporaryDir folder;
        Device a(&_wall);
        Device b(&_wall);
        a.sync->chooseFolder(folder.path());
        b.sync->chooseFolder(folder.path());
        b.sync->confirmFolder();
        const AzkarSection kept = a.newSection(QStringLiteral("يبقى"));
        const AzkarSection dropped = a.newSection(QStringLiteral("يُحذف"));
        a.library->toggleFavorite(a.zikr(1).id());
        a.publish();
        b.sync->lookNow();
        QVERIFY(b.library->sectionByType(kept.type()));
        QVERIFY(b.library->sectionByType(dropped.type()));
        QVERIFY(b.library->isFavorite(a.zikr(1).id()));

        // Edited on B, the other deleted on A: both end the same.
        b.library->saveSection(kept.copyWith({ .title = QStringLiteral("عُدّل") }));
        b.publish();
        a.library->deleteSection(dropped.type());
        a.publish();
        a.sync->lookNow();
        b.sync->lookNow();
        for (Device *d : { &a, &b }) {
            QCOMPARE(d->library->sectionByType(kept.type())->title(), QStringLiteral("عُدّل"));
            QVERIFY(!d->library->sectionByType(dropped.type()));
        }
        // The merge is stored: it is there after a restart.
        b.reopen();
        // reopen rebuilds every service from flushed files, so these checks see what the merge
        // stored.
        QCOMPARE(b.library->sectionByType(kept.type())->title(), QStringLiteral("عُدّل"));
        QVERIFY(!b.library->sectionByType(dropped.type()));
    }

    void emptyFolderRemovesNothing()
    {
        // A has a section, a favorite and two counts before choosing an empty folder. There is
        // nothing to merge, so no confirmation is pending and sync starts at once, with nothing
        // local removed.
        QTemporaryDir folder;
        Device a(&_wall);
        const AzkarSection mine = a.newSection(QStringLiteral("قسمي"));
        a.library->toggleFavorite(a.zikr(0).id());
        a.tap(1, 2);
        a.sync->chooseFolder(folder.path());
        QVERIFY(a.sync->pendingFolder().isEmpty());
        QVERIFY(a.sync->enabled());
        a.publish();
        QVERIFY(a.library->sectionByType(mine.type()));
        QVERIFY(a.library->isFavorite(a.zikr(0).id()));
        QCOMPARE(a.done(1), 2);
        // What was here is now in this device's file, for the others.
        const QString own = syncfolder::deviceFilePath(folder.path(), a.sync->deviceId());
        // Reads A's own file straight from the folder with the format reader, so the check does
        // not go through the service.
        const auto read = syncfile::read(readBytes(own));
        QVERIFY2(read.contents, qPrintable(read.detail));
        QVERIFY(read.contents->state.sections().contains(mine.type()));
        QCOMPARE(read.contents->state.count(a.progress->day(), a.zikr(1).id()), 2);
    }

    void badFilesAreSkippedAndKept_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<syncfile::ReadError>("reason");
        QTest::addRow("not JSON") << "0123456789abcdef.json" << QByteArray("{\"format\":")
                                  << syncfile::ReadError::NotParsed;
        QTest::addRow("newer format")
            << "0123456789abcdef.json"
            << QByteArray(
                   R"({"format":"tazora-sync","version":9,"device":"0123456789abcdef","state":{}})")
            << syncfile::ReadError::NewerFormat;
        QTest::addRow("conflict copy that does not read")
            << "0123456789abcdef.sync-conflict-20261216-101010-ABCDEFG.json" << QByteArray("[")
            << syncfile::ReadError::NotParsed;
    }
    void badFilesAreSkippedAndKept()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(syncfile::ReadError, reason);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("tazora/") + name);
        writeBytes(path, bytes);
        Device a(&_wall);
        a.tap(0);
        a.sync->chooseFolder(folder.path());
        // Nothing readable from another device: taken at once.
        QVERIFY(a.sync->enabled());
        QCOMPARE(a.sync->skippedFiles().size(), 1);
        QCOMPARE(a.sync->skippedFiles().constFirst().fileName, name);
        QCOMPARE(a.sync->skippedFiles().constFirst().reason, reason);
        QVERIFY(
            SyncSettingsState(a.sync.get()).skippedText().contains(name + QStringLiteral(": ")));
        a.publish();
        QCOMPARE(a.done(0), 1);
        QCOMPARE(readBytes(path), bytes);
        // Not read again while unchanged, and still named.
        a.sync->lookNow();
        // Looking again must not add a second entry for the same unchanged file.
        QCOMPARE(a.sync->skippedFiles().size(), 1);
    }

    void conflictCopiesAreMerged()
    {
        QTemporaryDir folder;
        Device a(&_wall);
        Device b(&_wall);
        a.sync->chooseFolder(folder.path());
        b.sync->chooseFolder(folder.path());
        b.sync->confirmFolder();
        b.tap(0);
        b.publish();
        // A sync service kept B's older file as a conflict copy, and the
        // newer one as the file.
        const QString own = syncfolder::deviceFilePath(folder.path(), b.sync->deviceId());
        const QByteArray older = readBytes(own);
        b.tap(1);
        b.publish();
        QFile::rename(own,
            QDir(folder.path())
                .filePath(QStringLiteral("tazora/%1.sync-conflict-20261216-101010-ABCDEFG.json")
                              .arg(b.sync->deviceId())));
        writeBytes(own, older);
        a.sync->lookNow();
        QCOMPARE(a.done(0), 1);
        QCOMPARE(a.done(1), 1);
    }

    void vanishedFolderPausesAndComesBack()
    {
        QTemporaryDir parent;
        // The synced folder is a child of a temporary parent, so it can be removed and made again
        // at the same path. lookNow on the removed folder sets folderMissing; a tap made then is
        // kept locally, and publish must not recreate the folder. Once the folder exists again, a
        // look clears the flag, and the next publish writes a file holding the count made in
        // between.
        const QString folder = QDir(parent.path()).filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        Device a(&_wall);
        a.sync->chooseFolder(folder);
        a.publish();
        QVERIFY(QDir(folder).removeRecursively());
        a.sync->lookNow();
        QVERIFY(a.sync->folderMissing());
        // Counting goes on and is kept; nothing makes the folder again.
        a.tap(0);
        a.publish();
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(a.done(0), 1);

        QVERIFY(QDir().mkpath(folder));
        a.sync->lookNow();
        QVERIFY(!a.sync->folderMissing());
        a.publish();
        const auto read
            = syncfile::read(readBytes(syncfolder::deviceFilePath(folder, a.sync->deviceId())));
        QVERIFY(read.contents);
        QCOMPARE(read.contents->state.count(a.progress->day(), a.zikr(0).id()), 1);
    }

    void failedWriteIsSaid()
    {
        // The own file is replaced by a directory with a child in it, so no write of the file can
        // land. The spy checks that changed is emitted once when the problem appears and once when
        // the next successful write clears it. processEvents then lets any queued emission arrive.
        QTemporaryDir folder;
        Device a(&_wall);
        a.sync->chooseFolder(folder.path());
        a.publish();
        SyncSettingsState settings(a.sync.get());
        QCOMPARE(settings.statusText(), QStringLiteral("تعمل المزامنة"));
        // A folder where our file goes: no write lands there (as in a
        // read-only folder, also for a user a read-only mode does not stop).
        const QString own = syncfolder::deviceFilePath(folder.path(), a.sync->deviceId());
        QVERIFY(QFile::remove(own));
        QVERIFY(QDir().mkpath(own + QStringLiteral("/in-the-way")));
        QSignalSpy changed(a.sync.get(), &SyncService::changed);
        a.tap(0);
        a.publish();
        QCOMPARE(a.sync->problem(), SyncService::Problem::FolderNotWritten);
        QCOMPARE(settings.statusText(),
            QStringLiteral("تعذّرت الكتابة في مجلد المزامنة، فلا تصل تغييراتك إلى أجهزتك الأخرى"));
        QCOMPARE(changed.count(), 1);
        // The next write that lands clears it.
        QVERIFY(QDir(own).removeRecursively());
        a.tap(0);
        a.publish();
        QCOMPARE(a.sync->problem(), SyncService::Problem::None);
        QCOMPARE(settings.statusText(), QStringLiteral("تعمل المزامنة"));
        QCOMPARE(changed.count(), 2);
        QCoreApplication::processEvents(); // the writer's own word changes nothing more
        QCOMPARE(changed.count(), 2);
    }

    void copiedDataFolderTakesANewId()
    {
        QTemporaryDir folder;
        Device a(&_wall);
        a.tap(0);
        a.sync->chooseFolder(folder.path());
        a.publish();
        a.progress->flush();
        a.prefs->flush();
        // The data folder copied to a second computer.
        Device copy(&_wall);
        // The copy's services are closed first, so that prefs.reopen and open read the copied
        // files.
        copy.closeServices();
        for (const QString &name : { QStringLiteral("preferences.json"),
                 QString::fromLatin1(SyncService::kStateFileName) }) {
            QFile::remove(QDir(copy.prefs.dir()).filePath(name));
            // Both files are copied over the copy's own, removed just before so that QFile::copy,
            // which does not overwrite, can succeed.
            QVERIFY(QFile::copy(
                QDir(a.prefs.dir()).filePath(name), QDir(copy.prefs.dir()).filePath(name)));
        }
        copy.prefs.reopen();
        copy.open();
        QCOMPARE(copy.sync->deviceId(), a.sync->deviceId());
        copy.tap(0);
        copy.publish();
        a.tap(0);
        a.sync->lookNow();
        QVERIFY(a.sync->deviceId() != copy.sync->deviceId());
        a.publish();
        copy.sync->lookNow();
        // 1 before the copy, one on each after it: nothing lost, none twice.
        QCOMPARE(a.done(0), 3);
        QCOMPARE(copy.done(0), 3);
    }

    void neverWritesAnotherDevicesFile()
    {
        QTemporaryDir folder;
        Device a(&_wall);
        Device b(&_wall);
        b.sync->chooseFolder(folder.path());
        b.tap(0);
        b.publish();
        const QString theirs = syncfolder::deviceFilePath(folder.path(), b.sync->deviceId());
        const QByteArray before = readBytes(theirs);
        a.sync->chooseFolder(folder.path());
        a.sync->confirmFolder();
        a.tap(1);
        a.publish();
        QCOMPARE(readBytes(theirs), before);
        const QStringList files
            = QDir(QDir(folder.path()).filePath(QStringLiteral("tazora"))).entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
    }

    void lostStateCountsNothingTwice_data()
    {
        QTest::addColumn<QByteArray>("stateBytes"); // empty: the file is gone
        QTest::addColumn<bool>("ownFileGone");
        QTest::addRow("missing") << QByteArray() << false;
        QTest::addRow("unreadable") << QByteArray("{\"format\":") << false;
        QTest::addRow("newer format") << QByteArray(
            R"({"format":"tazora-sync","version":9,"device":"0123456789abcdef","state":{}})")
                                      << false;
        // Only A's file knows B's count then: it comes back from there.
        QTest::addRow("missing, and B's own file too") << QByteArray() << true;
    }
    void lostStateCountsNothingTwice()
    {
        QFETCH(QByteArray, stateBytes);
        QFETCH(bool, ownFileGone);
        QTemporaryDir folder;
        Device a(&_wall);
        Device b(&_wall);
        a.sync->chooseFolder(folder.path());
        a.tap(0, 2);
        a.publish();
        b.sync->chooseFolder(folder.path());
        b.sync->confirmFolder();
        b.tap(0);
        b.publish();
        a.sync->lookNow();
        a.publish();
        QCOMPARE(b.done(0), 3);
        const QString id = b.sync->deviceId();

        // B's sync-state.json is lost while it is closed; today's 3 stay in
        // its progress, and its file in the folder holds what it knew.
        b.sync->flush();
        b.progress->flush();
        b.closeServices();
        const QString statePath
            = QDir(b.prefs.dir()).filePath(QString::fromLatin1(SyncService::kStateFileName));
        // The file exists because b.sync->flush wrote it, so the removal must succeed.
        QVERIFY(QFile::remove(statePath));
        if (!stateBytes.isEmpty())
            writeBytes(statePath, stateBytes);
        if (ownFileGone)
            QVERIFY(QFile::remove(syncfolder::deviceFilePath(folder.path(), id)));
        b.prefs.reopen();
        b.open();
        b.sync->lookNow();
        QCOMPARE(b.done(0), 3);
        b.publish();
        a.sync->lookNow();
        QCOMPARE(a.done(0), 3);
        // Counting goes on as before, on both.
        b.tap(0);
        b.publish();
        a.sync->lookNow();
        QCOMPARE(a.done(0), 4);
        // With its own file there, B knows its stamps for its own.
        if (!ownFileGone)
            QCOMPARE(b.sync->deviceId(), id);
    }

    void stoppingKeepsLocalData()
    {
        QTemporaryDir folder;
        Device a(&_wall);
        Device b(&_wall);
        a.tap(0, 2);
        a.sync->chooseFolder(folder.path());
        a.publish();
        b.sync->chooseFolder(folder.path());
        b.sync->confirmFolder();
        QCOMPARE(b.done(0), 2);
        b.sync->stop();
        QVERIFY(!b.sync->enabled());
        QCOMPARE(b.done(0), 2);
        a.tap(0);
        a.publish();
        b.reopen();
        QVERIFY(!b.sync->enabled());
        QCOMPARE(b.done(0), 2);
    }

    void mergedPastDayKeepsThisDevicesRecord()
    {
        // B recorded a day before sync was on: the evening complete, three
        // morning azkar. A synced that day: two morning azkar, no evening.
        QTemporaryDir folder;
        // Before sync, B records the past day in its history with every evening zikr at its target
        // and the first three morning azkar at theirs. The planted device holds morning azkar 0
        // and 3 at target for the same day. After confirming, B's evening stays complete and
        // morning done is 3, not the 4 that a union of both would give.
        Device b(&_wall);
        const QString day = QStringLiteral("2026-12-10");
        const QString evening = DayPeriod::kEveningType;
        const QList<Zikr> morningAzkar = b.library->sectionByType(kMorning)->azkar();
        QMap<QString, int> mine;
        const QList<Zikr> eveningAzkar = b.library->sectionByType(evening)->azkar();
        for (const Zikr &z : eveningAzkar)
            mine.insert(z.id(), z.target());
        for (int i = 0; i < 3; ++i)
            mine.insert(morningAzkar.at(i).id(), morningAzkar.at(i).target());
        b.history->record(day, mine);
        // Read before the merge, as the figure the evening section must still show after it.
        const int eveningTotal = sectionOf(b.history->day(QDate(2026, 12, 10)), evening)->total;
        plantDevice(folder.path(), QStringLiteral("aaaaaaaaaaaaaaaa"), day,
            { { morningAzkar.at(0).id(), morningAzkar.at(0).target() },
                { morningAzkar.at(3).id(), morningAzkar.at(3).target() } },
            _wall);

        b.sync->chooseFolder(folder.path());
        b.sync->confirmFolder();
        QVERIFY(b.sync->enabled());
        // The first pass checks right after confirmFolder, and the reopen at its end makes the
        // second pass check the stored history; the last reopen is not checked.
        for (const bool reopened : { false, true }) {
            const DayRecord record = b.history->day(QDate(2026, 12, 10));
            const SectionDay *keptEvening = sectionOf(record, evening);
            QVERIFY2(keptEvening, reopened ? "after a restart" : "after the merge");
            QCOMPARE(keptEvening->done, eveningTotal);
            const SectionDay *morning = sectionOf(record, kMorning);
            QVERIFY(morning);
            // The furthest either got, not the merged counts alone.
            QCOMPARE(morning->done, 3);
            b.reopen();
        }
    }

    // A past day another device adds to after it was first merged reaches
    // the history again; a look that brings nothing new for it writes nothing.
    void pastDayGrowingLaterReachesHistory()
    {
        // The first plant completes morning zikr 0 and counts a zikr with a target above 1 once,
        // so one zikr is done. The second plant uses the same wall base, so it keeps the first
        // stamps and adds the rest of the repeated zikr's counts. Done then becomes 2, and the
        // single look emits HistoryStore::changed exactly once.
        QTemporaryDir folder;
        Device b(&_wall);
        const QString day = QStringLiteral("2026-12-10");
        const QList<Zikr> morning = b.library->sectionByType(kMorning)->azkar();
        const auto repeated = std::find_if(
            morning.cbegin(), morning.cend(), [](const Zikr &z) { return z.target() > 1; });
        QVERIFY(repeated != morning.cend());
        const QString other = QStringLiteral("aaaaaaaaaaaaaaaa");
        // The same azkar both times: only a count grows.
        plantDevice(folder.path(), other, day,
            { { morning.at(0).id(), morning.at(0).target() }, { repeated->id(), 1 } }, _wall);
        b.sync->chooseFolder(folder.path());
        b.sync->confirmFolder();
        QVERIFY(b.sync->enabled());
        const SectionDay *first = sectionOf(b.history->day(QDate(2026, 12, 10)), kMorning);
        QVERIFY(first);
        QCOMPARE(first->done, 1);

        plantDevice(folder.path(), other, day,
            { { morning.at(0).id(), morning.at(0).target() },
                { repeated->id(), repeated->target() } },
            _wall);
        QSignalSpy historyChanged(b.history.get(), &HistoryStore::changed);
        b.sync->lookNow();
        const SectionDay *grown = sectionOf(b.history->day(QDate(2026, 12, 10)), kMorning);
        QVERIFY(grown);
        QCOMPARE(grown->done, 2);
        QCOMPARE(historyChanged.size(), 1);
    }

    // Looks held (the root holds them until the window's first frame)
    // read nothing from the folder, the one at start included; released,
    // the look that waited comes.
    void heldLooksWaitForRelease()
    {
        // A joins and publishes, and a file from another device with 4 counts of zikr 0 on
        // ProgressStore's fixed day is planted. A is then restarted by hand with holdLooks called
        // straight after open, before the event loop runs. After 300 ms of event processing
        // nothing has been read; QTRY_COMPARE then keeps the event loop running until the released
        // look brings the 4 in.
        QTemporaryDir folder;
        Device a(&_wall);
        a.sync->chooseFolder(folder.path());
        QVERIFY(a.sync->enabled());
        a.publish();
        plantDevice(folder.path(), QStringLiteral("bbbbbbbbbbbbbbbb"), QStringLiteral("2026-12-16"),
            { { a.zikr(0).id(), 4 } }, _wall);
        a.sync->flush();
        a.progress->flush();
        a.closeServices();
        a.prefs.reopen();
        a.open();
        a.sync->holdLooks();
        QTest::qWait(300);
        QCOMPARE(a.done(0), 0);
        a.sync->releaseLooks();
        QTRY_COMPARE(a.done(0), 4);
    }

    void cancelledFolderMergesNothing()
    {
        QTemporaryDir folder;
        Device a(&_wall);
        Device b(&_wall);
        a.newSection(QStringLiteral("من أ"));
        a.sync->chooseFolder(folder.path());
        a.publish();
        const auto sectionsBefore = b.library->sections().size();
        b.sync->chooseFolder(folder.path());
        QCOMPARE(b.sync->pendingSummary().value(QStringLiteral("sections")).toInt(), 1);
        b.sync->cancelFolder();
        QVERIFY(!b.sync->enabled());
        QCOMPARE(b.library->sections().size(), sectionsBefore);
    }
};

// A main without a GUI; the .moc include serves the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestSyncService)
#include "tst_sync_service.moc"
