/*
 * Tests the sync file format and the folder scan that reads device files. syncfile::write turns a
 * device id and a SyncState into compact JSON. syncfile::read gives back either contents or a
 * ReadError with a detail text; a round trip and a table of damaged inputs pin both down.
 * syncfolder::scan reads each device file in the sync subfolder and, given stamps from an earlier
 * scan or from SyncFileWriter's landed writes, marks unchanged files and leaves them unread. The
 * last cases cover the writer's handling of several paths and which file names count as device
 * files or conflict copies.
 */
#include "models/json.h"
#include "storage/sync_file.h"
#include "storage/sync_folder.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

// Lets ReadError serve as a QTest data column.
Q_DECLARE_METATYPE(syncfile::ReadError)

namespace {

// Two ids of the sixteen-character lowercase shape that reading and file-name matching accept; the
// rows below refuse upper-case, shorter and path-like ids.
const QString kA = QStringLiteral("aaaaaaaaaaaaaaaa");
const QString kB = QStringLiteral("bbbbbbbbbbbbbbbb");

// Builds a file text by hand from a state body and a header, so that one field at a time can be
// made wrong; the default header is a valid version-1 header for kA.
QByteArray file(const QByteArray &state,
    const QByteArray &head = R"("format":"tazora-sync","version":1,"device":"aaaaaaaaaaaaaaaa")")
{
    return "{" + head + R"(,"state":)" + state + "}";
}

// A device's file holding `n` counts, replaced whole as sync services and
// our writer do (a new file renamed over the old).
void putDeviceFile(const QString &folder, const QString &device, int n)
{
    SyncState state;
    for (int i = 0; i < n; ++i)
        state.count(QStringLiteral("2026-12-16"), QStringLiteral("z"), { 10 + i, 0, device });
    // mkpath also succeeds when the subfolder already exists, so repeated calls are harmless.
    QDir().mkpath(QDir(folder).filePath(QLatin1String(syncfolder::kSubfolder)));
    // QSaveFile writes a temporary file and renames it over the target on commit, so a scan sees a
    // replaced file, never a half-written one.
    QSaveFile f(syncfolder::deviceFilePath(folder, device));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(syncfile::write({ device, state }));
    QVERIFY(f.commit());
}

// Turns a scan into the file-name-to-stamp map that a later scan takes to recognise unchanged
// files.
QMap<QString, syncfolder::FileStamp> stampsOf(const syncfolder::Scan &scan)
{
    QMap<QString, syncfolder::FileStamp> stamps;
    for (const syncfolder::FileRead &f : scan.files)
        stamps.insert(f.fileName, f.stamp);
    return stamps;
}

} // namespace

