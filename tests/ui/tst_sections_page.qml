import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The real sections page under a navigator: the now-card follows the
// clock across 03:00, white space keeps the sections while hiding the add
// button, a bare word finds vowelled azkar and a hit opens the reader at
// its zikr, Ctrl+F and Escape drive the field, the layout button switches
// list and grid, and the options sheet of a built-in section has no edit or
// delete.
TestCase {
    id: testCase
    name: "SectionsPage"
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
            initialItem: SectionsPage {}
        }
    }

    Component {
        id: shortNavigatorComponent
        NavigatorStack {
            objectName: "navigator"
            width: 420
            height: 450
            initialItem: SectionsPage {}
        }
    }

    property var navigator: null

    function openPage(hour, minute) {
        navigator = createTemporaryObject(navigatorComponent, testCase);
        const page = navigator.currentItem;
        page.pageState.clockOverride = new Date(2026, 2, 5, hour, minute);
        waitForRendering(page);
        return page;
    }

    function init() {
        AppScope.settings.themeMode = AppSettings.Light;
        AppScope.settings.gridLayout = false;
        Theme.finishAnimation();
    }
    function cleanup() {
        AppScope.progress.resetToday();
        SnackBar.hideCurrent();
        navigator = null;
    }

    function test_now_card_follows_the_clock_data() {
        return [
            { tag: "02:59", hour: 2, minute: 59, title: "أذكار المساء", caption: "وقت أذكار المساء" },
            { tag: "03:00", hour: 3, minute: 0, title: "أذكار الصباح", caption: "وقت أذكار الصباح" },
            { tag: "11:59", hour: 11, minute: 59, title: "أذكار الصباح", caption: "وقت أذكار الصباح" },
            { tag: "12:00", hour: 12, minute: 0, title: "أذكار المساء", caption: "وقت أذكار المساء" }
        ];
    }
    function test_now_card_follows_the_clock(data) {
        const page = openPage(data.hour, data.minute);
        const card = Tree.find(page, "nowCard");
        verify(card && card.visible);
        compare(Tree.find(card, "nowTitle").text, data.title);
        compare(page.pageState.nowCaption, data.caption);
        compare(Tree.find(card, "nowButton").text, "ابدأ الآن");
        verify(card.Accessible.name.indexOf(data.title) >= 0);

        // The card opens its section at the reader's own start.
        mouseClick(card, 10, 10);
        tryVerify(() => !navigator.busy && navigator.depth === 2);
        compare(navigator.currentItem.title, data.title);
        compare(navigator.currentItem.startIndex, undefined);
    }

    // The header lays itself out after the list has placed it; a page
    // taller than its window must still open at the top, header showing.
    function test_opens_at_the_top_when_the_sections_overflow_data() {
        return [{ tag: "list", grid: false }, { tag: "grid", grid: true }];
    }
    function test_opens_at_the_top_when_the_sections_overflow(data) {
        AppScope.settings.gridLayout = data.grid;
        navigator = createTemporaryObject(shortNavigatorComponent, testCase);
        const page = navigator.currentItem;
        waitForRendering(page);
        wait(50);
        const view = page.list;
        verify(view.contentHeight > view.height, "the sections must overflow this window");
        fuzzyCompare(view.contentY, view.originY, 0.5);
        verify(view.headerItem.height > 100);
    }

    Component {
        id: zikrStateComponent
        ZikrEditorScreenState {}
    }
    Component {
        id: sectionStateComponent
        SectionEditorScreenState {}
    }

    // Makes a section of the user's own through the editors' states, as the
    // editor screens do; returns its type.
    function addSection(title) {
        const zikrState = createTemporaryObject(zikrStateComponent, testCase);
        let zikr = null;
        zikrState.closeRequested.connect(result => zikr = result);
        zikrState.setText("سبحان الله");
        zikrState.save();
        verify(zikr !== null);
        const sectionState = createTemporaryObject(sectionStateComponent, testCase);
        sectionState.setTitle(title);
        sectionState.addZikr(zikr);
        sectionState.save();
        const made = AppScope.library.sections.find(s => s.title === title);
        verify(made !== undefined, title);
        return made.type;
    }

    // The list keeps the row of a deleted section for reuse, where it was:
    // it must not stay in sight, nor in the tree a screen reader reads,
    // with the card it last showed.
    function test_deleted_section_leaves_no_card_data() {
        return [{ tag: "list", grid: false }, { tag: "grid", grid: true }];
    }
    function test_deleted_section_leaves_no_card(data) {
        AppScope.settings.gridLayout = data.grid;
        const before = AppScope.library.sections.length;
        // Seven sections make four rows of the grid, the last with one tile.
        const kept = addSection("قسم يبقى");
        const gone = addSection("قسم يحذف");
        compare(AppScope.library.sections.length, before + 2);
        const page = openPage(8, 0);
        const view = page.list;
        view.positionViewAtEnd();
        waitForRendering(page);
        const shown = it => {
            for (let p = it; p && p !== page; p = p.parent) {
                if (!p.visible)
                    return false;
            }
            return true;
        };
        const titles = () => Tree.findAll(view, it => it.objectName === "sectionCard" && shown(it)
                                                    && it.section).map(c => c.section.title);
        tryVerify(() => titles().indexOf("قسم يحذف") >= 0, 2000, titles().join("|"));
        AppScope.library.deleteSection(gone);
        waitForRendering(page);
        tryVerify(() => titles().indexOf("قسم يحذف") < 0, 2000, titles().join("|"));
        verify(titles().indexOf("قسم يبقى") >= 0, titles().join("|"));
        AppScope.library.deleteSection(kept);
    }

    function test_white_space_keeps_the_sections() {
        const page = openPage(8, 0);
        const field = page.searchField();
        field.forceActiveFocus();
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Space);
        compare(field.text, "  ");
        verify(!Tree.find(page, "addSectionButton").visible);
        verify(Tree.find(page, "clearSearchButton").visible);
        verify(!page.pageState.searching);
        verify(Tree.find(page, "nowCard").visible);
        compare(Tree.findAll(page.list, it => it.objectName === "sectionCard" && it.visible).length, AppScope.library.sections.length);

        // The clear button empties the field and leaves it.
        mouseClick(Tree.find(page, "clearSearchButton"));
        compare(field.text, "");
        verify(!field.activeFocus);
        verify(Tree.find(page, "addSectionButton").visible);
        verify(!Tree.find(page, "clearSearchButton").visible);
    }

    function test_bare_word_finds_vowelled_azkar_and_opens_the_hit() {
        const page = openPage(8, 0);
        const field = page.searchField();
        field.forceActiveFocus();
        field.text = "اللهم";
        verify(page.pageState.searching);
        const results = page.pageState.results;
        verify(results.count > 2);
        compare(page.list.count, results.count);
        const countLine = Tree.find(page, "resultsCount");
        verify(countLine.visible);
        // Arabic counts by the last two digits: 3 to 10 take the plural,
        // 11 to 99 and 100 to 102 the singular.
        const n = results.count;
        compare(countLine.text, n % 100 >= 3 && n % 100 <= 10 ? n + " نتائج" : n + " نتيجة");
        // A screen reader reads the count, and hears it change.
        compare(countLine.Accessible.role, Accessible.StaticText);
        compare(countLine.Accessible.name, countLine.text);
        verify(!Tree.find(page, "nowCard").visible);
        verify(!Tree.find(page, "addSectionButton").visible);
        waitForRendering(page);

        // Every match of the first hit is painted in the gold pair.
        const cards = Tree.findAll(page.list, it => it.objectName === "searchResultCard" && it.visible);
        verify(cards.length > 0);
        const excerpt = Tree.find(cards[0], "excerpt");
        verify(excerpt.highlights.length > 0);
        compare(excerpt.highlightColor, Theme.secondaryContainer);
        compare(excerpt.highlightTextColor, Theme.onSecondaryContainer);
        verify(excerpt.lineCount <= 3);
        // The zikr's text holds the vowelled form, not the bare query.
        verify(cards[0].hit.zikr.text.indexOf("اللهم") < 0);

        const zikrIndex = cards[0].hit.zikrIndex;
        const title = cards[0].hit.sectionTitle;
        mouseClick(cards[0], 40, 40);
        tryVerify(() => !navigator.busy && navigator.depth === 2);
        compare(navigator.currentItem.title, title);
        compare(navigator.currentItem.startIndex, zikrIndex);
        compare(navigator.currentItem.screenState.index, zikrIndex);
        verify(!field.activeFocus);
        navigator.pop(null);
        tryVerify(() => !navigator.busy);
        // The query is still there on return.
        compare(field.text, "اللهم");

        // The evening's opening words, typed bare.
        field.text = "امسينا وامسى";
        compare(results.count, 3);
        compare(countLine.Accessible.name, "3 نتائج");
    }

    // The sections of the rest of the day are searched like the others.
    function test_search_reaches_the_sections_of_the_rest_of_the_day() {
        const page = openPage(8, 0);
        const rows = [
            ["اعني على ذكرك", "أذكار بعد الصلاة"],
            ["قني عذابك يوم تبعث عبادك", "أذكار النوم"],
            ["عافاني في جسدي", "أذكار الاستيقاظ"],
        ];
        for (const [query, title] of rows) {
            page.searchField().text = query;
            compare(page.pageState.results.count, 1, query);
            waitForRendering(page);
            const cards = Tree.findAll(page.list, it => it.objectName === "searchResultCard" && it.visible);
            compare(cards.length, 1, query);
            compare(cards[0].hit.sectionTitle, title);
        }
    }

    function test_no_results_shows_the_empty_state() {
        const page = openPage(8, 0);
        // A tanween mark alone folds to nothing.
        page.searchField().text = "ً";
        verify(page.pageState.searching);
        compare(page.pageState.results.count, 0);
        const empty = Tree.find(page.list, "sectionsEmptyState");
        verify(empty.visible);
        compare(empty.title, "لا توجد نتائج");
        compare(empty.message, "جرّب كلمة أخرى؛ البحث لا يتأثر بالتشكيل أو الهمزات.");
        verify(!Tree.find(page, "resultsCount").visible);
    }

    function test_ctrl_f_and_escape() {
        const page = openPage(8, 0);
        const field = page.searchField();
        verify(!field.activeFocus);
        page.list.contentY = 200;
        keySequence(StandardKey.Find);
        verify(field.activeFocus);
        field.text = "سبحان";
        verify(page.pageState.searching);
        // The field lives on while the list switches to the results.
        compare(page.searchField(), field);
        verify(field.activeFocus);
        keyClick(Qt.Key_Escape);
        compare(field.text, "");
        verify(!field.activeFocus);
        verify(!page.pageState.searching);
    }

    // The grid's items lie one under the other within their row while each
    // draws its tile at the row's top. Wherever the list stands, reached
    // step by step or by a jump, every row in sight is drawn whole: each
    // of its tiles is there, and painted.
    function test_grid_rows_in_sight_are_whole() {
        const added = [];
        try {
            for (let i = 0; i < 15; ++i)
                added.push(addSection("قسم للتمرير " + (i + 1)));
            AppScope.settings.gridLayout = true;
            const page = openPage(8, 0);
            const view = page.list;
            const columns = page.gridColumns;
            verify(columns > 1);
            const shown = i => view.itemAtIndex(i) && view.itemAtIndex(i).visible
                               && view.itemAtIndex(i).item
                               ? Tree.find(view.itemAtIndex(i).item, "sectionCard") : null;
            const check = where => {
                waitForRendering(view);
                const image = grabImage(view);
                // Clear of the floating button at the bottom.
                const bottom = view.height - 80;
                let rows = 0;
                for (let first = 0; first + columns <= view.count; first += columns) {
                    const seen = [];
                    for (let i = first; i < first + columns; ++i)
                        seen.push(shown(i));
                    const any = seen.find(t => t);
                    if (!any)
                        continue;
                    const top = Math.max(0, any.mapToItem(view, 0, 0).y);
                    const end = Math.min(bottom, any.mapToItem(view, 0, any.height).y);
                    if (end <= top)
                        continue;
                    ++rows;
                    for (let c = 0; c < columns; ++c) {
                        const tile = seen[c];
                        verify(tile, where + ": section " + (first + c) + " missing");
                        // Looked at in the middle, clear of the round corners.
                        if (end - top < 40)
                            continue;
                        const x = tile.mapToItem(view, tile.width / 2, 0).x;
                        verify(!Qt.colorEqual(image.pixel(x, (top + end) / 2), Theme.pageBackground),
                               where + ": section " + (first + c) + " not drawn");
                    }
                }
                verify(rows > 0, where);
            };
            for (let y = 0; !view.atYEnd; y += 67) {
                view.contentY = Math.min(y, view.originY + view.contentHeight - view.height);
                check("at " + view.contentY);
            }
            for (const index of [0, view.count - 1, 7, 3, 12]) {
                view.positionViewAtIndex(index, ListView.Center);
                check("around section " + index);
            }
        } finally {
            for (const type of added)
                AppScope.library.deleteSection(type);
        }
    }

    function test_layout_button_switches_list_and_grid() {
        const page = openPage(8, 0);
        const button = Tree.find(page, "layoutButton");
        compare(button.tooltip, "عرض كشبكة");
        mouseClick(button);
        verify(AppScope.settings.gridLayout);
        compare(button.tooltip, "عرض كقائمة");
        waitForRendering(page);
        const tiles = Tree.findAll(page.list, it => it.objectName === "sectionCard" && it.visible);
        compare(tiles.length, AppScope.library.sections.length);
        for (const tile of tiles) {
            verify(tile.grid);
            verify(tile.width <= 230);
            compare(tile.height, 172);
        }
        // Side by side in one row.
        compare(tiles[0].mapToItem(page.list, 0, 0).y, tiles[1].mapToItem(page.list, 0, 0).y);
        verify(tiles[0].mapToItem(page.list, 0, 0).x > tiles[1].mapToItem(page.list, 0, 0).x);
        mouseClick(button);
        verify(!AppScope.settings.gridLayout);
    }

    function test_theme_button_flips_what_is_on_screen() {
        const page = openPage(8, 0);
        const button = Tree.find(page, "themeButton");
        compare(button.tooltip, "الوضع الداكن");
        mouseClick(button);
        compare(AppScope.settings.themeMode, AppSettings.Dark);
        Theme.finishAnimation();
        compare(button.tooltip, "الوضع الفاتح");
    }

    function test_options_of_a_built_in_section() {
        const page = openPage(8, 0);
        const cards = Tree.findAll(page.list, it => it.objectName === "sectionCard" && it.visible);
        cards[0].optionsRequested();
        const sheet = page.optionsSheet;
        tryVerify(() => sheet.opened);
        const values = sheet.items.map(item => item.value);
        compare(values, ["read", "pdf"]);
        compare(sheet.items[0].text, "بدء القراءة");

        // Read: the sheet closes, then the reader opens.
        const read = Tree.find(sheet.contentItem, "option_read");
        verify(read);
        mouseClick(read);
        tryVerify(() => !sheet.visible);
        tryVerify(() => !navigator.busy && navigator.depth === 2);
        navigator.pop(null);
        tryVerify(() => !navigator.busy);

        // Once counted today, reset is offered and clears the section.
        const morning = AppScope.library.sectionByTypeVariant("أذكار الصباح");
        AppScope.progress.increment(morning.azkar[0]);
        cards[0].optionsRequested();
        tryVerify(() => sheet.opened);
        compare(sheet.items.map(item => item.value), ["read", "pdf", "reset"]);
        compare(sheet.items[0].text, "متابعة القراءة");
        mouseClick(Tree.find(sheet.contentItem, "option_reset"));
        tryVerify(() => !sheet.visible);
        compare(AppScope.progress.done(morning.azkar[0]), 0);
    }
}
