import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The real favourites page under a navigator: the empty state and its
// button, the read-all card and reading one or all (with section names),
// removal with "تراجع" back into the old place, and dragging a card by its
// handle (or Ctrl+arrows) to a new place.
TestCase {
    id: testCase
    name: "FavoritesPage"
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
            initialItem: FavoritesPage {}
        }
    }
    SignalSpy {
        id: browseSpy
        signalName: "browse"
    }

    property var navigator: null
    readonly property var morning: AppScope.library.sections[0].azkar

    function cards(page) {
        const out = [];
        for (let i = 0; i < page.list.count; ++i)
            out.push(page.list.itemAtIndex(i));
        return out;
    }
    function ids() {
        return AppScope.library.favoriteIds.slice();
    }
    function openPage(marks) {
        for (const i of marks)
            AppScope.library.toggleFavorite(morning[i].id);
        navigator = createTemporaryObject(navigatorComponent, testCase);
        const page = navigator.currentItem;
        waitForRendering(page);
        return page;
    }

    function init() {
        AppScope.settings.themeMode = AppSettings.Light;
        Theme.finishAnimation();
    }
    function cleanup() {
        for (const id of AppScope.library.favoriteIds.slice())
            AppScope.library.removeFavorite(id);
        AppScope.progress.resetToday();
        SnackBar.hideCurrent();
        navigator = null;
    }

    function test_empty_state_sends_to_the_sections() {
        const page = openPage([]);
        const empty = Tree.find(page, "favoritesEmptyState");
        verify(empty.visible);
        compare(empty.title, "لا توجد أذكار مفضلة بعد");
        compare(empty.actionText, "تصفّح الأذكار");
        verify(!page.list.visible);
        browseSpy.target = page;
        browseSpy.clear();
        empty.actionClicked();
        compare(browseSpy.count, 1);
    }

    // Marked in the reader while the tab is alive: it shows up here.
    function test_follows_new_favourites() {
        const page = openPage([]);
        verify(Tree.find(page, "favoritesEmptyState").visible);
        AppScope.library.toggleFavorite(morning[16].id);
        verify(!Tree.find(page, "favoritesEmptyState").visible);
        compare(page.list.count, 1);
        AppScope.library.toggleFavorite(morning[3].id);
        compare(page.list.count, 2);
        tryVerify(() => cards(page)[1] && cards(page)[1].zikrId === morning[3].id);
    }

    function test_read_one_or_all() {
        const page = openPage([0, 1, 4]);
        compare(page.list.count, 3);
        AppScope.progress.increment(morning[0]);
        compare(Tree.find(page, "readAllProgress").text, "أتممت 1 من 3 اليوم");
        verify(Tree.find(cards(page)[0], "doneIcon").visible);
        verify(!Tree.find(cards(page)[1], "doneIcon").visible);

        // The third card: the reader over all favourites, at the third.
        mouseClick(cards(page)[2]);
        tryVerify(() => !navigator.busy && navigator.depth === 2);
        let reader = navigator.currentItem;
        compare(reader.title, "المفضلة");
        compare(reader.azkar.length, 3);
        compare(reader.startIndex, 2);
        verify(reader.showSectionNames);
        navigator.pop(null);
        tryVerify(() => !navigator.busy);

        mouseClick(Tree.find(page, "readAllButton"));
        tryVerify(() => !navigator.busy && navigator.depth === 2);
        reader = navigator.currentItem;
        compare(reader.startIndex, undefined);
        compare(reader.azkar[0].id, morning[0].id);
    }

    function test_remove_and_undo() {
        const page = openPage([0, 1, 2]);
        mouseClick(Tree.find(cards(page)[1], "removeFavoriteButton"));
        compare(ids(), [morning[0].id, morning[2].id]);
        compare(page.list.count, 2);
        verify(SnackBar.current);
        compare(SnackBar.current.message, "أُزيل من المفضلة");
        compare(SnackBar.current.actionLabel, "تراجع");
        SnackBar.triggerAction(SnackBar.current.serial);
        compare(ids(), [morning[0].id, morning[1].id, morning[2].id]);
        compare(page.list.count, 3);
    }

    function test_removing_the_last_shows_the_empty_state_at_once() {
        const page = openPage([3]);
        mouseClick(Tree.find(cards(page)[0], "removeFavoriteButton"));
        verify(Tree.find(page, "favoritesEmptyState").visible);
        SnackBar.triggerAction(SnackBar.current.serial);
        verify(!Tree.find(page, "favoritesEmptyState").visible);
        compare(page.list.count, 1);
    }

    function test_drag_by_the_handle_data() {
        return [
            { tag: "first below the third", from: 0, to: 2, order: [1, 2, 0] },
            { tag: "third above the first", from: 2, to: 0, order: [2, 0, 1] },
            { tag: "back where it was", from: 1, to: 1, order: [0, 1, 2] }
        ];
    }
    function test_drag_by_the_handle(data) {
        const page = openPage([0, 1, 2]);
        const list = page.list;
        const handle = Tree.find(cards(page)[data.from], "dragHandle");
        const start = handle.mapToItem(list, handle.width / 2, handle.height / 2);
        const target = cards(page)[data.to];
        // Aim for the middle of the card at the target place.
        const aim = target.mapToItem(list, 0, target.height / 2).y
                    + (data.to > data.from ? 10 : -10);
        mousePress(handle, handle.width / 2, handle.height / 2);
        verify(page.dragger.active);
        const steps = 8;
        for (let i = 1; i <= steps; ++i) {
            mouseMove(list, start.x, start.y + (aim - start.y) * i / steps, -1, Qt.LeftButton);
            wait(10);
        }
        mouseRelease(list, start.x, aim);
        verify(!page.dragger.active);
        compare(ids(), data.order.map(i => morning[i].id));
        // The list moves its cards once it lays out again.
        const expected = data.order.map(i => morning[i].id).join();
        tryVerify(() => cards(page).map(c => c.zikrId).join() === expected);
    }

    function test_keyboard_moves() {
        const page = openPage([0, 1, 2]);
        cards(page)[0].forceActiveFocus();
        keyClick(Qt.Key_Down, Qt.ControlModifier);
        compare(ids(), [morning[1].id, morning[0].id, morning[2].id]);
        keyClick(Qt.Key_Up, Qt.ControlModifier);
        compare(ids(), [morning[0].id, morning[1].id, morning[2].id]);
    }
}
