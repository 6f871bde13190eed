import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The real settings tab: every setting changed through its control ends up
// in preferences.json in its stored form; the font sheet marks and sets the
// font; the Hijri buttons stop at the ends; the reset asks first and acts
// only on yes; the keyboard reaches every control.
TestCase {
    id: testCase
    name: "SettingsPage"
    when: windowShown
    visible: true
    width: 420
    height: 820

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: pageComponent
        SettingsPage {
            anchors.fill: parent
        }
    }

    // The segment of a segmented button with this label.
    function segment(control, label) {
        const found = Tree.findAll(control, item => item.text === label && item.hasOwnProperty("selected"));
        verify(found.length === 1, "segment " + label);
        return found[0];
    }

    function stored() {
        // The runner allows file reads (QML_XHR_ALLOW_FILE_READ).
        const request = new XMLHttpRequest();
        request.open("GET", "file://" + testDataDir + "/preferences.json", false);
        request.send(null);
        const text = request.status === 0 || request.status === 200 ? request.responseText : "";
        return text === "" ? ({}) : JSON.parse(text);
    }

    // The store writes in the background: wait for the file to say it.
    function expectStored(key, value) {
        tryVerify(() => stored()[key] === value, 3000,
                  key + " stored as " + JSON.stringify(value) + ", file has "
                  + JSON.stringify(stored()[key]));
    }

    // Scrolls the row into view, then clicks it.
    function clickRow(page, item) {
        page.reveal(item);
        waitForRendering(page);
        mouseClick(item);
    }

    function morningZikr() {
        return AppScope.library.sections[0].azkar[0];
    }

    function init() {
        const s = AppScope.settings;
        s.themeMode = AppSettings.System;
        s.readingFont = "ArbFONTS-Amiri";
        s.fontSize = 24;
        s.readingMode = ReadingMode.Horizontal;
        s.tapToCount = true;
        s.autoAdvance = true;
        s.haptics = true;
        s.hijriOffset = 0;
        Theme.finishAnimation();
        SnackBar.hideCurrent();
    }

    function cleanup() {
        AppScope.progress.resetToday();
        SnackBar.hideCurrent();
    }

    function test_every_setting_reaches_the_store() {
        const page = createTemporaryObject(pageComponent, testCase);
        waitForRendering(page);

        // Theme: the three segments, each stored by its name.
        const themes = Tree.find(page, "themeSegments");
        compare(themes.currentIndex, 1);
        mouseClick(segment(themes, "داكن"));
        expectStored("themeMode", "dark");
        compare(themes.currentIndex, 2);
        mouseClick(segment(themes, "فاتح"));
        expectStored("themeMode", "light");
        mouseClick(segment(themes, "تلقائي"));
        expectStored("themeMode", "system");

        // Reading font, through the sheet.
        const fontRow = Tree.find(page, "fontRow");
        compare(fontRow.subtitle, "أميري");
        clickRow(page, fontRow);
        const sheet = page.fontSheet;
        tryCompare(sheet, "opened", true);
        const ruqaa = Tree.find(sheet.contentItem, "fontRow_ArefRuqaa");
        verify(ruqaa);
        // The sheet is full: the row is further down its list.
        clickRow(page, ruqaa);
        tryCompare(sheet, "visible", false);
        expectStored("fontFamily", "ArefRuqaa");
        compare(fontRow.subtitle, "رقعة");
        compare(Tree.find(page, "fontPreviewText").font.family, "ArefRuqaa");

        // Font size: three steps up from 24 (left is up, right to left).
        const sliderRow = Tree.find(page, "fontSizeSlider");
        const slider = Tree.findAll(sliderRow, item => item.objectName === "fontSizeSlider"
                                                  && item !== sliderRow)[0];
        verify(slider);
        page.reveal(sliderRow);
        slider.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Left);
        keyClick(Qt.Key_Left);
        keyClick(Qt.Key_Left);
        expectStored("fontSize", 27);
        compare(Tree.find(page, "fontSizeCaption").text, "27");

        // Reading mode: the list is stored as "scroll".
        const modes = Tree.find(page, "readingModeSelector");
        page.reveal(modes);
        waitForRendering(page);
        mouseClick(segment(modes, "قائمة"));
        expectStored("azkarDirection", "scroll");
        mouseClick(segment(modes, "عمودي"));
        expectStored("azkarDirection", "vertical");

        // Reading background: paper and dim, each stored by its name, the
        // page following at once; then the theme's own again.
        const backgrounds = Tree.find(page, "readingBackgroundSelector");
        page.reveal(backgrounds);
        waitForRendering(page);
        mouseClick(segment(backgrounds, "ورقية"));
        expectStored("readingBackground", "paper");
        verify(!Theme.dark);
        mouseClick(segment(backgrounds, "رمادية خافتة"));
        expectStored("readingBackground", "dim");
        verify(Theme.dark);
        mouseClick(segment(backgrounds, "حسب المظهر"));
        expectStored("readingBackground", "theme");

        // The three switches: a click on the row, a click on the switch
        // itself, and Space on the focused row.
        const tapRow = Tree.find(page, "tapToCountRow");
        clickRow(page, tapRow);
        expectStored("tapToCount", false);

        const advanceRow = Tree.find(page, "autoAdvanceRow");
        page.reveal(advanceRow);
        waitForRendering(page);
        const advanceSwitch = Tree.find(advanceRow, "rowSwitch");
        verify(advanceSwitch);
        mouseClick(advanceSwitch);
        expectStored("autoAdvance", false);
        // The switch still follows the store after a click changed it.
        AppScope.settings.autoAdvance = true;
        compare(advanceSwitch.checked, true);
        mouseClick(advanceSwitch);
        expectStored("autoAdvance", false);
        compare(advanceSwitch.checked, false);

        const hapticsRow = Tree.find(page, "hapticsRow");
        hapticsRow.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        expectStored("haptics", false);
        compare(hapticsRow.on, false);

        // Hijri offset: up to the end, then down to the other end.
        const plus = Tree.find(page, "hijriPlus");
        const minus = Tree.find(page, "hijriMinus");
        const offsetState = Tree.find(page, "hijriOffsetState");
        page.reveal(Tree.find(page, "hijriOffsetTile"));
        waitForRendering(page);
        compare(offsetState.text, "بدون تعديل");
        mouseClick(plus);
        compare(offsetState.text, "بزيادة يوم");
        mouseClick(plus);
        compare(offsetState.text, "بزيادة يومين");
        verify(!plus.enabled);
        verify(minus.enabled);
        mouseClick(plus); // disabled: nothing
        compare(AppScope.settings.hijriOffset, 2);
        expectStored("hijriOffset", 2);
        for (let i = 0; i < 4; ++i)
            mouseClick(minus);
        compare(offsetState.text, "بإنقاص يومين");
        verify(!minus.enabled);
        verify(plus.enabled);
        mouseClick(minus);
        compare(AppScope.settings.hijriOffset, -2);
        expectStored("hijriOffset", -2);
        // The date sits inside its card, right to left as everything else.
        const tile = Tree.find(page, "hijriOffsetTile");
        const date = Tree.find(page, "hijriDate");
        verify(date.text !== "");
        const at = date.mapToItem(tile, 0, 0);
        verify(at.x >= 0 && at.x + date.width <= tile.width, "date at " + at.x);
        verify(at.x > plus.mapToItem(tile, 0, 0).x, "date after the buttons, right to left");

        // Everything together, as the file holds it now.
        const file = stored();
        compare(file.themeMode, "system");
        compare(file.fontFamily, "ArefRuqaa");
        compare(file.fontSize, 27);
        compare(file.azkarDirection, "vertical");
        compare(file.tapToCount, false);
        compare(file.autoAdvance, false);
        compare(file.haptics, false);
        compare(file.hijriOffset, -2);
    }

    // A switch row's state changes once for each flip, however it is made:
    // a screen reader reads out every change of the focused row's state.
    function test_switch_row_changes_state_once_data() {
        return [
            { tag: "click" },
            { tag: "space", key: Qt.Key_Space },
            { tag: "return", key: Qt.Key_Return }
        ];
    }
    function test_switch_row_changes_state_once(data) {
        const page = createTemporaryObject(pageComponent, testCase);
        waitForRendering(page);
        const row = Tree.find(page, "hapticsRow");
        page.reveal(row);
        waitForRendering(page);
        const changes = createTemporaryObject(spyComponent, testCase,
                                              { target: row, signalName: "checkedChanged" });
        if (data.key === undefined) {
            mouseClick(row);
        } else {
            row.forceActiveFocus(Qt.TabFocusReason);
            keyClick(data.key);
        }
        compare(AppScope.settings.haptics, false);
        compare(row.checked, false);
        compare(changes.count, 1);
    }

    function test_font_sheet_draws_each_font_and_marks_the_current() {
        AppScope.settings.readingFont = "AM_Thulth";
        const page = createTemporaryObject(pageComponent, testCase);
        clickRow(page, Tree.find(page, "fontRow"));
        const sheet = page.fontSheet;
        tryCompare(sheet, "opened", true);

        const rows = Tree.findAll(sheet.contentItem, item => item.objectName.startsWith("fontRow_"));
        compare(rows.map(row => row.family), AppFonts.families());
        for (const row of rows) {
            const sample = Tree.findAll(row, item => item.text === "سُبْحَانَ اللَّهِ وَبِحَمْدِهِ")[0];
            compare(sample.font.family, row.family);
            compare(sample.font.pixelSize, 22);
            compare(Tree.find(row, "currentFontCheck").visible, row.family === "AM_Thulth", row.family);
        }
        // Eight fonts in their own faces are more than 80 % of the window.
        compare(sheet.height, testCase.height * 0.8);

        // The current font again: closes, and nobody hears of a change.
        let changes = 0;
        const count = () => ++changes;
        AppScope.settings.changed.connect(count);
        clickRow(page, rows.find(row => row.family === "AM_Thulth"));
        tryCompare(sheet, "visible", false);
        AppScope.settings.changed.disconnect(count);
        compare(changes, 0);
        compare(AppScope.settings.readingFont, "AM_Thulth");
    }

    function test_reset_asks_first_data() {
        return [
            { tag: "yes", answer: "accept", resets: true },
            { tag: "no", answer: "reject", resets: false },
            { tag: "escape", answer: "escape", resets: false },
            { tag: "tap outside", answer: "outside", resets: false }
        ];
    }

    function test_reset_asks_first(data) {
        const zikr = morningZikr();
        AppScope.progress.increment(zikr);
        compare(AppScope.progress.done(zikr), 1);

        const page = createTemporaryObject(pageComponent, testCase);
        clickRow(page, Tree.find(page, "resetProgressRow"));
        const dialog = page.resetDialog;
        tryCompare(dialog, "opened", true);
        compare(dialog.title, "تصفير تقدّم اليوم؟");
        compare(AppScope.progress.done(zikr), 1);

        if (data.answer === "accept")
            mouseClick(Tree.find(dialog.footer, "acceptButton"));
        else if (data.answer === "reject")
            mouseClick(Tree.find(dialog.footer, "rejectButton"));
        else if (data.answer === "escape")
            keyClick(Qt.Key_Escape);
        else
            mouseClick(testCase, 10, 10);
        tryCompare(dialog, "visible", false);

        compare(AppScope.progress.done(zikr), data.resets ? 0 : 1);
        if (data.resets)
            compare(SnackBar.current.message, "تمّ تصفير التقدّم");
        else
            compare(SnackBar.current, null);
    }

    // Rows that could do nothing are not shown: vibration where the device
    // has none (its stored value stays), rating where the build names no
    // store page.
    function test_rows_that_would_do_nothing_are_hidden_data() {
        return [
            { tag: "vibrates", available: true },
            { tag: "no vibration", available: false }
        ];
    }

    function test_rows_that_would_do_nothing_are_hidden(data) {
        testHaptics.available = data.available;
        AppScope.settings.haptics = true;
        const page = createTemporaryObject(pageComponent, testCase);
        testHaptics.available = true;
        waitForRendering(page);
        const row = Tree.find(page, "hapticsRow");
        compare(row.visible, data.available);
        if (!data.available) {
            // The row above sits right on the next group title.
            const above = Tree.find(page, "autoAdvanceRow");
            const group = row.parent.parent;
            fuzzyCompare(above.mapToItem(page, 0, 0).y + above.height + 4,
                         group.mapToItem(page, 0, 0).y + group.height, 0.5);
        }
        compare(AppScope.settings.haptics, true);

        compare(Tree.find(page, "rateRow").visible, page.pageState.storeUrl !== "");
    }

    function test_keyboard_reaches_every_control() {
        const page = createTemporaryObject(pageComponent, testCase);
        waitForRendering(page);
        const list = Tree.find(page, "settingsList");
        const themes = Tree.find(page, "themeSegments");
        compare(list.contentY, 0);
        segment(themes, "فاتح").forceActiveFocus(Qt.TabFocusReason);

        const reached = [];
        for (let i = 0; i < 100; ++i) {
            const item = testCase.Window.activeFocusItem;
            if (item && item.objectName !== "")
                reached.push(item.objectName);
            if (item && item.objectName === "shareRow")
                break;
            keyClick(Qt.Key_Tab);
        }
        const rows = ["fontRow", "tapToCountRow", "autoAdvanceRow", "hapticsRow",
                      "hijriMinus", "hijriPlus", "resetProgressRow", "rateRow", "shareRow"];
        for (const name of rows) {
            // A hidden row is no stop.
            const shown = Tree.find(page, name).visible;
            compare(reached.indexOf(name) >= 0, shown, name + " reached, got " + reached);
        }
        compare(Tree.find(page, "hapticsRow").visible, true);
        // The version row does nothing, so it is no stop: after sharing,
        // Tab leaves the list.
        keyClick(Qt.Key_Tab);
        verify(testCase.Window.activeFocusItem.objectName !== "versionRow");
        keyClick(Qt.Key_Backtab);
        compare(testCase.Window.activeFocusItem.objectName, "shareRow");
        // The list scrolled along with the focus.
        verify(list.contentY > 0);
        const share = Tree.find(page, "shareRow");
        const top = share.mapToItem(list, 0, 0).y;
        verify(top >= 0 && top + share.height <= list.height, "focused row in view");
    }
}
