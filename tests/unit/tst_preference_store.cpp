#include "storage/preference_store.h"
#include "storage_faults.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using testsupport::LogCapture;
using testsupport::StorageFault;
using testsupport::TempStore;

namespace {

Json readJson(const QString &dir)
{
    QFile f(QDir(dir).filePath(QStringLiteral("preferences.json")));
    if (!f.open(QIODevice::ReadOnly))
        return Json();
    auto parsed = json::parse(f.readAll().toStdString());
    return parsed ? *parsed : Json();
}

} // namespace

class TestPreferenceStore : public QObject
{
    Q_OBJECT

private slots:
    void typedValuesSurviveReopen()
    {
        TempStore store;
        store->setString(QStringLiteral("s"), QStringLiteral("أذكار \"x\"\n"));
        store->setStringList(QStringLiteral("l"), { QStringLiteral("a"), QStringLiteral("ب") });
        store->setBool(QStringLiteral("b"), false);
        store->setInt(QStringLiteral("i"), -3);
        store->setDouble(QStringLiteral("d"), 24.0);
        store->setStringList(QStringLiteral("empty"), {});
        store.reopen();

        QCOMPARE(store->getString(QStringLiteral("s")), QStringLiteral("أذكار \"x\"\n"));
        QCOMPARE(store->getStringList(QStringLiteral("l")),
            QStringList({ QStringLiteral("a"), QStringLiteral("ب") }));
        QCOMPARE(store->getBool(QStringLiteral("b")), false);
        QCOMPARE(store->getInt(QStringLiteral("i")), -3);
        // A whole double stays a double on disk, so it does not come back as an int.
        QCOMPARE(store->getDouble(QStringLiteral("d")), 24.0);
        QVERIFY(!store->getInt(QStringLiteral("d")));
        QCOMPARE(store->getStringList(QStringLiteral("empty")), QStringList());
        QVERIFY(store.fileBytes().contains("\"ب\""));
    }

