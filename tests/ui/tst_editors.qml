import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The section and zikr editors on the real library: a section made with two
// azkar, reordered by dragging and saved reaches the library and the
// stored file; leaving asks first once something changed; a deleted zikr
// comes back with "تراجع", and an edit open meanwhile stays with its zikr;
// the count field keeps its rules.
TestCase {
    id: testCase
    name: "Editors"
    when: windowShown
    visible: true
    width: 420
    height: 820

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: navigatorComponent
        NavigatorStack {
            objectName: "navigator"
            anchors.fill: parent
            initialItem: Rectangle {
                objectName: "base"
            }
        }
    }

    property var navigator: null

    function findIn(item, name) {
        const found = Tree.find(item, name);
        verify(found, name);
        return found;
    }

    function settle() {
        tryVerify(() => !navigator.busy, 3000);
        wait(20);
    }

    function freshNavigator() {
        navigator = createTemporaryObject(navigatorComponent, testCase);
        return navigator;
    }

    function openSectionEditor(type) {
        if (!navigator)
            freshNavigator();
        const page = Navigator.openSectionEditor(type);
        verify(page);
        settle();
        compare(navigator.currentItem, page);
        return page;
    }

    // Clicks a named control of an editor, scrolled into view first.
    function clickIn(page, name) {
        const item = findIn(page, name);
        page.reveal(item);
        wait(20);
        mouseClick(item);
    }

    function clickDelete(page, row) {
        const list = findIn(page, "sectionForm");
        const button = findIn(list.itemAtIndex(row), "deleteButton");
        page.reveal(button);
        wait(20);
        mouseClick(button);
    }

    function typeText(text) {
        for (const ch of text)
            keyClick(ch);
    }

    function userSections() {
        return AppScope.library.sections.filter(s => !s.isImmutable);
    }

    // Writes a zikr in the zikr editor opened from the section editor and
    // saves it there.
    function writeZikr(page, openerName, text, count) {
        clickIn(page, openerName);
        settle();
        const zikrPage = navigator.currentItem;
        verify(zikrPage !== page);
        compare(zikrPage.screenState.isNew, true);
        // A new zikr's text field has the keys at once.
        const field = findIn(zikrPage, "zikrTextField");
        tryVerify(() => field.activeFocus);
        typeText(text);
        if (count !== undefined) {
            const countField = findIn(zikrPage, "countField");
            mouseClick(countField);
            keyClick(Qt.Key_A, Qt.ControlModifier);
            typeText(String(count));
            keyClick(Qt.Key_Return);
        }
        mouseClick(findIn(zikrPage, "saveButton"));
        settle();
        compare(navigator.currentItem, page);
    }

    // A stored user section with the texts given, made through the editor.
    function makeSection(title, texts) {
        const page = openSectionEditor("");
        page.screenState.setTitle(title);
        for (const text of texts) {
            const zikrPage = Navigator.openZikrEditor(null, zikr => page.screenState.addZikr(zikr));
            settle();
            zikrPage.screenState.setText(text);
            zikrPage.screenState.save();
            settle();
        }
        page.screenState.save();
        settle();
        compare(navigator.currentItem.objectName, "base");
        const made = userSections().filter(s => s.title === title);
        compare(made.length, 1);
        return made[0];
    }

    function rowTexts(page) {
        const texts = [];
        for (let i = 0; i < page.screenState.azkarCount; ++i)
            texts.push(page.screenState.zikrAt(i).text);
        return texts;
    }

    function readStoredFile() {
        const request = new XMLHttpRequest();
        request.open("GET", "file://" + testDataDir + "/preferences.json", false);
        request.send(null);
        return request.responseText;
    }

    function init() {
        AppScope.settings.themeMode = AppSettings.Light;
        Theme.finishAnimation();
    }

    function cleanup() {
        SnackBar.hideCurrent();
        for (const s of userSections())
            AppScope.library.deleteSection(s.type);
        navigator = null;
    }

    function test_create_two_azkar_reorder_and_save() {
        const sectionsBefore = AppScope.library.sections.length;
        const page = openSectionEditor("");
        const state = page.screenState;
        compare(state.isNew, true);
        verify(Tree.find(page, "emptyAzkar").visible);

        const title = findIn(page, "titleField");
        tryVerify(() => title.activeFocus);
        typeText("  Safar 1  ");
        compare(state.title, "  Safar 1  ");
        // The preview follows the title at once.
        compare(state.draft.title, "Safar 1");

        writeZikr(page, "addFirstZikrButton", "First zikr", 3);
        verify(!Tree.find(page, "emptyAzkar").visible);
        writeZikr(page, "addZikrButton", "Second zikr");
        compare(rowTexts(page), ["First zikr", "Second zikr"]);
        compare(state.zikrAt(0).count, 3);
        compare(state.zikrAt(1).count, 1);
        compare(findIn(page, "azkarHeading").text, "الأذكار · ذكران");
        const preview = findIn(page, "preview");
        compare(preview.title, "Safar 1");
        compare(preview.status, "ذكران");
        verify(!preview.enabled);

        // Drag the first row by its handle below the second.
        const list = findIn(page, "sectionForm");
        list.positionViewAtEnd();
        wait(50);
        const firstRow = list.itemAtIndex(0);
        const secondRow = list.itemAtIndex(1);
        const handle = findIn(firstRow, "dragHandle");
        const startY = handle.height / 2;
        const distance = secondRow.y + secondRow.height - firstRow.y;
        mousePress(handle, handle.width / 2, startY);
        for (let step = 1; step <= 10; ++step)
            mouseMove(handle, handle.width / 2, startY + distance * step / 10, -1, Qt.LeftButton);
        mouseRelease(handle, handle.width / 2, startY + distance);
        compare(rowTexts(page), ["Second zikr", "First zikr"]);

        mouseClick(findIn(page, "saveButton"));
        settle();
        compare(navigator.currentItem.objectName, "base");

        compare(AppScope.library.sections.length, sectionsBefore + 1);
        const saved = AppScope.library.sections[AppScope.library.sections.length - 1];
        compare(saved.title, "Safar 1");
        verify(saved.type.startsWith("custom_"));
        compare(saved.azkar.map(z => z.text), ["Second zikr", "First zikr"]);
        compare(saved.azkar.map(z => z.count), [1, 3]);
        compare(saved.azkar.map(z => z.id), [saved.type + "#0", saved.type + "#1"]);

        // On disk: the writer thread replaces the file shortly after. QML
        // reads a local file only with QML_XHR_ALLOW_FILE_READ=1 in the
        // environment (an empty answer: the read was refused).
        wait(300);
        if (readStoredFile() === "")
            skip("reading preferences.json needs QML_XHR_ALLOW_FILE_READ=1");
        tryVerify(() => readStoredFile().indexOf(saved.type) >= 0, 5000);
        const stored = JSON.parse(readStoredFile());
        const sections = stored.userSections.map(text => JSON.parse(text));
        const mine = sections.filter(s => s.type === saved.type);
        compare(mine.length, 1);
        compare(mine[0].title, "Safar 1");
        compare(mine[0].icon, 0xF02AE);
        compare(mine[0].color, 0xFF0E7C6B);
        compare(mine[0].azkar.map(z => z.text), ["Second zikr", "First zikr"]);
        verify(stored.sectionsOrder.indexOf(saved.type) >= 0);
    }

    function test_keyboard_moves_a_row() {
        const section = makeSection("Keys", ["a", "b", "c"]);
        const page = openSectionEditor(section.type);
        const list = findIn(page, "sectionForm");
        const card = list.itemAtIndex(0).children[0];
        card.forceActiveFocus(Qt.TabFocusReason);
        verify(card.visualFocus);
        keyClick(Qt.Key_Down, Qt.ControlModifier);
        // Once the list has laid the move out, the moved row keeps the keys.
        waitForRendering(list);
        verify(card.activeFocus);
        keyClick(Qt.Key_Down, Qt.ControlModifier);
        compare(rowTexts(page), ["b", "c", "a"]);
        // At the end it stays.
        keyClick(Qt.Key_Down, Qt.ControlModifier);
        compare(rowTexts(page), ["b", "c", "a"]);
        verify(card.activeFocus);
        keyClick(Qt.Key_Up, Qt.ControlModifier);
        compare(rowTexts(page), ["b", "a", "c"]);
    }

    function test_leaving_asks_only_after_a_change() {
        // Untouched: closes at once.
        let page = openSectionEditor("");
        mouseClick(findIn(page, "closeButton"));
        settle();
        compare(navigator.currentItem.objectName, "base");

        // Changed: asks; "متابعة التعديل" keeps the editor and the edit.
        page = openSectionEditor("");
        const title = findIn(page, "titleField");
        tryVerify(() => title.activeFocus);
        typeText("x");
        verify(page.handleBack());
        const dialog = page.discardDialog;
        tryVerify(() => dialog.opened);
        compare(dialog.title, "تجاهل التغييرات؟");
        compare(dialog.text, "لم تُحفظ التعديلات على هذا القسم.");
        mouseClick(findIn(dialog.footer, "rejectButton"));
        tryVerify(() => !dialog.visible);
        compare(navigator.currentItem, page);
        compare(page.screenState.title, "x");

        // "تجاهل" closes and stores nothing.
        const before = AppScope.library.sections.length;
        mouseClick(findIn(page, "closeButton"));
        tryVerify(() => dialog.opened);
        mouseClick(findIn(dialog.footer, "acceptButton"));
        settle();
        compare(navigator.currentItem.objectName, "base");
        compare(AppScope.library.sections.length, before);
    }

    function test_zikr_editor_leave_keeps_the_list() {
        const page = openSectionEditor("");
        clickIn(page, "addFirstZikrButton");
        settle();
        const zikrPage = navigator.currentItem;
        typeText("abc");
        mouseClick(findIn(zikrPage, "closeButton"));
        const dialog = zikrPage.discardDialog;
        tryVerify(() => dialog.opened);
        compare(dialog.text, "لم تُحفظ التعديلات على هذا الذكر.");
        mouseClick(findIn(dialog.footer, "acceptButton"));
        settle();
        compare(navigator.currentItem, page);
        compare(page.screenState.azkarCount, 0);
    }

    function test_undo_brings_a_deleted_zikr_back() {
        const section = makeSection("Undo", ["a", "b", "c"]);
        const page = openSectionEditor(section.type);
        compare(rowTexts(page), ["a", "b", "c"]);
        const list = findIn(page, "sectionForm");

        clickDelete(page, 1);
        compare(rowTexts(page), ["a", "c"]);
        compare(SnackBar.current.message, "حُذف الذكر");
        compare(SnackBar.current.actionLabel, "تراجع");
        const first = SnackBar.current.serial;

        // A second removal replaces the first message: only it can be undone.
        clickDelete(page, 0);
        compare(rowTexts(page), ["c"]);
        verify(SnackBar.current.serial !== first);
        SnackBar.triggerAction(first);
        compare(rowTexts(page), ["c"]);
        SnackBar.triggerAction(SnackBar.current.serial);
        compare(rowTexts(page), ["a", "c"]);

        // The last one gone shows the empty panel; undo puts it back.
        clickDelete(page, 1);
        clickDelete(page, 0);
        verify(findIn(page, "emptyAzkar").visible);
        compare(findIn(page, "azkarHeading").text, "الأذكار");
        SnackBar.triggerAction(SnackBar.current.serial);
        compare(rowTexts(page), ["a"]);
        verify(!findIn(page, "emptyAzkar").visible);
    }

    // The undo of a removal can land while another zikr's editor is open:
    // the edit must go to the zikr it was opened for, not to its old row.
    function test_undo_while_another_zikr_is_edited() {
        const section = makeSection("UndoEdit", ["a", "b", "c"]);
        const ids = section.azkar.map(z => z.id);
        const page = openSectionEditor(section.type);

        clickDelete(page, 0);
        compare(rowTexts(page), ["b", "c"]);
        const removal = SnackBar.current.serial;

        // Open c (row 1 now), then undo behind its editor.
        clickIn(page, "zikrRow1");
        settle();
        const zikrPage = navigator.currentItem;
        verify(zikrPage !== page);
        compare(zikrPage.screenState.text, "c");
        SnackBar.triggerAction(removal);
        compare(rowTexts(page), ["a", "b", "c"]);

        zikrPage.screenState.setText("c2");
        zikrPage.screenState.save();
        settle();
        compare(navigator.currentItem, page);
        compare(rowTexts(page), ["a", "b", "c2"]);

        page.screenState.save();
        settle();
        const saved = userSections().filter(s => s.title === "UndoEdit")[0];
        compare(saved.azkar.map(z => z.text), ["a", "b", "c2"]);
        compare(saved.azkar.map(z => z.id), ids);
    }

    function test_count_field_rules() {
        const page = openSectionEditor("");
        clickIn(page, "addFirstZikrButton");
        settle();
        const zikrPage = navigator.currentItem;
        const state = zikrPage.screenState;
        const minus = findIn(zikrPage, "minusButton");
        const plus = findIn(zikrPage, "plusButton");
        const field = findIn(zikrPage, "countField");
        compare(state.count, 1);
        compare(field.text, "1");
        verify(!minus.enabled);

        mouseClick(plus);
        compare(state.count, 2);
        compare(field.text, "2");

        // Leading zeros stay as typed while they read as the count.
        mouseClick(field);
        keyClick(Qt.Key_A, Qt.ControlModifier);
        typeText("0042");
        compare(state.count, 42);
        compare(field.text, "0042");
        // A fifth digit is refused; letters are never taken.
        typeText("7x");
        compare(field.text, "0042");
        // A zero leaves the count where it was.
        keyClick(Qt.Key_A, Qt.ControlModifier);
        typeText("0");
        compare(state.count, 42);
        compare(field.text, "0");
        // Enter shows the count again and leaves the field.
        keyClick(Qt.Key_Return);
        compare(field.text, "42");
        verify(!field.activeFocus);

        mouseClick(findIn(zikrPage, "quickCount33"));
        compare(state.count, 33);
        compare(field.text, "33");
        verify(findIn(zikrPage, "quickCount33").selected);
        mouseClick(findIn(zikrPage, "quickCount33"));
        compare(state.count, 33);

        state.count = 9999;
        verify(!plus.enabled);
        verify(minus.enabled);
        compare(field.text, "9999");
    }

    function test_saving_needs_a_title_and_a_zikr() {
        const page = openSectionEditor("");
        mouseClick(findIn(page, "saveButton"));
        const error = findIn(page, "titleError");
        verify(error.visible);
        compare(error.text, "الرجاء كتابة اسم القسم");
        const title = findIn(page, "titleField");
        mouseClick(title);
        typeText("T");
        verify(!error.visible);
        mouseClick(findIn(page, "saveButton"));
        compare(SnackBar.current.message, "أضف ذكرًا واحدًا على الأقل");
        compare(navigator.currentItem, page);

        // The zikr editor refuses a blank text the same way.
        clickIn(page, "addFirstZikrButton");
        settle();
        const zikrPage = navigator.currentItem;
        mouseClick(findIn(zikrPage, "saveButton"));
        verify(findIn(zikrPage, "textError").visible);
        compare(findIn(zikrPage, "textError").text, "الرجاء كتابة نص الذكر");
        compare(navigator.currentItem, zikrPage);
    }
}
