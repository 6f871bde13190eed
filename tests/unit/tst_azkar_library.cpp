#include "models/json.h"
#include "services/azkar_library.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

using testsupport::LogCapture;
using testsupport::TempStore;

namespace {

const QString kMorning = QStringLiteral("أذكار الصباح");
const QString kEvening = QStringLiteral("المساء");

// A small stand-in for the built-in table: two immutable sections without ids.
Json builtIns()
{
    return *json::parse(std::string(R"([
      {"title":"أذكار الصباح","icon":983726,"iconType":"icon","type":"أذكار الصباح","enabled":true,"isImmutable":true,
       "azkar":[{"text":"صباح أ\n","count":1,"info":"\n"},{"text":"صباح ب\n","count":3,"info":"\n"}]},
      {"title":"أذكار المساء","icon":983048,"iconType":"icon","type":"المساء","enabled":true,"isImmutable":true,
       "azkar":[{"text":"مساء أ\n","count":1,"info":"\n"},{"text":"  مشترك  \n","count":1,"info":"\n"}]}
    ])"));
}

QString userSection(
    const QString &type, const QStringList &texts, bool immutable = false, bool withIds = true)
{
    Json azkar = Json::array();
    for (int i = 0; i < texts.size(); ++i) {
        Json z = Json::object();
        if (withIds)
            z["id"] = (type + u'#' + QString::number(i)).toStdString();
        z["text"] = texts.at(i).toStdString();
        z["count"] = 1;
        z["info"] = "";
        azkar.push_back(z);
    }
    Json m = Json::object();
    m["title"] = ("قسم " + type).toStdString();
    m["icon"] = 0xE0EF;
    m["iconType"] = "icon";
    m["type"] = type.toStdString();
    m["isImmutable"] = immutable;
    m["azkar"] = azkar;
    return json::dumpString(m);
}

QStringList types(const QList<AzkarSection> &sections)
{
    QStringList t;
    for (const AzkarSection &s : sections)
        t.append(s.type());
    return t;
}

struct Fixture
{
    TempStore store;
    qint64 now = 1700000000000000;
    std::unique_ptr<AzkarLibrary> library;

    AzkarLibrary &load()
    {
        library = std::make_unique<AzkarLibrary>(store.get(), builtIns(), [this] { return now; });
        return *library;
    }
};

} // namespace

class TestAzkarLibrary : public QObject
{
    Q_OBJECT

private slots:
    void emptyStoreGivesBuiltInsAndWritesNothing()
    {
        Fixture f;
        AzkarLibrary &lib = f.load();
        QCOMPARE(types(lib.sections()), QStringList({ kMorning, kEvening }));
        QVERIFY(lib.sections().at(0).isImmutable());
        QCOMPARE(lib.sections().at(1).azkar().at(1).id(), kEvening + QStringLiteral("#1"));
        QVERIFY(lib.favorites().isEmpty());
        f.store->flush();
        QCOMPARE(f.store->fileWrites(), 0);
    }

