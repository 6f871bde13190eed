#include "storage/preference_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

using testsupport::LogCapture;
using testsupport::TempStore;

class TestPreferenceStore : public QObject
{
    Q_OBJECT

private slots:
    void typedValuesSurviveReopen()
    {
        TempStore store;
        store->setString(QStringLiteral("s"), QStringLiteral("أذكار \"x\"\n"));
        store->setStringList(QStringLiteral("l"), {QStringLiteral("a"), QStringLiteral("ب")});
        store->setBool(QStringLiteral("b"), false);
        store->setInt(QStringLiteral("i"), -3);
        store->setDouble(QStringLiteral("d"), 24.0);
        store->setStringList(QStringLiteral("empty"), {});
        store.reopen();

        QCOMPARE(store->getString(QStringLiteral("s")), QStringLiteral("أذكار \"x\"\n"));
        QCOMPARE(store->getStringList(QStringLiteral("l")),
                 QStringList({QStringLiteral("a"), QStringLiteral("ب")}));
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
        QTest::addRow("int as string") << QByteArray(R"({"k": 3})") << "k" << "string";
        QTest::addRow("string as int") << QByteArray(R"({"k": "3"})") << "k" << "int";
        QTest::addRow("fraction as int") << QByteArray(R"({"k": 3.5})") << "k" << "int";
        QTest::addRow("bool as int") << QByteArray(R"({"k": true})") << "k" << "int";
        QTest::addRow("mixed list as list") << QByteArray(R"({"k": ["a", 1]})") << "k" << "list";
        QTest::addRow("string as list") << QByteArray(R"({"k": "a"})") << "k" << "list";
        QTest::addRow("null as string") << QByteArray(R"({"k": null})") << "k" << "string";
        QTest::addRow("string as double") << QByteArray(R"({"k": "2.5"})") << "k" << "double";
        QTest::addRow("object as bool") << QByteArray(R"({"k": {"a": 1}})") << "k" << "bool";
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

        const QStringList aside = QDir(store.dir()).entryList(
                {QStringLiteral("preferences.json.corrupt-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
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
                 QStringList({QStringLiteral("preferences.json")}));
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
};

QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "tst_preference_store.moc"
