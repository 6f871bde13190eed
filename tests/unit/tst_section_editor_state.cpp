/*
 * Tests the state behind the section editor screen: an AzkarLibrary on a temporary store holds one
 * built-in section plus the user sections a test gives, with a clock fixed so new section types
 * are known in advance. Each editor works on a draft copied from a library section, or from
 * nothing for a new one, and writes back to the library only on save(). Between open and save, the
 * tests drive title, icon, colour, add, remove, undo, move and replace-by-key calls, and check the
 * draft, the row model's roles, the signals emitted and what the library and store hold
 * afterwards. Closing goes through requestClose, which may ask for a discard answer first.
 */
#include "models/json.h"
#include "screens/editor/section_editor_state.h"
#include "screens/editor/section_icon_choices.h"
#include "services/azkar_library.h"
#include "services/progress_store.h"
#include "theme/section_style.h"

#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <optional>

using testsupport::TempStore;

namespace {

// The library's clock always returns this value, and kNewType below expects a new section's type
// to be "custom_" followed by it; both must change together.
constexpr qint64 kNow = 1700000000000000;
const QString kNewType = QStringLiteral("custom_1700000000000000");

// Builds one stored zikr as JSON; an empty id leaves the "id" key out entirely rather than storing
// it empty.
Json zikrMap(const QString &id, const QString &text, int count, const QString &info)
{
    Json z = Json::object();
    if (!id.isEmpty())
        z["id"] = id.toStdString();
    z["text"] = text.toStdString();
    z["count"] = count;
    z["info"] = info.toStdString();
    return z;
}

// One built-in section, as the real table has them: immutable, no ids.
Json builtIns()
{
    // The code point given here is also the one newSectionIsStoredTrimmedWithTheDefaults expects a
    // new section to be stored with.
    Json s = Json::object();
    s["title"] = "أذكار الصباح";
    s["icon"] = 0xF02AE;
    s["type"] = "morning";
    // openedByType relies on this flag: opening "morning" must give a new section, and saving must
    // never replace it.
    s["isImmutable"] = true;
    s["azkar"] = Json::array({ zikrMap({}, QStringLiteral("صباح"), 1, {}) });
    return Json::array({ s });
}

// A stored user section with three azkar (a, b with a note, c) whose glyph
// colour is not what the editor would pick, so keeping it shows.
Json userSectionMap(const QString &type, const QString &iconType, const Json &icon)
{
    // Serialised by the Fixture into the store's "userSections" list, one string per section.
    Json s = Json::object();
    s["title"] = "قسمي";
    s["icon"] = icon;
    s["iconType"] = iconType.toStdString();
    // iconSection passes 0xFF6A3FA0 as the colour; the data function checks that
    // SectionStyle::onColor of that colour differs from this value, so a kept glyph colour and a
    // recomputed one can be told apart.
    s["iconColor"] = 0xFF123456u;
    s["color"] = 0xFF6A3FA0u;
    // Expected back unchanged after any save, since the editor copies the text colour rather than
    // deriving it.
    s["textColor"] = 0xFF224466u;
    s["type"] = type.toStdString();
    // Ids follow type + "#" + position, matching what the library gives new azkar (custom_1#0 ..
    // #2); the third note is only blanks, which the row detail treats as no note.
    s["azkar"] = Json::array({
        zikrMap(type + "#0", QStringLiteral("أ"), 1, {}),
        zikrMap(type + "#1", QStringLiteral("ب"), 3, QStringLiteral("رواه مسلم")),
        zikrMap(type + "#2", QStringLiteral("ج"), 33, QStringLiteral("  ")),
    });
    return s;
}

// The library on a temporary store, with the user sections given and a
// clock that makes new types predictable.
struct Fixture
{
    // Declared before library and progress so it is destroyed after them: both receive store.get()
    // as a raw pointer.
    TempStore store;
    std::unique_ptr<AzkarLibrary> library;
    std::unique_ptr<ProgressStore> progress;