    void builtInTypeClashGetsNewTypeAndIds()
    {
        Fixture f;
        f.store->setStringList(QStringLiteral("userSections"),
            { userSection(
                kMorning, { QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z") }) });
        AzkarLibrary &lib = f.load();
        const AzkarSection moved = lib.sections().at(2);
        QCOMPARE(moved.type(), QStringLiteral("custom_1700000000000000"));
        QCOMPARE(moved.azkar().at(0).id(), QStringLiteral("custom_1700000000000000#0"));
        QCOMPARE(moved.azkar().at(2).id(), QStringLiteral("custom_1700000000000000#2"));
        QCOMPARE(moved.azkar().at(1).text(), QStringLiteral("y"));
        QVERIFY(!moved.isImmutable());
        // Written back with the new type.
        const Json stored = *json::parse(f.store.fileJson()["userSections"][0].get<std::string>());
        QCOMPARE(QString::fromStdString(stored["type"].get<std::string>()), moved.type());
    }

    void duplicateUserTypesAndClaimedBuiltIns()
    {
        Fixture f;
        f.store->setStringList(QStringLiteral("userSections"),
            { userSection(QStringLiteral("custom_5"), { QStringLiteral("a") }),
                userSection(QStringLiteral("custom_5"), { QStringLiteral("b") }, true),
                // the clock's first choice is taken: the next free number is used
                userSection(QStringLiteral("custom_1700000000000000"), { QStringLiteral("c") }),
                userSection(QStringLiteral("custom_5"), { QStringLiteral("d") }) });
        AzkarLibrary &lib = f.load();
        const QList<AzkarSection> s = lib.sections();
        QCOMPARE(types(s),
            QStringList({ kMorning, kEvening, QStringLiteral("custom_5"),
                QStringLiteral("custom_1700000000000000"),
                QStringLiteral("custom_1700000000000001"),
                QStringLiteral("custom_1700000000000002") }));
        QStringList texts;
        for (const AzkarSection &section : s.mid(2))
            texts.append(section.azkar().first().text());
        QCOMPARE(texts, QStringList({ "a", "b", "c", "d" }));
        QCOMPARE(s.at(3).azkar().first().id(), QStringLiteral("custom_1700000000000000#0"));
        QVERIFY(!s.at(3).isImmutable());
    }

    void immutableClaimIsRepaired()
    {
        Fixture f;
        f.store->setStringList(QStringLiteral("userSections"),
            { userSection(QStringLiteral("custom_9"), { QStringLiteral("a") }, true) });
        AzkarLibrary &lib = f.load();
        QVERIFY(!lib.sectionByType(QStringLiteral("custom_9"))->isImmutable());
        const Json stored = *json::parse(f.store.fileJson()["userSections"][0].get<std::string>());
        QVERIFY(stored["isImmutable"] == Json(false));
    }

    // A section stored in an older or hand-made form is written back in the
    // stored form once the user sections are written (here by the repair of
    // another section at load, or by a later save).
    void olderFormsAreWrittenInTheStoredForm_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("trigger");
        const QString countAsText = QStringLiteral(
            R"({"title":"ق","icon":57583,"iconType":"icon","type":"custom_7","azkar":[{"id":"custom_7#0","text":"أ","count":"7","info":""}]})");
        const QString noIds = QStringLiteral(
            R"({"title":"ق","icon":57583,"iconType":"icon","type":"custom_7","azkar":[{"text":"أ","count":7,"info":""},{"text":"ب","count":1}]})");
        const QString spaced
            = QStringLiteral("{ \"type\": \"custom_7\", \"title\": \"ق\", \"icon\": 57583,\n  "
                             "\"azkar\": [ { \"text\": \"أ\", \"count\": 7 } ] }");
        for (const QString &trigger : { QStringLiteral("repair"), QStringLiteral("save") }) {
            QTest::addRow("count as text, %s", qPrintable(trigger)) << countAsText << trigger;
            QTest::addRow("no ids, %s", qPrintable(trigger)) << noIds << trigger;
            QTest::addRow("spaced, keys reordered, %s", qPrintable(trigger)) << spaced << trigger;
        }
    }
    void olderFormsAreWrittenInTheStoredForm()
    {
        QFETCH(QString, stored);
        QFETCH(QString, trigger);
        Fixture f;
        // A second section that claims to be built-in: repaired at load.
        const QString other = userSection(QStringLiteral("custom_8"), { QStringLiteral("x") },
            trigger == QLatin1String("repair"));
        f.store->setStringList(QStringLiteral("userSections"), { stored, other });
        AzkarLibrary &lib = f.load();
        if (trigger == QLatin1String("save")) {
            const AzkarSection s = *lib.sectionByType(QStringLiteral("custom_8"));
            lib.saveSection(s.copyWith({ .title = QStringLiteral("جديد") }));
        }

        const QStringList written = *f.store->getStringList(QStringLiteral("userSections"));
        QCOMPARE(written.size(), 2);
        const AzkarSection section = *lib.sectionByType(QStringLiteral("custom_7"));
        QCOMPARE(written.at(0), json::dumpString(section.toMap()));
        const Json zikr = json::parse(written.at(0))->at("azkar").at(0);
        QVERIFY(zikr.at("count") == Json(7));
        QCOMPARE(
            QString::fromStdString(zikr.at("id").get<std::string>()), QStringLiteral("custom_7#0"));
    }

    void unreadableSectionsAreSkipped_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::addRow("not json") << "{\"title\":";
        QTest::addRow("not an object") << "[1,2,3]";
        QTest::addRow("enabled text") << R"({"type":"custom_2","enabled":"yes"})";
        QTest::addRow("azkar map") << R"({"type":"custom_2","azkar":{}})";
        QTest::addRow("empty") << "";
        QTest::addRow("deep") << QString(5000, u'[');
    }
    void unreadableSectionsAreSkipped()
    {
        QFETCH(QString, bad);
        Fixture f;
        f.store->setStringList(QStringLiteral("userSections"),
            { bad, userSection(QStringLiteral("custom_3"), { QStringLiteral("ok") }) });
        f.store->flush();
        const int writesBefore = f.store->fileWrites();
        LogCapture log;
        AzkarLibrary &lib = f.load();
        QVERIFY(log.contains(QStringLiteral("تعذّر قراءة قسم محفوظ: ")));
        QCOMPARE(
            types(lib.sections()), QStringList({ kMorning, kEvening, QStringLiteral("custom_3") }));
        // Nothing was repaired, so the bad entry is not written over at load.
        f.store->flush();
        QCOMPARE(f.store->fileWrites(), writesBefore);
        QCOMPARE(f.store->getStringList(QStringLiteral("userSections"))->first(), bad);
    }

    void storedOrderRanksListedFirst()
    {
        Fixture f;
        f.store->setStringList(QStringLiteral("userSections"),
            { userSection(QStringLiteral("custom_1"), { QStringLiteral("a") }),
                userSection(QStringLiteral("custom_2"), { QStringLiteral("b") }) });
        f.store->setStringList(QStringLiteral("sectionsOrder"),
            { QStringLiteral("gone"), QStringLiteral("custom_2") });
        AzkarLibrary &lib = f.load();
        QCOMPARE(types(lib.sections()),
            QStringList(
                { QStringLiteral("custom_2"), kMorning, kEvening, QStringLiteral("custom_1") }));
    }

    // A built-in section that an update adds is unknown to the stored order;
    // it comes right after the built-in before it, and the user's order of
    // everything else stays.
    void newBuiltInFollowsItsPredecessor_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");

        const QString later = QStringLiteral("later");
        const QString c1 = QStringLiteral("custom_1");
        const QString c2 = QStringLiteral("custom_2");
        QTest::newRow("no stored order")
            << QStringList() << QStringList({ kMorning, kEvening, later, c1, c2 });
        QTest::newRow("evening moved up") << QStringList({ c2, kEvening, kMorning, c1 })
                                          << QStringList({ c2, kEvening, later, kMorning, c1 });
        QTest::newRow("evening first") << QStringList({ kEvening, c1, kMorning, c2 })
                                       << QStringList({ kEvening, later, c1, kMorning, c2 });
        QTest::newRow("evening not listed")
            << QStringList({ c2 }) << QStringList({ c2, kMorning, kEvening, later, c1 });
        QTest::newRow("already listed") << QStringList({ later, kEvening, c1, kMorning, c2 })
                                        << QStringList({ later, kEvening, c1, kMorning, c2 });
    }
    void newBuiltInFollowsItsPredecessor()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        Fixture f;
        f.store->setStringList(QStringLiteral("userSections"),
            { userSection(QStringLiteral("custom_1"), { QStringLiteral("a") }),
                userSection(QStringLiteral("custom_2"), { QStringLiteral("b") }) });
        if (!stored.isEmpty())
            f.store->setStringList(QStringLiteral("sectionsOrder"), stored);
        f.store->flush();
        const int writes = f.store->fileWrites();

        Json table = builtIns();
        Json later = table.at(1);
        later["title"] = "لاحق";
        later["type"] = "later";
        table.push_back(later);
        AzkarLibrary lib(f.store.get(), table, [&f] { return f.now; });
        QCOMPARE(types(lib.sections()), shown);
        f.store->flush();
        QCOMPARE(f.store->fileWrites(), writes);
        QCOMPARE(f.store->getStringList(QStringLiteral("sectionsOrder")).value_or(QStringList()),
            stored);
    }

    void legacyFavoritesAreMigrated()
    {
        Fixture f;
        f.store->setStringList(QStringLiteral("favorites"),
            { kEvening + QStringLiteral("#0"), QStringLiteral("  مشترك "),
                QStringLiteral("لا يطابق شيئا"), kEvening + QStringLiteral("#0"),
                QStringLiteral("صباح ب") });
        AzkarLibrary &lib = f.load();
        const QStringList expected = { kEvening + QStringLiteral("#0"),
            kEvening + QStringLiteral("#1"), kMorning + QStringLiteral("#1") };
        QCOMPARE(lib.favoriteIds(), expected);
        f.store.reopen();
        QCOMPARE(f.store->getStringList(QStringLiteral("favorites")), expected);
    }

    void duplicateFavoriteAloneIsNotWritten()
    {
        Fixture f;
        const QString id = kMorning + QStringLiteral("#0");
        f.store->setStringList(QStringLiteral("favorites"), { id, id });
        f.store->flush();
        const int writes = f.store->fileWrites();
        AzkarLibrary &lib = f.load();
        QCOMPARE(lib.favoriteIds(), QStringList({ id }));
        f.store->flush();
        QCOMPARE(f.store->fileWrites(), writes);
    }

    void favouriteChanges()
    {
        Fixture f;
        AzkarLibrary &lib = f.load();
        QSignalSpy changed(&lib, &AzkarLibrary::changed);
        const QString a = kMorning + QStringLiteral("#0");
        const QString b = kMorning + QStringLiteral("#1");
        const QString c = kEvening + QStringLiteral("#0");

        QVERIFY(lib.toggleFavorite(a));
        QVERIFY(lib.toggleFavorite(b));
        QVERIFY(lib.toggleFavorite(c));
        QCOMPARE(lib.favoriteIds(), QStringList({ a, b, c }));
        QVERIFY(!lib.toggleFavorite(b));
        QVERIFY(!lib.isFavorite(b));
        QCOMPARE(changed.count(), 4);

        lib.insertFavorite(99, b);
        QCOMPARE(lib.favoriteIds(), QStringList({ a, c, b }));
        lib.insertFavorite(0, b); // already there: nothing
        QCOMPARE(changed.count(), 5);

        lib.moveFavorite(0, 2);
        QCOMPARE(lib.favoriteIds(), QStringList({ c, b, a }));
        lib.moveFavorite(1, 1);
        QCOMPARE(changed.count(), 6);

        lib.removeFavorite(c);
        lib.removeFavorite(c);
        QCOMPARE(changed.count(), 7);
        QCOMPARE(lib.favorites().first().section.type(), kMorning);
        f.store.reopen();
        QCOMPARE(f.store->getStringList(QStringLiteral("favorites")), QStringList({ b, a }));
    }

    void moveSection()
    {
        Fixture f;
        f.store->setStringList(QStringLiteral("userSections"),
            { userSection(QStringLiteral("custom_1"), { QStringLiteral("a") }) });
        AzkarLibrary &lib = f.load();
        f.store->flush();
        const int writes = f.store->fileWrites();
        QSignalSpy changed(&lib, &AzkarLibrary::changed);
        lib.moveSection(0, 0);
        f.store->flush();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(f.store->fileWrites(), writes);

        lib.moveSection(0, 2);
        QCOMPARE(
            types(lib.sections()), QStringList({ kEvening, QStringLiteral("custom_1"), kMorning }));
        QCOMPARE(changed.count(), 1);
        f.store.reopen();
        QCOMPARE(f.store->getStringList(QStringLiteral("sectionsOrder")),
            QStringList({ kEvening, QStringLiteral("custom_1"), kMorning }));
    }

    void assignIds_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("duplicate and empty")
            << QStringList { "A", "A", "" } << QStringList { "A", "T#0", "T#1" };
        QTest::addRow("skips taken")
            << QStringList { "", "T#0", "", "T#2" } << QStringList { "T#1", "T#0", "T#3", "T#2" };
        QTest::addRow("unique stay") << QStringList { "x", "y" } << QStringList { "x", "y" };
        QTest::addRow("later duplicate of fresh")
            << QStringList { "", "T#0" } << QStringList { "T#1", "T#0" };
        QTest::addRow("none") << QStringList {} << QStringList {};
    }
    void assignIds()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, expected);
        QList<Zikr> azkar;
        for (const QString &id : ids)
            azkar.append(Zikr(id, QStringLiteral("text ") + id, 2, QStringLiteral("i")));
        const QList<Zikr> result = AzkarLibrary::assignIds(QStringLiteral("T"), azkar);
        QStringList got;
        for (int i = 0; i < result.size(); ++i) {
            got.append(result.at(i).id());
            QCOMPARE(result.at(i).text(), azkar.at(i).text());
            QCOMPARE(result.at(i).count(), 2);
        }
        QCOMPARE(got, expected);
    }

    void saveSectionCreatesAndReplaces()
    {
        Fixture f;
        AzkarLibrary &lib = f.load();
        QSignalSpy changed(&lib, &AzkarLibrary::changed);
        const QString type = lib.newSectionType();
        QCOMPARE(type, QStringLiteral("custom_1700000000000000"));

        AzkarSection draft(QStringLiteral("جديد"), type, SectionIconType::Icon, 0xE0EF,
            std::nullopt, 0xFFFFFFFF, 0xFF0E7C6B, 0xFF000000, true, true,
            { Zikr({}, QStringLiteral("أ"), 1, {}), Zikr({}, QStringLiteral("ب"), 3, {}) });
        lib.saveSection(draft);
        QCOMPARE(changed.count(), 1);
        const AzkarSection saved = *lib.sectionByType(type);
        QVERIFY(!saved.isImmutable());
        QCOMPARE(saved.azkar().at(1).id(), type + QStringLiteral("#1"));
        QCOMPARE(types(lib.sections()).last(), type);

        // Favourite one zikr, then save an edit that drops it.
        QVERIFY(lib.toggleFavorite(type + QStringLiteral("#0")));
        lib.saveSection(saved.copyWith(
            { .title = QStringLiteral("معدل"), .azkar = QList<Zikr> { saved.azkar().at(1) } }));
        QCOMPARE(lib.sectionByType(type)->title(), QStringLiteral("معدل"));
        QVERIFY(lib.favoriteIds().isEmpty());
        QCOMPARE(lib.sectionOfZikr(type + QStringLiteral("#1"))->title(), QStringLiteral("معدل"));
        QVERIFY(!lib.sectionOfZikr(type + QStringLiteral("#0")));

        f.store.reopen();
        QCOMPARE(f.store->getStringList(QStringLiteral("userSections"))->size(), 1);
        QCOMPARE(f.store->getStringList(QStringLiteral("sectionsOrder"))->last(), type);
        QCOMPARE(f.store->getStringList(QStringLiteral("favorites")), QStringList());

        // A new type avoids the one now taken.
        QCOMPARE(lib.newSectionType(), QStringLiteral("custom_1700000000000001"));
    }

    // Removing a favourite zikr and adding another in the same edit: the new
    // one must not take the removed one's id, or it would come out marked as
    // a favourite (and with its count of today).
    void newZikrNeverTakesTheIdOfOneRemovedInTheSameEdit()
    {
        Fixture f;
        AzkarLibrary &lib = f.load();
        const QString type = lib.newSectionType();
        lib.saveSection(AzkarSection(QStringLiteral("قسم"), type, SectionIconType::Icon, 0xE0EF,
            std::nullopt, 0xFFFFFFFF, 0xFF0E7C6B, 0xFF000000, true, false,
            { Zikr({}, QStringLiteral("أ"), 1, {}), Zikr({}, QStringLiteral("ب"), 3, {}) }));
        const AzkarSection saved = *lib.sectionByType(type);
        QVERIFY(lib.toggleFavorite(type + QStringLiteral("#1")));

        lib.saveSection(saved.copyWith({ .azkar
            = QList<Zikr> { saved.azkar().at(0), Zikr({}, QStringLiteral("ج"), 7, {}) } }));
        const QList<Zikr> azkar = lib.sectionByType(type)->azkar();
        QCOMPARE(azkar.at(0).id(), type + QStringLiteral("#0"));
        QCOMPARE(azkar.at(1).id(), type + QStringLiteral("#2"));
        QCOMPARE(azkar.at(1).text(), QStringLiteral("ج"));
        QVERIFY(lib.favoriteIds().isEmpty());
    }

    void builtInsCannotBeSavedOrDeleted()
    {
        Fixture f;
        AzkarLibrary &lib = f.load();
        QSignalSpy changed(&lib, &AzkarLibrary::changed);
        lib.saveSection(lib.sections().at(0).copyWith({ .title = QStringLiteral("x") }));
        lib.deleteSection(kMorning);
        lib.deleteSection(QStringLiteral("nothing"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(lib.sections().at(0).title(), QStringLiteral("أذكار الصباح"));
        f.store->flush();
        QCOMPARE(f.store->fileWrites(), 0);
    }

    void deleteSectionRemovesEverywhere()
    {
        Fixture f;
        f.store->setStringList(QStringLiteral("userSections"),
            { userSection(QStringLiteral("custom_1"), { QStringLiteral("a"), QStringLiteral("b") }),
                userSection(QStringLiteral("custom_2"), { QStringLiteral("c") }) });
        f.store->setStringList(QStringLiteral("favorites"),
            { QStringLiteral("custom_1#1"), kMorning + QStringLiteral("#0") });
        AzkarLibrary &lib = f.load();
        QSignalSpy changed(&lib, &AzkarLibrary::changed);
        lib.deleteSection(QStringLiteral("custom_1"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(lib.favoriteIds(), QStringList({ kMorning + QStringLiteral("#0") }));
        f.store.reopen();
        QCOMPARE(f.store->getStringList(QStringLiteral("sectionsOrder")),
            QStringList({ kMorning, kEvening, QStringLiteral("custom_2") }));
        const QStringList stored = *f.store->getStringList(QStringLiteral("userSections"));
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored.first().contains(QStringLiteral("\"custom_2\"")));
        QCOMPARE(*f.store->getStringList(QStringLiteral("favorites")),
            QStringList({ kMorning + QStringLiteral("#0") }));
    }

    // Later duplicates win the index, earlier ones keep their place in it.
    void duplicateIdsAcrossSections()
    {
        Fixture f;
        f.store->setStringList(QStringLiteral("userSections"),
            { userSection(QStringLiteral("custom_1"), { QStringLiteral("a") }),
                userSection(QStringLiteral("custom_2"), { QStringLiteral("b") }, false, false) });
        // custom_2's zikr has no id, so it falls back to custom_2#0; give custom_1 the same id.
        Json first = *json::parse(userSection(QStringLiteral("custom_1"), { QStringLiteral("a") }));
        first["azkar"][0]["id"] = "custom_2#0";
        f.store->setStringList(QStringLiteral("userSections"),
            { json::dumpString(first),
                userSection(QStringLiteral("custom_2"), { QStringLiteral("b") }, false, false) });
        AzkarLibrary &lib = f.load();
        QCOMPARE(
            lib.sectionOfZikr(QStringLiteral("custom_2#0"))->type(), QStringLiteral("custom_2"));
    }
};

QTEST_GUILESS_MAIN(TestAzkarLibrary)
#include "tst_azkar_library.moc"