class TestSyncFile : public QObject
{
    Q_OBJECT

private slots:
    // Fills every kind of entry a SyncState holds and checks that write followed by read gives
    // back an equal state, byte-exact JSON included.
    void everyPartSurvivesTheFile()
    {
        SyncState s;
        const QString today = QStringLiteral("2026-12-16");
        s.setDeviceName(kA, QStringLiteral("حاسوب المكتب"), { 5, 0, kA });
        s.count(today, QStringLiteral("morning#1"), { 10, 0, kA });
        // Same wall time, larger second number: a count distinct from the one before.
        s.count(today, QStringLiteral("morning#1"), { 10, 1, kA });
        s.count(today, QStringLiteral("morning#1"), { 12, 0, kB });
        // kB's reset at wall 11 falls after the two counts at 10 and before kB's count at 12, so
        // only one count remains: the total checked below is 1.
        s.resetZikr(today, QStringLiteral("morning#1"), { 11, 0, kB });
        s.resetDay(QStringLiteral("2026-12-15"), { 3, 0, kB });
        s.count(QStringLiteral("2026-12-14"), QStringLiteral("z"), { 2, 0, kA });
        // A closed day must still report its count after the round trip, as the last check shows.
        s.closeDay(QStringLiteral("2026-12-14"), kA);
        s.setSection(
            QStringLiteral("custom_1"), QStringLiteral("{\"title\":\"قسمي\"}"), { 20, 0, kA });
        // A section with no text at all, as opposed to empty text, must survive too.
        s.setSection(QStringLiteral("custom_2"), std::nullopt, { 21, 0, kB });
        // Every kind of character a text may need escaped or carried as is.
        s.setSection(QStringLiteral("custom_\"3\\"),
            QStringLiteral("{\"title\":\"سُبْحَانَ \\\"اللهِ\\\"\\n\\t\"}\n\t\x01\x1f\x7f ")
                + QChar(0xd83d) + QChar(0xde00),
            { 26, 0, kA });
        s.count(today, QStringLiteral("ذكر#١"), { 27, 0, kA });
        s.setOrder({ QStringLiteral("custom_1"), QStringLiteral("morning") }, { 22, 0, kA });
        s.setFavorite(QStringLiteral("morning#1"), true, { 23, 0, kA });
        s.setFavorite(QStringLiteral("morning#0"), false, { 24, 0, kB });
        s.setFavoriteOrder({ QStringLiteral("morning#1") }, { 25, 0, kA });

        const QByteArray text = syncfile::write({ kA, s });
        // The text is what a JSON printer makes of it: valid, compact, the
        // fields of each object in name order.
        QString error;
        const auto tree = json::parse(text.toStdString(), &error);
        QVERIFY2(tree, qPrintable(error));
        QCOMPARE(QByteArray::fromStdString(json::dump(*tree)), text);
        const auto result = syncfile::read(text);
        QVERIFY2(result.contents, qPrintable(result.detail));
        QCOMPARE(result.error, syncfile::ReadError::None);
        QCOMPARE(result.contents->device, kA);
        // Whole-state equality covers the entries that no accessor checks below.
        QVERIFY(result.contents->state == s);
        QCOMPARE(result.contents->state.count(today, QStringLiteral("morning#1")), 1);
        QCOMPARE(
            result.contents->state.count(QStringLiteral("2026-12-14"), QStringLiteral("z")), 1);
    }

