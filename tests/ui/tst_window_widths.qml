import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The home shell at the three width classes: the bottom bar on a phone,
// the rail at the right edge from medium on, list and reader side by side
// when expanded; the reading column stays within its measure; the grid
// fills from the right; a resize across the classes keeps the open
// section, its position and the search text; F6 walks rail, list and
// reader; sheets are centred dialogs on a wide window.
TestCase {
    id: testCase
    name: "WindowWidths"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    readonly property string morning: "أذكار الصباح"

    Component {
        id: frameComponent
        // Stands for the window: the shell takes its width from here.
        Item {
            property alias navigator: navigator
            height: testCase.height
            NavigatorStack {
                id: navigator
                objectName: "navigator"
                anchors.fill: parent
                initialItem: HomeShell {}
            }
        }
    }

    function openShell(width) {
        const frame = createTemporaryObject(frameComponent, testCase, { width: width });
        const shell = frame.navigator.currentItem;
        waitForRendering(shell);
        return frame;
    }
    function sectionsPage(shell) {
        return Tree.find(shell, "sectionsTab");
    }
    // The grid tile of the section at `index`, brought into view.
    function tileAt(view, index) {
        view.positionViewAtIndex(index, ListView.Contain);
        tryVerify(() => view.itemAtIndex(index) && view.itemAtIndex(index).item);
        return Tree.find(view.itemAtIndex(index).item, "sectionCard");
    }
    // Where a tile is in the list's content.
    function placeOf(view, tile) {
        return tile.mapToItem(view.contentItem, 0, 0);
    }

    function cleanup() {
        AppScope.settings.gridLayout = true;
        AppScope.settings.readingMode = ReadingMode.Horizontal;
        AppScope.progress.resetToday();
    }

    function test_navigation_data() {
        return [
            { tag: "compact 400", width: 400, rail: false, split: false },
            { tag: "medium 700", width: 700, rail: true, split: false },
            { tag: "expanded 1280", width: 1280, rail: true, split: true }
        ];
    }
    function test_navigation(data) {
        const frame = openShell(data.width);
        const shell = frame.navigator.currentItem;
        const bar = Tree.find(shell, "navigationBar");
        const rail = Tree.find(shell, "navigationRail");
        compare(bar.visible, !data.rail);
        compare(rail.visible, data.rail);
        compare(shell.splitShown, data.split);
        const list = Tree.find(shell, "listPane");
        if (data.rail) {
            // At the right edge, the list to its left.
            const railBox = rail.mapToItem(frame, 0, 0, rail.width, rail.height);
            compare(railBox.x + railBox.width, data.width);
            compare(railBox.height, frame.height);
            const listBox = list.mapToItem(frame, 0, 0, list.width, list.height);
            compare(listBox.x + listBox.width, railBox.x);
            // The rail's destinations are tabs, the open one checked.
            const first = Tree.find(rail, "railTab0");
            compare(first.Accessible.role, Accessible.PageTab);
            verify(first.checked);
            mouseClick(Tree.find(rail, "railTab2"));
            compare(shell.tab, 2);
        } else {
            compare(bar.mapToItem(frame, 0, 0).y + bar.height, frame.height);
            compare(list.width, data.width);
        }
        // The reader pane beside the list only when expanded, and it
        // invites a choice until something is opened.
        const pane = Tree.find(shell, "sectionsReaderPane");
        shell.select(0);
        compare(pane.visible, data.split);
        if (data.split) {
            verify(list.width >= 360 && list.width <= 420, "list pane " + list.width);
            verify(Tree.find(pane, "readerPaneEmpty").visible);
        }
    }

    // The first tile's right edge sits at the content's right margin, and
    // from medium on a short last row starts from the right too; on a
    // phone it stays at the left margin.
    function test_grid_fills_from_the_right_data() {
        return [
            { tag: "compact 400", width: 400, shortRowFromRight: false },
            { tag: "medium 700", width: 700, shortRowFromRight: true },
            { tag: "expanded 1280", width: 1280, shortRowFromRight: true }
        ];
    }
    function test_grid_fills_from_the_right(data) {
        const frame = openShell(data.width);
        const page = sectionsPage(frame.navigator.currentItem);
        verify(page.gridMode);
        const view = page.list;
        const columns = page.gridColumns;
        const sections = view.count;
        verify(sections % columns !== 0, "the last row is short");
        const lastRow = Math.floor(sections / columns) * columns;
        for (const first of [0, lastRow]) {
            const end = Math.min(first + columns, sections);
            const tiles = [];
            for (let i = first; i < end; ++i)
                tiles.push(tileAt(view, i));
            // One row, in order from the right.
            for (let i = 1; i < tiles.length; ++i) {
                compare(placeOf(view, tiles[i]).y, placeOf(view, tiles[0]).y);
                fuzzyCompare(placeOf(view, tiles[i - 1]).x - placeOf(view, tiles[i]).x,
                             page.tileWidth + 12, 0.5);
            }
            if (first === 0 || data.shortRowFromRight)
                fuzzyCompare(tiles[0].mapToItem(view, tiles[0].width, 0).x, view.width - 16, 0.5);
            else
                fuzzyCompare(tiles[tiles.length - 1].mapToItem(view, 0, 0).x, 16, 0.5);
        }
    }

    // Expanded: a section opens beside the list, which stays; counting
    // there shows on the list's card; Escape closes the pane.
    function test_expanded_opens_in_the_pane() {
        const frame = openShell(1280);
        const shell = frame.navigator.currentItem;
        const page = sectionsPage(shell);
        const pane = Tree.find(shell, "sectionsReaderPane");
        page.pageState.openSection(morning);
        tryVerify(() => pane.hasReader);
        compare(frame.navigator.depth, 1);
        verify(page.visible);
        compare(pane.reader.title, morning);
        verify(!Tree.find(pane, "readerPaneEmpty").visible);
        // The keys go to the reader in the pane.
        verify(pane.reader.activeFocus);
        const state = pane.reader.screenState;
        const before = state.progressValue;
        keyClick(Qt.Key_Space);
        tryVerify(() => state.progressValue > before);

        // The back action closes the reader in the pane first.
        verify(shell.handleBack());
        tryVerify(() => !pane.hasReader);
        verify(Tree.find(pane, "readerPaneEmpty").visible);
        compare(frame.navigator.depth, 1);
    }

    // Keys in the pane: the reader opens with the focus on the current
    // zikr; Tab goes round the reader's own controls (the counter right
    // after the text, the app bar last) before it leaves; Escape gives the
    // focus back to what had it when the reader opened.
    function test_keyboard_in_the_pane() {
        const frame = openShell(1280);
        const shell = frame.navigator.currentItem;
        const page = sectionsPage(shell);
        const pane = Tree.find(shell, "sectionsReaderPane");
        const focused = () => testCase.Window.activeFocusItem;
        const opener = Tree.find(page, "sectionCard");
        opener.forceActiveFocus(Qt.TabFocusReason);
        verify(opener.activeFocus);
        page.pageState.openSection(morning);
        tryVerify(() => pane.hasReader && pane.reader.activeFocus);
        compare(focused().objectName, "currentZikr");

        const order = [];
        while (FocusReveal.isInside(focused(), pane.reader) && order.length < 20) {
            order.push(focused().objectName);
            keyClick(Qt.Key_Tab);
        }
        verify(order.length < 20, "Tab never left the reader");
        // The first zikr: no previous one.
        compare(order.slice(0, 3), ["currentZikr", "counterDisc", "nextButton"]);
        verify(order.indexOf("favoriteAction") > order.indexOf("nextButton"), order);
        verify(order.indexOf("menuAction") > order.indexOf("favoriteAction"), order);

        pane.takeFocus();
        keyClick(Qt.Key_Escape);
        tryVerify(() => !pane.hasReader);
        tryVerify(() => opener.activeFocus, 1000, "the focus is back where it was");
    }

    function test_favourites_open_in_their_pane() {
        AppScope.library.toggleFavorite(morning + "#0");
        const frame = openShell(1280);
        const shell = frame.navigator.currentItem;
        shell.select(1);
        const favourites = Tree.find(shell, "favoritesTab");
        favourites.pageState.read();
        const pane = Tree.find(shell, "favoritesReaderPane");
        tryVerify(() => pane.hasReader);
        compare(frame.navigator.depth, 1);
        verify(pane.visible);
        verify(!Tree.find(shell, "sectionsReaderPane").visible);
        AppScope.library.toggleFavorite(morning + "#0");
    }

    // The reading column stays within its measure however wide the
    // reader, in pages and in the list.
    function test_reading_measure_data() {
        return [
            { tag: "pages, full window", mode: ReadingMode.Horizontal, pane: false },
            { tag: "list, full window", mode: ReadingMode.List, pane: false },
            { tag: "pages, in the pane", mode: ReadingMode.Horizontal, pane: true },
            { tag: "list, in the pane", mode: ReadingMode.List, pane: true }
        ];
    }
    function test_reading_measure(data) {
        AppScope.settings.readingMode = data.mode;
        const frame = openShell(data.pane ? 1280 : 1400);
        const shell = frame.navigator.currentItem;
        let reader;
        if (data.pane) {
            sectionsPage(shell).pageState.openSection(morning);
            const pane = Tree.find(shell, "sectionsReaderPane");
            tryVerify(() => pane.hasReader);
            reader = pane.reader;
        } else {
            // Pushed over the shell, as a narrow window would.
            reader = Navigator.openReader(AppScope.library.sectionByTypeVariant(morning).azkar, 0, morning, false);
            tryVerify(() => !frame.navigator.busy);
            reader = reader.view;
        }
        waitForRendering(reader);
        let card = null;
        tryVerify(() => (card = Tree.find(reader, "zikrCard")) !== null && card.width > 0);
        const cap = Math.round(AppScope.settings.fontSize * 30) + 40;
        verify(card.width <= cap, "card " + card.width + " over " + cap);
        // Centred in the reader.
        const box = card.mapToItem(reader, 0, 0);
        fuzzyCompare(box.x + card.width / 2, reader.width / 2, 1);
    }

    // 1280 → 400 → 1280: the open section and its zikr, and the search
    // text with its results, all come through.
    function test_resize_keeps_what_the_user_is_doing() {
        const frame = openShell(1280);
        const shell = frame.navigator.currentItem;
        const page = sectionsPage(shell);
        const pane = Tree.find(shell, "sectionsReaderPane");
        page.pageState.openSection(morning);
        tryVerify(() => pane.hasReader);
        pane.reader.screenState.setPage(2);
        tryCompare(pane.reader.screenState, "index", 2);
        page.pageState.query = "سبحان";
        const results = page.pageState.results.count;
        verify(results > 0);

        frame.width = 400;
        tryVerify(() => frame.navigator.depth === 2 && !frame.navigator.busy);
        const screen = frame.navigator.currentItem;
        compare(screen.objectName, "readerScreen");
        compare(screen.title, morning);
        compare(screen.screenState.index, 2);
        verify(!pane.hasReader);
        compare(page.pageState.query, "سبحان");
        compare(page.searchField().text, "سبحان");

        frame.width = 1280;
        tryVerify(() => frame.navigator.depth === 1 && pane.hasReader);
        compare(pane.reader.title, morning);
        compare(pane.reader.screenState.index, 2);
        compare(page.pageState.query, "سبحان");
        compare(page.pageState.results.count, results);
    }

    // The list keeps its scroll position across the classes, as a list
    // and as a grid whose count of columns changes on the way.
    function test_resize_keeps_the_scroll_position_data() {
        return [
            { tag: "list", grid: false },
            { tag: "grid", grid: true }
        ];
    }
    function test_resize_keeps_the_scroll_position(data) {
        AppScope.settings.gridLayout = data.grid;
        const frame = openShell(700);
        // Short, so that the two built-in sections scroll.
        frame.height = 300;
        const page = sectionsPage(frame.navigator.currentItem);
        const view = page.list;
        waitForRendering(page);
        verify(view.contentHeight > view.height + 200);
        view.contentY = view.contentY + 200;
        const y = view.contentY;
        frame.width = 1280;
        waitForRendering(page);
        compare(view.contentY, y);
        frame.width = 400;
        waitForRendering(page);
        compare(view.contentY, y);
    }

    // Crossing a class boundary lays the grid out for the new width and
    // its class only: never for the new width beside the old class's rail
    // or reader, which would regroup every row on screen for nothing.
    function test_grid_columns_across_a_boundary_data() {
        return [
            { tag: "medium to compact", from: 600, to: 580, columns: [] },
            { tag: "compact to medium", from: 580, to: 600, columns: [] },
            { tag: "medium to expanded", from: 820, to: 840, columns: [2] },
            { tag: "expanded to medium", from: 840, to: 820, columns: [3] }
        ];
    }
    function test_grid_columns_across_a_boundary(data) {
        const frame = openShell(data.from);
        const page = sectionsPage(frame.navigator.currentItem);
        verify(page.gridMode);
        const seen = [];
        const record = () => seen.push(page.gridColumns);
        page.gridColumnsChanged.connect(record);
        frame.width = data.to;
        page.gridColumnsChanged.disconnect(record);
        compare(seen, data.columns);
        waitForRendering(page);
        // The tiles stand in rows of the new count.
        const view = page.list;
        const columns = page.gridColumns;
        verify(view.count > columns);
        const top = placeOf(view, tileAt(view, 0)).y;
        compare(placeOf(view, tileAt(view, columns - 1)).y, top);
        compare(placeOf(view, tileAt(view, columns)).y, top + page.tileHeight + 12);
    }

    // A resize to fewer or more columns moves the tiles: each section
    // keeps its tile (the same item, so nothing on it is made again) at
    // its place in the new rows.
    function test_column_change_moves_the_tiles_data() {
        return [
            { tag: "medium, compact, medium", widths: [700, 400, 700], columns: [3, 2, 3] },
            { tag: "compact 2, 3, 2", widths: [500, 520, 500], columns: [2, 3, 2] },
            { tag: "medium, expanded, medium", widths: [820, 840, 820], columns: [3, 2, 3] }
        ];
    }
    function test_column_change_moves_the_tiles(data) {
        verify(AppScope.library.sections.length >= 5);
        const frame = openShell(data.widths[0]);
        const page = sectionsPage(frame.navigator.currentItem);
        const view = page.list;
        const titles = AppScope.library.sections.map(s => s.title.trim());
        const tiles = [0, 1, 2, 3, 4].map(i => tileAt(view, i));
        for (let step = 0; step < data.widths.length; ++step) {
            if (step > 0) {
                frame.width = data.widths[step];
                waitForRendering(page);
            }
            const columns = page.gridColumns;
            compare(columns, data.columns[step]);
            const top = placeOf(view, tiles[0]).y;
            const start = placeOf(view, tiles[0]).x;
            for (let i = 0; i < tiles.length; ++i) {
                verify(tileAt(view, i) === tiles[i], "section " + i + " has a new tile");
                compare(tiles[i].title, titles[i]);
                const at = placeOf(view, tiles[i]);
                compare(at.y, top + Math.floor(i / columns) * (page.tileHeight + 12));
                // (A short last row's place is test_grid_fills_from_the_right's.)
                if ((Math.floor(i / columns) + 1) * columns <= view.count)
                    fuzzyCompare(start - at.x, (i % columns) * (page.tileWidth + 12), 0.5);
            }
        }
    }

    // F6 goes rail → list → reader → rail; Shift+F6 goes back.
    function test_f6_walks_the_panes() {
        const frame = openShell(1280);
        const shell = frame.navigator.currentItem;
        const page = sectionsPage(shell);
        const pane = Tree.find(shell, "sectionsReaderPane");
        const rail = Tree.find(shell, "navigationRail");
        const list = Tree.find(shell, "listPane");
        page.pageState.openSection(morning);
        tryVerify(() => pane.hasReader && pane.reader.activeFocus);
        const inside = zone => FocusReveal.isInside(testCase.Window.activeFocusItem, zone);
        keyClick(Qt.Key_F6);
        verify(inside(rail), "rail");
        keyClick(Qt.Key_F6);
        verify(inside(list), "list");
        keyClick(Qt.Key_F6);
        verify(inside(pane), "reader");
        keyClick(Qt.Key_F6, Qt.ShiftModifier);
        verify(inside(list), "back to the list");
        keyClick(Qt.Key_F6, Qt.ShiftModifier);
        verify(inside(rail), "back to the rail");
        // From the rail the arrows and Enter still choose a tab.
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        compare(shell.tab, 1);
    }

    Component {
        id: displaySheet
        DisplaySheet {}
    }
    Component {
        id: completionSheet
        CompletionSheet {
            title: "أحسنت"
            text: "x"
        }
    }
    // On a window this wide a sheet opens as a centred dialog.
    function test_sheets_are_dialogs_on_a_wide_window_data() {
        return [
            { tag: "display", component: displaySheet },
            { tag: "completion", component: completionSheet }
        ];
    }
    function test_sheets_are_dialogs_on_a_wide_window(data) {
        const sheet = createTemporaryObject(data.component, testCase);
        sheet.open();
        tryVerify(() => sheet.opened);
        verify(sheet.dialogMode);
        verify(sheet.width <= 560);
        fuzzyCompare(sheet.x + sheet.width / 2, testCase.width / 2, 1);
        fuzzyCompare(sheet.y + sheet.height / 2, testCase.height / 2, 1);
        sheet.close();
        tryVerify(() => !sheet.visible);
    }
}
