import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The real reorder screen, opened through the navigator: a card
// dragged by its handle, or after a long press anywhere on it, changes the
// library's order at the drop; Ctrl+arrows move the focused card; a card
// dropped in place changes nothing.
TestCase {
    id: testCase
    name: "ReorderSections"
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
    // The built-in sections after the evening, which these moves leave be.
    readonly property var rest: ["أذكار بعد الصلاة", "أذكار النوم", "أذكار الاستيقاظ"]

    function types() {
        return AppScope.library.sections.map(s => s.type);
    }
    function openScreen() {
        navigator = createTemporaryObject(navigatorComponent, testCase);
        const screen = Navigator.openReorderSections();
        verify(screen);
        tryVerify(() => !navigator.busy);
        waitForRendering(screen);
        return screen;
    }
    // Puts the built-in sections back in their first order.
    function cleanup() {
        if (types()[0] !== "أذكار الصباح")
            AppScope.library.moveSection(1, 0);
        AppScope.settings.themeMode = AppSettings.Light;
        Theme.finishAnimation();
        navigator = null;
    }

    function test_screen_shows_the_sections() {
        const screen = openScreen();
        compare(Tree.find(screen, "reorderList").count, 2 + rest.length);
        const card = screen.list.itemAtIndex(0);
        compare(card.title, "أذكار الصباح");
        compare(card.azkarCountLabel, Labels.azkarCount(39));
    }

    function test_drag_by_the_handle() {
        const screen = openScreen();
        const list = screen.list;
        const handle = Tree.find(list.itemAtIndex(0), "dragHandle");
        const start = handle.mapToItem(list, handle.width / 2, handle.height / 2);
        const second = list.itemAtIndex(1);
        const aim = second.mapToItem(list, 0, second.height / 2).y + 10;
        mousePress(handle, handle.width / 2, handle.height / 2);
        for (let i = 1; i <= 6; ++i) {
            mouseMove(list, start.x, start.y + (aim - start.y) * i / 6, -1, Qt.LeftButton);
            wait(10);
        }
        mouseRelease(list, start.x, aim);
        compare(types(), ["المساء", "أذكار الصباح", ...rest]);
        tryVerify(() => list.itemAtIndex(0).title === "أذكار المساء");
    }

    function test_long_press_anywhere_then_drag() {
        const screen = openScreen();
        const list = screen.list;
        const card = list.itemAtIndex(1);
        const first = list.itemAtIndex(0);
        const start = card.mapToItem(list, card.width / 2, card.height / 2);
        const aim = first.mapToItem(list, 0, first.height / 2).y - 10;
        mousePress(card, card.width / 2, card.height / 2);
        // Before the long-press delay nothing is carried.
        verify(!screen.dragger.active);
        tryVerify(() => screen.dragger.active, 2000);
        for (let i = 1; i <= 6; ++i) {
            mouseMove(list, start.x, start.y + (aim - start.y) * i / 6, -1, Qt.LeftButton);
            wait(10);
        }
        mouseRelease(list, start.x, aim);
        compare(types(), ["المساء", "أذكار الصباح", ...rest]);
    }

    function test_dropped_in_place_changes_nothing() {
        const screen = openScreen();
        const handle = Tree.find(screen.list.itemAtIndex(0), "dragHandle");
        mousePress(handle);
        mouseMove(handle, handle.width / 2, handle.height / 2 + 6, -1, Qt.LeftButton);
        mouseRelease(handle, handle.width / 2, handle.height / 2 + 6);
        compare(types(), ["أذكار الصباح", "المساء", ...rest]);
    }

    function test_keyboard_moves() {
        const screen = openScreen();
        screen.list.itemAtIndex(0).forceActiveFocus();
        keyClick(Qt.Key_Down, Qt.ControlModifier);
        compare(types(), ["المساء", "أذكار الصباح", ...rest]);
        keyClick(Qt.Key_Up, Qt.ControlModifier);
        compare(types(), ["أذكار الصباح", "المساء", ...rest]);
    }
}