    // Only a higher version and the size cap have errors of their own; every other kind of damage
    // is NotParsed.
    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<syncfile::ReadError>("error");
        using E = syncfile::ReadError;
        QTest::addRow("not JSON") << QByteArray("{\"format\":") << E::NotParsed;
        QTest::addRow("empty") << QByteArray() << E::NotParsed;
        QTest::addRow("a list") << QByteArray("[]") << E::NotParsed;
        QTest::addRow("another format")
            << file("{}", R"("format":"other","version":1,"device":"aaaaaaaaaaaaaaaa")")
            << E::NotParsed;
        // The version is judged before the body: the unknown field inside would otherwise be
        // NotParsed, as the unknown-field row shows.
        QTest::addRow("newer version") << file("{\"whatever\":[]}",
            R"("format":"tazora-sync","version":2,"device":"aaaaaaaaaaaaaaaa")")
                                       << E::NewerFormat;
        // A version too large for ordinary integer types still counts as newer, not as damage.
        QTest::addRow("huge version") << file("{}",
            R"("format":"tazora-sync","version":18446744073709551615,"device":"aaaaaaaaaaaaaaaa")")
                                      << E::NewerFormat;
        // Versions start at 1, so zero is damage rather than an older format.
        QTest::addRow("version zero")
            << file("{}", R"("format":"tazora-sync","version":0,"device":"aaaaaaaaaaaaaaaa")")
            << E::NotParsed;
        QTest::addRow("no version")
            << file("{}", R"("format":"tazora-sync","device":"aaaaaaaaaaaaaaaa")") << E::NotParsed;
        QTest::addRow("bad device id")
            << file("{}", R"("format":"tazora-sync","version":1,"device":"../../x")")
            << E::NotParsed;
        QTest::addRow("unknown field") << file(R"({"extra":1})") << E::NotParsed;
        // Stamps are three-part arrays: a wall time, a second number and a device id.
        QTest::addRow("stamp of two parts")
            << file(R"({"sections":{"t":[[1,0],"x"]}})") << E::NotParsed;
        QTest::addRow("negative wall")
            << file(R"({"sections":{"t":[[-1,0,"aaaaaaaaaaaaaaaa"],"x"]}})") << E::NotParsed;
        QTest::addRow("stamp of a bad device")
            << file(R"({"order":[[1,0,"A"],[]]})") << E::NotParsed;
        QTest::addRow("not a day") << file(R"({"days":{"2026-13-40":{}}})") << E::NotParsed;
        // The third part here is a number where a device id belongs.
        QTest::addRow("odd stamp parts")
            << file(R"({"days":{"2026-12-16":{"counts":{"aaaaaaaaaaaaaaaa":{"z":[1,0,2]}}}}})")
            << E::NotParsed;
        // Totals must be whole numbers of zero or more.
        QTest::addRow("negative total")
            << file(R"({"days":{"2026-12-16":{"counts":{"aaaaaaaaaaaaaaaa":{"z":-3}}}}})")
            << E::NotParsed;
        QTest::addRow("fraction total")
            << file(R"({"days":{"2026-12-16":{"counts":{"aaaaaaaaaaaaaaaa":{"z":2.5}}}}})")
            << E::NotParsed;
        QTest::addRow("favourite as text")
            << file(R"({"favorites":{"z":[[1,0,"aaaaaaaaaaaaaaaa"],"yes"]}})") << E::NotParsed;
        QTest::addRow("empty zikr id")
            << file(R"({"days":{"2026-12-16":{"resets":{"":[1,0,"aaaaaaaaaaaaaaaa"]}}}})")
            << E::NotParsed;
        // file("{}") is already a complete document, so padding it with kMaxBytes spaces exceeds
        // the cap by the document's own length. The spaces keep it valid JSON, so only its size
        // can refuse it.
        QByteArray huge = file("{}");
        huge.append(QByteArray(syncfile::kMaxBytes, ' '));
        QTest::addRow("over the size cap") << huge << E::TooLarge;
    }
    void unreadableFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(syncfile::ReadError, error);
        const auto result = syncfile::read(bytes);
        QVERIFY(!result.contents);
        QCOMPARE(result.error, error);
        // Every refusal carries a detail text.
        QVERIFY(!result.detail.isEmpty());
    }

    // A second scan given the first scan's stamps rereads only the file that was replaced.
    void onlyChangedFilesAreReadAgain()
    {
        QTemporaryDir folder;
        putDeviceFile(folder.path(), kA, 1);
        putDeviceFile(folder.path(), kB, 1);
        const syncfolder::Scan first = syncfolder::scan(folder.path());
        QCOMPARE(first.files.size(), 2);
        for (const syncfolder::FileRead &f : first.files)
            QVERIFY(f.result.contents && !f.unchanged);

        putDeviceFile(folder.path(), kB, 2);
        const syncfolder::Scan second = syncfolder::scan(folder.path(), {}, stampsOf(first));
        QCOMPARE(second.files.size(), 2);
        // Here the scan lists kA's file before kB's.
        const syncfolder::FileRead &a = second.files.at(0);
        const syncfolder::FileRead &b = second.files.at(1);
        QCOMPARE(a.device, kA);
        QVERIFY(a.unchanged);
        // An unchanged file is not read at all: it has no contents, not even the old ones.
        QVERIFY(!a.result.contents);
        QVERIFY(!b.unchanged);
        QVERIFY(b.result.contents);
        QCOMPARE(
            b.result.contents->state.count(QStringLiteral("2026-12-16"), QStringLiteral("z")), 2);
    }

    // The writer's record of its own landed file lets a scan skip what it just wrote, while a
    // later replacement under the same name is still read.
    void ownWriteIsNotReadBack()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QLatin1String(syncfolder::kSubfolder)));
        const QString path = syncfolder::deviceFilePath(folder.path(), kA);
        SyncFileWriter writer;
        SyncState state;
        state.count(QStringLiteral("2026-12-16"), QStringLiteral("z"), { 10, 0, kA });
        writer.write(path, { kA, state });
        QVERIFY(writer.flush());
        // After flush, landed maps each written path to the stamp of the file as it landed.
        const QMap<QString, syncfolder::FileStamp> landed = writer.landed();
        QVERIFY(landed.contains(path));
        const syncfolder::Scan scan = syncfolder::scan(
            folder.path(), {}, { { QFileInfo(path).fileName(), landed.value(path) } });
        QCOMPARE(scan.files.size(), 1);
        QVERIFY(scan.files.constFirst().unchanged);
        // Replaced by someone else (a second computer under our id): read.
        putDeviceFile(folder.path(), kA, 3);
        const syncfolder::Scan after = syncfolder::scan(
            folder.path(), {}, { { QFileInfo(path).fileName(), landed.value(path) } });
        QVERIFY(!after.files.constFirst().unchanged);
        QVERIFY(after.files.constFirst().result.contents);
    }

    // One state handed over for two paths, then a newer one for the second
    // path alone: whenever the writer runs, each path ends with its own.
    void severalPathsEachGetTheirLatest()
    {
        QTemporaryDir folder;
        const QString a = folder.filePath(QStringLiteral("a.json"));
        const QString b = folder.filePath(QStringLiteral("b.json"));
        SyncState first;
        first.count(QStringLiteral("2026-12-16"), QStringLiteral("z"), { 10, 0, kA });
        SyncState second = first;
        second.count(QStringLiteral("2026-12-16"), QStringLiteral("z"), { 11, 0, kA });
        // Repeated with a fresh writer each round, since the order in which its writes run may
        // differ between runs.
        for (int round = 0; round < 20; ++round) {
            SyncFileWriter writer;
            writer.write(QStringList { a, b }, { kA, first });
            // This later state for b alone must win over the earlier one queued for both paths,
            // while a keeps the first.
            writer.write(b, { kA, second });
            QVERIFY(writer.flush());
            // Returns -1 for a missing or unreadable file, so either failure shows as a mismatch.
            auto countIn = [](const QString &path) {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    return -1;
                const syncfile::ReadResult read = syncfile::read(file.readAll());
                return read.contents
                    ? read.contents->state.count(QStringLiteral("2026-12-16"), QStringLiteral("z"))
                    : -1;
            };
            // a holds first's single count; b holds second's two.
            QCOMPARE(countIn(a), 1);
            QCOMPARE(countIn(b), 2);
        }
    }

    // Each row gives a file name, the device it belongs to (empty when it isn't a device file) and
    // whether it is a conflict copy.
    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("conflict");
        QTest::addRow("device file") << "0123456789abcdef.json"
                                     << "0123456789abcdef" << false;
        // Conflict copies keep the id at the start and .json at the end with extra text between,
        // and they still belong to the device.
        QTest::addRow("syncthing conflict")
            << "0123456789abcdef.sync-conflict-20261216-101010-ABCDEFG.json"
            << "0123456789abcdef" << true;
        QTest::addRow("nextcloud conflict")
            << "0123456789abcdef (conflicted copy 2026-12-16 101010).json"
            << "0123456789abcdef" << true;
        QTest::addRow("dropbox conflict")
            << "0123456789abcdef (Laptop's conflicted copy 2026-12-16).json"
            << "0123456789abcdef" << true;
        // Temporary names are not device files, whether they carry a suffix after .json or a
        // prefix before the id.
        QTest::addRow("temporary file") << "0123456789abcdef.json.tmp"
                                        << "" << false;
        QTest::addRow("syncthing's temporary") << ".syncthing.0123456789abcdef.json.tmp"
                                               << "" << false;
        QTest::addRow("syncthing's temporary on windows") << "~syncthing~0123456789abcdef.json.tmp"
                                                          << "" << false;
        QTest::addRow("syncthing's folder marker") << ".stfolder"
                                                   << "" << false;
        QTest::addRow("another writer's temporary") << "0123456789abcdef.json.Ab12Cd"
                                                    << "" << false;
        // Ids must be exactly sixteen lowercase characters.
        QTest::addRow("upper case id") << "0123456789ABCDEF.json"
                                       << "" << false;
        QTest::addRow("short id") << "0123.json"
                                  << "" << false;
        QTest::addRow("other file") << "notes.txt"
                                    << "" << false;
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, device);
        QFETCH(bool, conflict);
        // value_or(QString()) lets an empty expected device stand for no match.
        QCOMPARE(syncfile::deviceOfFileName(name).value_or(QString()), device);
        // Conflict status is only checked for names that belong to a device.
        if (!device.isEmpty())
            QCOMPARE(syncfile::isConflictCopy(name), conflict);
    }
};

// No GUI is needed, so a core application is enough.
QTEST_GUILESS_MAIN(TestSyncFile)
#include "tst_sync_file.moc"