    void wrongTypeReadsAsAbsent_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("asType");
        QTest::addRow("int as string") << QByteArray(R"({"k": 3})") << "k"
                                       << "string";
        QTest::addRow("string as int") << QByteArray(R"({"k": "3"})") << "k"
                                       << "int";
        QTest::addRow("fraction as int") << QByteArray(R"({"k": 3.5})") << "k"
                                         << "int";
        QTest::addRow("bool as int") << QByteArray(R"({"k": true})") << "k"
                                     << "int";
        QTest::addRow("mixed list as list") << QByteArray(R"({"k": ["a", 1]})") << "k"
                                            << "list";
        QTest::addRow("string as list") << QByteArray(R"({"k": "a"})") << "k"
                                        << "list";
        QTest::addRow("null as string") << QByteArray(R"({"k": null})") << "k"
                                        << "string";
        QTest::addRow("string as double") << QByteArray(R"({"k": "2.5"})") << "k"
                                          << "double";
        QTest::addRow("object as bool") << QByteArray(R"({"k": {"a": 1}})") << "k"
                                        << "bool";
    }
    void wrongTypeReadsAsAbsent()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, asType);
        TempStore store;
        store.openWith(file);
        QVERIFY(store->contains(key));
        if (asType == u"string")
            QVERIFY(!store->getString(key));
        else if (asType == u"int")
            QVERIFY(!store->getInt(key));
        else if (asType == u"list")
            QVERIFY(!store->getStringList(key));
        else if (asType == u"double")
            QVERIFY(!store->getDouble(key));
        else
            QVERIFY(!store->getBool(key));
    }

    void integerReadsAsDouble()
    {
        TempStore store;
        store.openWith(R"({"fontSize": 30})");
        QCOMPARE(store->getDouble(QStringLiteral("fontSize")), 30.0);
    }

    // Values the app never writes itself are kept through later writes.
    void unknownShapesAreKeptOnWrite()
    {
        TempStore store;
        store.openWith(R"({"odd": {"x": [1, 2.5, null]}, "n": null})");
        store->setBool(QStringLiteral("b"), true);
        const Json j = store.fileJson();
        QCOMPARE(j["odd"].dump(), std::string(R"({"x":[1,2.5,null]})"));
        QVERIFY(j["n"].is_null());
        QVERIFY(j["b"] == Json(true));
    }

    void corruptFileIsMovedAsideNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("truncated") << QByteArray(R"({"favorites": ["a")");
        QTest::addRow("not an object") << QByteArray(R"(["a", "b"])");
        QTest::addRow("empty file") << QByteArray();
        QTest::addRow("binary") << QByteArray("\xff\xfe\x00garbage", 10);
        QTest::addRow("deep nesting") << QByteArray(100000, '[');
    }
    void corruptFileIsMovedAsideNeverOverwritten()
    {
        QFETCH(QByteArray, bytes);
        LogCapture log;
        TempStore store;
        store.openWith(bytes);
        QVERIFY(store->keys().isEmpty());
        QVERIFY(log.contains(QStringLiteral("تعذّر قراءة")));

        const QStringList aside
            = QDir(store.dir())
                  .entryList({ QStringLiteral("preferences.json.corrupt-*") }, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(store->unreadable());
        QCOMPARE(store->unreadableCopy(), QDir(store.dir()).filePath(aside.first()));
        QFile kept(QDir(store.dir()).filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);

        // The store works on from empty and writes a fresh file.
        store->setBool(QStringLiteral("haptics"), false);
        QVERIFY(store.fileJson()["haptics"] == Json(false));
        QCOMPARE(kept.size(), qint64(bytes.size()));
    }

    void burstOfWritesIsCoalesced()
    {
        TempStore store;
        for (int i = 0; i < 500; ++i)
            store->setInt(QStringLiteral("n"), i);
        store->flush();
        QVERIFY(store.fileJson()["n"] == Json(499));
        // The writer can't keep up with 500 calls in a row, so it skips the
        // stale snapshots instead of writing each one.
        QVERIFY2(store->fileWrites() < 500, qPrintable(QString::number(store->fileWrites())));
        QVERIFY(store->fileWrites() >= 1);
    }

    void removeReachesTheDisk()
    {
        TempStore store;
        store->setString(QStringLiteral("a"), QStringLiteral("x"));
        store->setString(QStringLiteral("b"), QStringLiteral("y"));
        store->remove(QStringLiteral("a"));
        store.reopen();
        QVERIFY(!store->contains(QStringLiteral("a")));
        QCOMPARE(store->getString(QStringLiteral("b")), QStringLiteral("y"));
    }

    void noTempFilesLeftBehind()
    {
        TempStore store;
        for (int i = 0; i < 20; ++i)
            store->setInt(QStringLiteral("n"), i);
        store->flush();
        QCOMPARE(QDir(store.dir()).entryList(QDir::Files | QDir::Hidden),
            QStringList({ QStringLiteral("preferences.json") }));
    }

    void createsMissingDirectory()
    {
        QTemporaryDir root;
        const QString nested = root.filePath(QStringLiteral("a/b/c"));
        {
            PreferenceStore store(nested);
            store.setBool(QStringLiteral("x"), true);
        }
        QVERIFY(QFile::exists(nested + QStringLiteral("/preferences.json")));
    }

    // A folder that stops taking writes: the store keeps everything in
    // memory, says so, keeps the last good file whole, tries again by
    // itself, and lands the newest values once the cause is gone.
    void failedWritesAreKeptAndLandLater_data() { StorageFault::addRows(); }
    void failedWritesAreKeptAndLandLater()
    {
        QFETCH(QString, fault);
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("data"));
        StorageFault cause(fault);
        const QString skip = cause.prepare(dir);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));

        PreferenceStore store(dir);
        store.setRetryDelays(10ms, 40ms);
        store.setInt(QStringLiteral("n"), 1);
        QVERIFY(store.flush());
        QVERIFY(!store.saveFailing());

        QSignalSpy told(&store, &PreferenceStore::writeStateChanged);
        QVERIFY2(cause.breakIt(), "could not make the fault");
        const QStringList favourites { QStringLiteral("أذكار الصباح#0"), QStringLiteral("x#1") };
        for (int i = 2; i <= 5; ++i)
            store.setInt(QStringLiteral("n"), i);
        store.setStringList(QStringLiteral("favorites"), favourites);

        QVERIFY(!store.flush());
        QVERIFY(store.saveFailing());
        QVERIFY(!store.saveError().isEmpty());
        QVERIFY(store.hasUnsavedChanges());
        QTRY_VERIFY(told.count() >= 1);
        // Memory holds the newest values; the disk still holds the last
        // good file, whole.
        QCOMPARE(store.getInt(QStringLiteral("n")), 5);
        QCOMPARE(store.getStringList(QStringLiteral("favorites")), favourites);
        if (cause.keepsFile())
            QVERIFY(readJson(dir)["n"] == Json(1));

        // It tries again by itself, and fails while the cause stays.
        const int failures = store.failedWrites();
        QTRY_VERIFY(store.failedWrites() >= failures + 2);
        QVERIFY(store.saveFailing());
        QCOMPARE(store.getInt(QStringLiteral("n")), 5);

        cause.mend();
        // The next try lands without a flush or a restart.
        QTRY_VERIFY(!store.saveFailing());
        QVERIFY(!store.hasUnsavedChanges());
        QVERIFY(store.saveError().isEmpty());
        const Json onDisk = readJson(dir);
        QVERIFY(onDisk["n"] == Json(5));
        QVERIFY(onDisk["favorites"] == Json({ "أذكار الصباح#0", "x#1" }));
        QTRY_VERIFY(told.count() >= 2);
        QCOMPARE(QDir(dir).entryList({ QStringLiteral("*.corrupt-*") }, QDir::AllEntries),
            QStringList());
    }

    // While a write waits for its next try, new writes only replace what
    // waits: a broken disk is not tried on every tap.
    void failingStoreDoesNotTryOnEveryWrite()
    {
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("data"));
        StorageFault cause(QStringLiteral("file replaced by a folder"));
        QVERIFY(cause.prepare(dir).isEmpty());
        PreferenceStore store(dir);
        store.setInt(QStringLiteral("n"), 0);
        QVERIFY(store.flush());
        QVERIFY(cause.breakIt());
        store.setRetryDelays(1h, 1h);
        store.setInt(QStringLiteral("n"), 1);
        QVERIFY(!store.flush());
        const int failures = store.failedWrites();
        for (int i = 2; i < 200; ++i)
            store.setInt(QStringLiteral("n"), i);
        store.retryNow();
        QTRY_VERIFY(store.failedWrites() > failures);
        QCOMPARE(store.failedWrites(), failures + 1);

        cause.mend();
        store.retryNow();
        QTRY_VERIFY(!store.saveFailing());
        QVERIFY(readJson(dir)["n"] == Json(199));
    }

    // An unreadable file that cannot be moved aside is never written over:
    // the store runs on in memory and says it will not save.
    void unreadableFileThatCannotMoveIsLeftAlone()
    {
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("data"));
        StorageFault cause(QStringLiteral("read-only folder"));
        const QString skip = cause.prepare(dir);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        const QByteArray bad(R"({"favorites": [)");
        {
            QFile f(QDir(dir).filePath(QStringLiteral("preferences.json")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bad);
        }
        QVERIFY(cause.breakIt());
        PreferenceStore store(dir);
        QVERIFY(store.unreadable());
        QVERIFY(!store.writable());
        QVERIFY(store.unreadableCopy().isEmpty());
        store.setBool(QStringLiteral("haptics"), false);
        QCOMPARE(store.getBool(QStringLiteral("haptics")), false);
        QVERIFY(store.hasUnsavedChanges());
        QVERIFY(!store.flush());
        cause.mend();
        store.setBool(QStringLiteral("haptics"), true);
        QVERIFY(!store.flush());
        QFile f(QDir(dir).filePath(QStringLiteral("preferences.json")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bad);
    }

    // A store that may not write has a writer that never writes, however
    // late it starts and whatever wakes it. The order a loaded machine can
    // give is forced here: the writer starts only after the first change,
    // the folder takes writes again by then, and the writer is then woken
    // with nothing it may write.
    void storeThatMayNotWriteNeverWrites_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readOnly");
        const QByteArray bad(R"({"favorites": [)");
        QTest::addRow("unreadable, permission denied") << "permission denied" << bad << false;
        QTest::addRow("unreadable, read-only folder") << "read-only folder" << bad << false;
        QTest::addRow("read-only store, good file")
            << QString() << QByteArray(R"({"n": 4})") << true;
        QTest::addRow("read-only store, bad file") << QString() << bad << true;
    }
    void storeThatMayNotWriteNeverWrites()
    {
        QFETCH(QString, fault);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readOnly);
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("data"));
        std::optional<StorageFault> cause;
        if (!fault.isEmpty()) {
            cause.emplace(fault);
            const QString skip = cause->prepare(dir);
            if (!skip.isEmpty())
                QSKIP(qPrintable(skip));
        }
        QVERIFY(QDir().mkpath(dir));
        const QString file = QDir(dir).filePath(QStringLiteral("preferences.json"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        if (cause)
            QVERIFY(cause->breakIt());
        {
            PreferenceStore store(dir,
                readOnly ? PreferenceStore::Mode::ReadOnly : PreferenceStore::Mode::ReadWrite,
                PreferenceStore::WriterStart::Later);
            QVERIFY(!store.writable());
            if (cause)
                cause->mend();
            store.setBool(QStringLiteral("haptics"), false);
            store.remove(QStringLiteral("n"));
            store.startWriter();
            // The first wake-up returns once the writer has looked at what it
            // found on starting; the second is one with nothing new at all.
            store.wakeWriter();
            store.wakeWriter();
            QCOMPARE(store.fileWrites(), 0);
            QCOMPARE(store.failedWrites(), 0);
            QVERIFY(store.hasUnsavedChanges());
            QVERIFY(!store.flush());
            QCOMPARE(store.getBool(QStringLiteral("haptics")), false);
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden),
            QStringList({ QStringLiteral("preferences.json") }));
    }

    // A flush after a failed try tries again, so a disk mended before a quit
    // takes the last values even though that write already failed once.
    void flushAfterAFailedTryTriesAgain_data() { StorageFault::addRows(); }
    void flushAfterAFailedTryTriesAgain()
    {
        QFETCH(QString, fault);
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("data"));
        StorageFault cause(fault);
        const QString skip = cause.prepare(dir);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        PreferenceStore store(dir);
        // No try of its own comes between: only flush tries.
        store.setRetryDelays(1h, 1h);
        store.setInt(QStringLiteral("n"), 1);
        QVERIFY(store.flush());
        QVERIFY(cause.breakIt());
        store.setInt(QStringLiteral("n"), 2);
        QVERIFY(!store.flush());
        const int failures = store.failedWrites();
        QVERIFY(!store.flush());
        QCOMPARE(store.failedWrites(), failures + 1);
        cause.mend();
        QVERIFY(store.flush());
        QVERIFY(!store.saveFailing());
        QVERIFY(readJson(dir)["n"] == Json(2));
    }

    // A read-only store (the PDF export beside a running app) reads, and
    // neither writes nor moves a bad file aside.
    void readOnlyStoreNeverTouchesTheFolder_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("good file") << QByteArray(R"({"n": 4})");
        QTest::addRow("bad file") << QByteArray(R"({"n": )");
    }
    void readOnlyStoreNeverTouchesTheFolder()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("preferences.json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        {
            PreferenceStore store(dir.path(), PreferenceStore::Mode::ReadOnly);
            QCOMPARE(store.getInt(QStringLiteral("n")).has_value(), bytes.contains("4"));
            store.setInt(QStringLiteral("n"), 9);
            QVERIFY(!store.flush());
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({ QStringLiteral("preferences.json") }));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }
};

QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "tst_preference_store.moc"