    // The store is seeded before the library is made, so the sections given are in place when the
    // library reads it.
    Fixture(std::initializer_list<Json> userSections = {})
    {
        QStringList stored;
        for (const Json &s : userSections)
            stored.append(json::dumpString(s));
        // With no sections given the key is never written, so the default fixture also covers a
        // store without it.
        if (!stored.isEmpty())
            store->setStringList(QStringLiteral("userSections"), stored);
        // The fixed clock makes the type of every section created in a test equal kNewType.
        library = std::make_unique<AzkarLibrary>(store.get(), builtIns(), [] { return kNow; });
        progress = std::make_unique<ProgressStore>(store.get());
    }

    // An empty type, or one sectionByType does not find, leaves the optional empty and so opens
    // the editor on a new section.
    std::unique_ptr<SectionEditorScreenState> editor(const QString &type = {})
    {
        std::optional<AzkarSection> section;
        if (!type.isEmpty())
            section = library->sectionByType(type);
        return std::make_unique<SectionEditorScreenState>(library.get(), section);
    }

    // The editor as QML makes it: by type, looked up when complete.
    std::unique_ptr<SectionEditorScreenState> editorByType(const QString &type)
    {
        // Mirrors QQmlParserStatus order: classBegin, then property assignment, then
        // componentComplete, where the type is looked up.
        auto e = std::make_unique<SectionEditorScreenState>(library.get(), std::nullopt);
        e->classBegin();
        e->setSectionType(type);
        e->componentComplete();
        return e;
    }
};

// 0xF0355 is one of the editor's standard choices (picking it gives the 32-tile list), so no extra
// tile for the current icon is added.
Json iconSection(const QString &type = QStringLiteral("custom_1"), int icon = 0xF0355)
{
    return userSectionMap(type, QStringLiteral("icon"), icon);
}

QStringList texts(const QList<Zikr> &azkar)
{
    QStringList t;
    for (const Zikr &z : azkar)
        t.append(z.text());
    return t;
}

// An empty id leaves numbering to the save, as in newZikr("d") becoming custom_1#3.
Zikr newZikr(const QString &text, int count = 1, const QString &info = {})
{
    return Zikr(QString(), text, count, info);
}

} // namespace

// Each test builds its own Fixture, so no library or store state carries between tests or data
// rows.
class TestSectionEditorState : public QObject
{
    Q_OBJECT

private slots:
    void newSectionIsStoredTrimmedWithTheDefaults()
    {
        Fixture f;
        auto editor = f.editor();
        QVERIFY(editor->isNew());
        QCOMPARE(editor->screenTitle(), QStringLiteral("قسم جديد"));
        // The draft shows a placeholder title while the title field itself is still empty
        // (openedByType sees title() empty for a new section).
        QCOMPARE(editor->draft().title(), QStringLiteral("اسم القسم"));
        QSignalSpy closes(editor.get(), &SectionEditorScreenState::closeRequested);

        // Leading and trailing blanks and newlines are trimmed before storing.
        editor->setTitle(QStringLiteral("  أذكار النوم \n"));
        editor->addZikr(newZikr(QStringLiteral("باسمك ربي وضعت جنبي")));
        editor->save();
        // A successful save requests the close exactly once.
        QCOMPARE(closes.size(), 1);

        const auto stored = f.library->sectionByType(kNewType);
        QVERIFY(stored);
        QCOMPARE(stored->title(), QStringLiteral("أذكار النوم"));
        QCOMPARE(stored->iconType(), SectionIconType::Icon);
        QCOMPARE(stored->iconCodePoint(), 0xF02AE);
        QVERIFY(!stored->imagePath());
        QCOMPARE(stored->color(), QRgb(0xFF0E7C6B));
        // The glyph colour of a new section is derived from its background colour by
        // SectionStyle::onColor.
        QCOMPARE(stored->iconColor(), SectionStyle::onColor(QRgb(0xFF0E7C6B)));
        QCOMPARE(stored->textColor(), QRgb(0xFF000000));
        QVERIFY(stored->enabled());
        QVERIFY(!stored->isImmutable());
        QCOMPARE(stored->azkar().size(), 1);
        // The first zikr of a new section takes the new type plus "#0".
        QCOMPARE(stored->azkar().at(0).id(), kNewType + QStringLiteral("#0"));
        // Appended after the built-in section, and on its way to the disk.
        QCOMPARE(f.library->sections().last().type(), kNewType);
        // Only the user section is written to the store; the built-in one is not.
        QCOMPARE(f.store->getStringList(QStringLiteral("userSections"))->size(), 1);
    }

    void saveRefusesWithoutTitleOrAzkar_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("azkar");
        QTest::addColumn<bool>("titleError");
        QTest::addColumn<QString>("snackBar");

        // The title check wins: the blank-title row with no azkar shows only the title error, and
        // the snack bar appears only once the title is fine.
        QTest::addRow("empty title") << QString() << 1 << true << QString();
        QTest::addRow("blank title") << QStringLiteral(" \n\t ") << 1 << true << QString();
        QTest::addRow("blank title, no azkar") << QStringLiteral("  ") << 0 << true << QString();
        QTest::addRow("no azkar") << QStringLiteral("قسم") << 0 << false
                                  << QStringLiteral("أضف ذكرًا واحدًا على الأقل");
    }
    void saveRefusesWithoutTitleOrAzkar()
    {
        QFETCH(QString, title);
        QFETCH(int, azkar);
        QFETCH(bool, titleError);
        QFETCH(QString, snackBar);

        Fixture f;
        auto editor = f.editor();
        editor->setTitle(title);
        for (int i = 0; i < azkar; ++i)
            editor->addZikr(newZikr(QStringLiteral("ذكر")));
        QSignalSpy closes(editor.get(), &SectionEditorScreenState::closeRequested);
        QSignalSpy snacks(editor.get(), &SectionEditorScreenState::snackBarRequested);
        const auto before = f.library->sections();

        editor->save();
        QCOMPARE(closes.size(), 0);
        // A refused save leaves the library's sections exactly as they were.
        QCOMPARE(f.library->sections(), before);
        QCOMPARE(editor->showTitleError(), titleError);
        QCOMPARE(snacks.size(), snackBar.isEmpty() ? 0 : 1);
        if (!snackBar.isEmpty())
            QCOMPARE(snacks.at(0).at(0).toString(), snackBar);
        QVERIFY(!editor->isClosed());

        // The next edit of the title clears the error.
        editor->setTitle(title + QStringLiteral("س"));
        QVERIFY(!editor->showTitleError());
    }

    void editedSectionKeepsItsTypePlaceAndZikrIds()
    {
        Fixture f { iconSection(QStringLiteral("custom_1")),
            iconSection(QStringLiteral("custom_2")) };
        // b, the zikr with a note; its id must survive the edit so its count and favourite mark
        // stay attached.
        const QString kept = QStringLiteral("custom_1#1");
        const Zikr counted = f.library->sectionByType(QStringLiteral("custom_1"))->azkar().at(1);
        QCOMPARE(counted.id(), kept);
        f.progress->increment(counted);
        f.library->toggleFavorite(kept);
        f.library->toggleFavorite(QStringLiteral("custom_1#2"));

        auto editor = f.editor(QStringLiteral("custom_1"));
        QVERIFY(!editor->isNew());
        QCOMPARE(editor->screenTitle(), QStringLiteral("تعديل القسم"));
        QCOMPARE(editor->title(), QStringLiteral("قسمي"));
        editor->setTitle(QStringLiteral("قسمي الجديد"));
        // Change b, drop a and c, add d.
        editor->replaceZikr(
            editor->keyAt(1), Zikr(kept, QStringLiteral("ب بعد التعديل"), 5, QString()));
        // Removing c (row 2) before a (row 0) keeps the indices valid: removing row 0 first would
        // have moved c to row 1.
        editor->removeZikr(2);
        editor->removeZikr(0);
        editor->addZikr(newZikr(QStringLiteral("د")));
        editor->save();

        const QList<AzkarSection> sections = f.library->sections();
        // The built-in section plus the two user sections; editing adds none.
        QCOMPARE(sections.size(), 3);
        QCOMPARE(sections.at(1).type(), QStringLiteral("custom_1"));
        QCOMPARE(sections.at(1).title(), QStringLiteral("قسمي الجديد"));
        QCOMPARE(sections.at(2).type(), QStringLiteral("custom_2"));
        const QList<Zikr> azkar = sections.at(1).azkar();
        QCOMPARE(
            texts(azkar), QStringList({ QStringLiteral("ب بعد التعديل"), QStringLiteral("د") }));
        QCOMPARE(azkar.at(0).id(), kept);
        QCOMPARE(azkar.at(0).count(), 5);
        // The new zikr gets the first id that no zikr of the section had
        // before the edit (a removed one's would bring its mark and count).
        QCOMPARE(azkar.at(1).id(), QStringLiteral("custom_1#3"));
        // Today's count and the favourite mark stay with the edited zikr;
        // the removed zikr's favourite goes.
        QCOMPARE(f.progress->done(azkar.at(0)), 1);
        QCOMPARE(f.library->favoriteIds(), QStringList({ kept }));
    }

    // The editor works on a copy: nothing reaches the library before save().
    void theGivenSectionIsNeverTouched()
    {
        Fixture f { iconSection() };
        const AzkarSection before = *f.library->sectionByType(QStringLiteral("custom_1"));
        auto editor = f.editor(QStringLiteral("custom_1"));
        editor->removeZikr(0);
        editor->addZikr(newZikr(QStringLiteral("جديد")));
        editor->moveZikr(0, 2);
        editor->setTitle(QStringLiteral("آخر"));
        QVERIFY(*f.library->sectionByType(QStringLiteral("custom_1")) == before);
        // Three azkar, one removed and one added, gives three again.
        QCOMPARE(editor->azkarCount(), 3);
    }

    void iconColourIsKeptUntilAStyleIsPicked_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QRgb>("iconColor");

        // The glyph colour the editor would compute for the stored background colour.
        const QRgb recomputed = SectionStyle::onColor(QRgb(0xFF6A3FA0));
        QVERIFY(recomputed != QRgb(0xFF123456));
        QTest::addRow("title only") << "title" << QRgb(0xFF123456);
        // Picking the icon already in use still counts as picking a style and recomputes the glyph
        // colour.
        QTest::addRow("the current icon again") << "icon" << recomputed;
        QTest::addRow("the current colour again") << "color" << recomputed;
        // A new background colour recomputes the glyph colour from that colour.
        QTest::addRow("a pale colour") << "pale" << SectionStyle::onColor(QRgb(0xFFC68A00));
    }
    void iconColourIsKeptUntilAStyleIsPicked()
    {
        QFETCH(QString, edit);
        QFETCH(QRgb, iconColor);

        Fixture f { iconSection() };
        auto editor = f.editor(QStringLiteral("custom_1"));
        if (edit == "title")
            editor->setTitle(QStringLiteral("عنوان"));
        else if (edit == "icon")
            editor->pickIcon(0xF0355);
        else if (edit == "color")
            editor->pickColor(QRgb(0xFF6A3FA0));
        else
            editor->pickColor(QRgb(0xFFC68A00));
        // The draft already shows the outcome before saving, and the stored section matches it
        // after.
        QCOMPARE(editor->draft().iconColor(), iconColor);
        editor->save();
        const auto stored = f.library->sectionByType(QStringLiteral("custom_1"));
        QCOMPARE(stored->iconColor(), iconColor);
        // The text colour is copied, never recomputed.
        QCOMPARE(stored->textColor(), QRgb(0xFF224466));
    }

    void pictureStaysUntilAnIconIsPicked()
    {
        const QString path = QStringLiteral("/photos/sunrise.jpg");
        Fixture f { userSectionMap(
            QStringLiteral("custom_1"), QStringLiteral("image"), path.toStdString()) };
        auto editor = f.editor(QStringLiteral("custom_1"));
        QVERIFY(editor->keepImage());
        // With a picture kept, no icon is selected, shown as -1.
        QCOMPARE(editor->selectedIcon(), -1);
        // Nothing is selected, so there is no extra tile either.
        QCOMPARE(editor->iconChoices().size(), 32);
        QVERIFY(editor->draft().isImage());
        QCOMPARE(editor->draft().imagePath(), std::optional<QString>(path));

        // A colour alone keeps the picture.
        editor->pickColor(QRgb(0xFF2E7D32));
        editor->save();
        auto stored = f.library->sectionByType(QStringLiteral("custom_1"));
        QVERIFY(stored->isImage());
        QCOMPARE(stored->imagePath(), std::optional<QString>(path));

        auto again = f.editor(QStringLiteral("custom_1"));
        // Picking any icon replaces the picture: the icon type switches and the path is cleared on
        // save.
        again->pickIcon(0xF855);
        QCOMPARE(again->selectedIcon(), 0xF855);
        again->save();
        stored = f.library->sectionByType(QStringLiteral("custom_1"));
        QCOMPARE(stored->iconType(), SectionIconType::Icon);
        QVERIFY(!stored->imagePath());
        QCOMPARE(stored->iconCodePoint(), 0xF855);
    }

    void unknownIconGetsTheCurrentTileUntilAnotherIsPicked()
    {
        // 0xE0EF is not among the standard choices, so the editor adds a tile for it.
        Fixture f { iconSection(QStringLiteral("custom_1"), 0xE0EF) };
        auto editor = f.editor(QStringLiteral("custom_1"));
        QVariantList choices = editor->iconChoices();
        // The extra tile goes first, before the 32 standard ones, so the standard list starts at
        // index 1 and ends at 32.
        QCOMPARE(choices.size(), 33);
        const QVariantMap first = choices.at(0).toMap();
        QCOMPARE(first.value("codePoint").toInt(), 0xE0EF);
        QCOMPARE(first.value("label").toString(), QStringLiteral("الحالية"));
        QVERIFY(first.value("current").toBool());
        QCOMPARE(editor->selectedIcon(), 0xE0EF);
        QCOMPARE(choices.at(1).toMap().value("label").toString(), QStringLiteral("الصباح"));
        QCOMPARE(choices.at(32).toMap().value("codePoint").toInt(), 0xF855);

        // Once a standard icon is picked, the extra tile goes and the list is back to 32.
        editor->pickIcon(0xF0355);
        choices = editor->iconChoices();
        QCOMPARE(choices.size(), 32);
        QCOMPARE(choices.at(0).toMap().value("codePoint").toInt(), 0xF02AE);
        QVERIFY(!choices.at(0).toMap().value("current").toBool());
    }

    void removeAndUndo()
    {
        Fixture f { iconSection() };
        auto editor = f.editor(QStringLiteral("custom_1"));
        // Checks that each insert, remove and move the editor makes on its row model is reported
        // consistently.
        QAbstractItemModelTester tester(
            editor->azkarModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Each removal emits the message, the action label and a token that undoRemove takes back.
        QSignalSpy offers(editor.get(), &SectionEditorScreenState::undoOffered);

        editor->removeZikr(2); // c
        QCOMPARE(offers.size(), 1);
        QCOMPARE(offers.at(0).at(0).toString(), QStringLiteral("حُذف الذكر"));
        QCOMPARE(offers.at(0).at(1).toString(), QStringLiteral("تراجع"));
        const int removedC = offers.at(0).at(2).toInt();
        editor->removeZikr(0); // a
        const int removedA = offers.at(1).at(2).toInt();
        QCOMPARE(texts(editor->azkar()), QStringList({ QStringLiteral("ب") }));
        // Position badges count from 1, so b, now alone, shows 1.
        QCOMPARE(editor->azkarModel()->data(
                     editor->azkarModel()->index(0), SectionEditorAzkarModel::PositionRole),
            QVariant(1));

        // Back at its old place: the front.
        editor->undoRemove(removedA);
        QCOMPARE(texts(editor->azkar()), QStringList({ QStringLiteral("أ"), QStringLiteral("ب") }));
        // Its old place (2) is clamped to the list as it is now.
        editor->removeZikr(1);
        editor->undoRemove(removedC);
        QCOMPARE(texts(editor->azkar()), QStringList({ QStringLiteral("أ"), QStringLiteral("ج") }));
        // An undo runs once.
        editor->undoRemove(removedC);
        QCOMPARE(editor->azkarCount(), 2);

        // Removing the last one leaves the list empty; undo brings it back.
        editor->removeZikr(1);
        editor->removeZikr(0);
        QCOMPARE(editor->azkarCount(), 0);
        // With no azkar the heading has no count part.
        QCOMPARE(editor->azkarHeading(), QStringLiteral("الأذكار"));
        editor->undoRemove(offers.last().at(2).toInt());
        QCOMPARE(texts(editor->azkar()), QStringList({ QStringLiteral("أ") }));
        QCOMPARE(editor->azkarHeading(), QStringLiteral("الأذكار · ذكر واحد"));
    }

    // A zikr's editor is opened on a row (its key taken), the list changes
    // behind it, then the edit comes back.
    void anEditLandsOnTheZikrItWasOpenedFor_data()
    {
        // "remove0" removes a before the row's key is taken.
        QTest::addColumn<QString>("before"); // done before the editor opens
        QTest::addColumn<int>("openedRow");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("ids");

        const QStringList all { "custom_1#0", "custom_1#1", "custom_1#2" };
        // Row 1 is c once a is gone; undoing puts a back in front, moving c to row 2, and the edit
        // still lands on c.
        QTest::addRow("undo of an earlier removal")
            << "remove0" << 1 << "undo" << QStringList { "أ", "ب", "ج*" } << all;
        QTest::addRow("moved up") << "" << 2 << "move2to0" << QStringList { "ج*", "أ", "ب" }
                                  << QStringList { "custom_1#2", "custom_1#0", "custom_1#1" };
        // Removing a shifts c from row 2 to row 1, and the edit follows it.
        QTest::addRow("a row above removed")
            << "" << 2 << "remove0" << QStringList { "ب", "ج*" } << all.mid(1);
        // The zikr the key belongs to is gone, so the edit is dropped rather than re-adding it.
        QTest::addRow("its own row removed")
            << "" << 2 << "remove2" << QStringList { "أ", "ب" } << all.mid(0, 2);
        QTest::addRow("nothing in between")
            << "" << 1 << "" << QStringList { "أ", "ب*", "ج" } << all;
    }

    void anEditLandsOnTheZikrItWasOpenedFor()
    {
        QFETCH(QString, before);
        QFETCH(int, openedRow);
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, ids);

        Fixture f { iconSection() };
        auto editor = f.editor(QStringLiteral("custom_1"));
        QAbstractItemModelTester tester(
            editor->azkarModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy offers(editor.get(), &SectionEditorScreenState::undoOffered);
        if (before == "remove0")
            editor->removeZikr(0);

        // Taken when the row is opened; every later change in this test addresses the zikr by this
        // key, never by the row.
        const int key = editor->keyAt(openedRow);
        const Zikr opened = editor->zikrAt(openedRow);
        // Keys are positive, so 0 or below never names a row.
        QVERIFY(key > 0);

        if (meanwhile == "undo")
            editor->undoRemove(offers.last().at(2).toInt());
        else if (meanwhile == "move2to0")
            editor->moveZikr(2, 0);
        else if (meanwhile == "remove0")
            editor->removeZikr(0);
        else if (meanwhile == "remove2")
            editor->removeZikr(2);

        // The zikr editor gives back the zikr with its id and a new text.
        editor->replaceZikr(key,
            Zikr(opened.id(), opened.text() + QStringLiteral("*"), opened.count(), opened.info()));
        QCOMPARE(texts(editor->azkar()), expected);
        editor->save();
        const QList<Zikr> saved = f.library->sectionByType(QStringLiteral("custom_1"))->azkar();
        QCOMPARE(texts(saved), expected);
        QStringList savedIds;
        for (const Zikr &z : saved)
            savedIds.append(z.id());
        // Replacing by key keeps the ids, so a moved or shifted zikr keeps its own.
        QCOMPARE(savedIds, ids);
    }

    void undoAfterTheEditorClosedDoesNothing()
    {
        Fixture f { iconSection() };
        auto editor = f.editor(QStringLiteral("custom_1"));
        QSignalSpy offers(editor.get(), &SectionEditorScreenState::undoOffered);
        editor->removeZikr(0);
        // After close(), a pending undo token no longer applies.
        editor->close();
        editor->undoRemove(offers.at(0).at(2).toInt());
        QCOMPARE(editor->azkarCount(), 2);
    }

    void reorderByDrop_data()
    {
        // newIndex is a gap among the rows as they were before the move, counting 0 to n.
        QTest::addColumn<int>("oldIndex");
        QTest::addColumn<int>("newIndex");
        QTest::addColumn<QString>("order");

        QTest::addRow("first to the end") << 0 << 3 << "بجأ";
        // Gap 2 lies between b and c, so a taken from row 0 lands there, giving b a c.
        QTest::addRow("first below the second") << 0 << 2 << "بأج";
        QTest::addRow("last to the front") << 2 << 0 << "جأب";
        QTest::addRow("middle up one") << 1 << 0 << "بأج";
        QTest::addRow("dropped on its own gap") << 1 << 1 << "أبج";
        // Gap 2 is directly under b itself, so the order stays as it was.
        QTest::addRow("dropped just below itself") << 1 << 2 << "أبج";
    }
    void reorderByDrop()
    {
        QFETCH(int, oldIndex);
        QFETCH(int, newIndex);
        QFETCH(QString, order);

        Fixture f { iconSection() };
        auto editor = f.editor(QStringLiteral("custom_1"));
        QAbstractItemModelTester tester(
            editor->azkarModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        editor->reorder(oldIndex, newIndex);
        QCOMPARE(texts(editor->azkar()).join(QString()), order);
        // The badges follow the new order.
        for (int i = 0; i < editor->azkarCount(); ++i) {
            const QModelIndex at = editor->azkarModel()->index(i);
            // Each row's badge is its new position plus one, and its text follows the new order.
            QCOMPARE(at.data(SectionEditorAzkarModel::PositionRole).toInt(), i + 1);
            QCOMPARE(at.data(SectionEditorAzkarModel::TextRole).toString(), order.at(i));
        }
    }

    void keyboardMovesStopAtTheEnds()
    {
        Fixture f { iconSection() };
        auto editor = f.editor(QStringLiteral("custom_1"));
        // A target row outside the list is ignored and does not count as a change.
        editor->moveZikr(0, -1);
        QVERIFY(!editor->hasChanges());
        editor->moveZikr(2, 3);
        QVERIFY(!editor->hasChanges());
        // c moves up one, swapping with b.
        editor->moveZikr(2, 1);
        QCOMPARE(texts(editor->azkar()).join(QString()), QStringLiteral("أجب"));
        QVERIFY(editor->hasChanges());
    }

    void rowsShowTextCountAndNote()
    {
        Fixture f { iconSection() };
        auto editor = f.editor(QStringLiteral("custom_1"));
        // The text is trimmed to d, a count of 0 shows like a count of 1, and a note of only a
        // newline is no note.
        editor->addZikr(Zikr({}, QStringLiteral("\n  د  \n"), 0, QStringLiteral("\n")));
        SectionEditorAzkarModel *model = editor->azkarModel();
        auto detail = [model](int row) {
            return model->index(row).data(SectionEditorAzkarModel::DetailRole).toString();
        };
        QCOMPARE(detail(0), QStringLiteral("التكرار: مرة واحدة"));
        // The note suffix is added only when the note has more than blanks.
        QCOMPARE(detail(1), QStringLiteral("التكرار: 3 مرات · مع الفضل"));
        // A note of blanks is no note.
        QCOMPARE(detail(2), QStringLiteral("التكرار: 33 مرة"));
        QCOMPARE(detail(3), QStringLiteral("التكرار: مرة واحدة"));
        QCOMPARE(model->index(3).data(SectionEditorAzkarModel::TextRole).toString(),
            QStringLiteral("د"));
        // The heading counts all four rows, including the one just added.
        QCOMPARE(editor->azkarHeading(), QStringLiteral("الأذكار · 4 أذكار"));
    }

    void leavingAsksOnlyAfterAChange_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("asks");

        QTest::addRow("nothing") << "" << false;
        // hasChanges is not a comparison with the stored section: typing the same title back,
        // re-picking the same colour or undoing a removal still asks.
        QTest::addRow("title typed back as it was") << "title" << true;
        QTest::addRow("colour") << "color" << true;
        QTest::addRow("removal undone") << "undo" << true;
    }
    void leavingAsksOnlyAfterAChange()
    {
        QFETCH(QString, edit);
        QFETCH(bool, asks);

        Fixture f { iconSection() };
        auto editor = f.editor(QStringLiteral("custom_1"));
        QSignalSpy offers(editor.get(), &SectionEditorScreenState::undoOffered);
        if (edit == "title") {
            editor->setTitle(QStringLiteral("قسم"));
            editor->setTitle(QStringLiteral("قسمي"));
        } else if (edit == "color") {
            editor->pickColor(QRgb(0xFF6A3FA0));
        } else if (edit == "undo") {
            editor->removeZikr(1);
            editor->undoRemove(offers.at(0).at(2).toInt());
        }
        QSignalSpy closes(editor.get(), &SectionEditorScreenState::closeRequested);
        QSignalSpy questions(editor.get(), &SectionEditorScreenState::discardConfirmationRequested);
        editor->requestClose();
        QCOMPARE(questions.size(), asks ? 1 : 0);
        QCOMPARE(closes.size(), asks ? 0 : 1);
        if (!asks)
            return;

        // "متابعة التعديل" keeps every edit.
        const AzkarSection draft = editor->draft();
        // Answering "keep editing" closes nothing and leaves the draft as it was.
        editor->answerDiscard(false);
        QCOMPARE(closes.size(), 0);
        QVERIFY(editor->draft() == draft);
        QVERIFY(editor->hasChanges());
        // "تجاهل" closes; nothing was stored.
        const auto stored = f.library->sections();
        // Answering "discard" closes without saving anything to the library.
        editor->answerDiscard(true);
        QCOMPARE(closes.size(), 1);
        QCOMPARE(f.library->sections(), stored);
    }

    void openedByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("isNew");

        QTest::addRow("user section") << "custom_1" << false;
        QTest::addRow("none") << "" << true;
        // A built-in type opens the editor on a new section, just as an empty or unknown type
        // does.
        QTest::addRow("built-in section") << "morning" << true;
        QTest::addRow("unknown type") << "custom_9" << true;
    }
    void openedByType()
    {
        QFETCH(QString, type);
        QFETCH(bool, isNew);

        Fixture f { iconSection() };
        auto editor = f.editorByType(type);
        QCOMPARE(editor->isNew(), isNew);
        QCOMPARE(editor->azkarCount(), isNew ? 0 : 3);
        QCOMPARE(editor->title(), isNew ? QString() : QStringLiteral("قسمي"));
        QCOMPARE(editor->color(), isNew ? QRgb(0xFF0E7C6B) : QRgb(0xFF6A3FA0));
        QVERIFY(!editor->hasChanges());
        // A new section is saved under a new type, never over a built-in one.
        editor->setTitle(QStringLiteral("س"));
        if (isNew)
            editor->addZikr(newZikr(QStringLiteral("ذكر")));
        editor->save();
        // A new section is added beside the built-in one and custom_1, giving 3; editing custom_1
        // keeps 2.
        QCOMPARE(f.library->sections().size(), isNew ? 3 : 2);
        QVERIFY(f.library->sectionByType(QStringLiteral("morning"))->isImmutable());
    }
};

// No widgets or windows are used, so a core application is enough to run these tests.
QTEST_GUILESS_MAIN(TestSectionEditorState)
#include "tst_section_editor_state.moc"
