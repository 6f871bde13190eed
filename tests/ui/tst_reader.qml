import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The real reader on the first azkar of the morning section: the counter
// counts and its ring follows, a card counts with tap-to-count, the hearts
// toggle favourites, the menu opens, keys count and move, the list keeps
// the current zikr, and finishing the list brings the completion sheet.
TestCase {
    id: testCase
    name: "Reader"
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

    // Azkar of the built-in morning section: the first two (counted once
    // each), then the fifth (three times).
    function sampleAzkar(n) {
        const morning = AppScope.library.sections[0].azkar;
        return [morning[0], morning[1], morning[4]].slice(0, n);
    }

    function openReader(azkar, index) {
        navigator = createTemporaryObject(navigatorComponent, testCase);
        const screen = Navigator.openReader(azkar, index, "أذكار الصباح", false);
        verify(screen);
        tryVerify(() => !navigator.busy);
        compare(navigator.currentItem, screen);
        // One frame, so the pages are laid out.
        wait(50);
        return screen;
    }

    function counterOf(screen) {
        const counter = Tree.find(screen, "counterButton");
        verify(counter, "counter button");
        return counter;
    }

    function currentCard(screen) {
        const pages = Tree.find(screen, "readerPages");
        return Tree.find(pages.itemAtIndex(screen.screenState.index), "zikrCard");
    }

    function init() {
        AppScope.settings.readingMode = ReadingMode.Horizontal;
        AppScope.settings.tapToCount = true;
        AppScope.settings.autoAdvance = true;
        AppScope.settings.shortSpokenCounts = false;
    }

    function cleanup() {
        AppScope.progress.resetToday();
        for (const id of AppScope.library.favoriteIds.slice())
            AppScope.library.removeFavorite(id);
        SnackBar.hideCurrent();
        navigator = null;
    }

    function test_counter_counts_and_ring_follows() {
        const azkar = sampleAzkar(3);
        // Start on a zikr counted more than once, so the ring shows steps.
        const many = 2;
        verify(azkar[many].count > 1);
        const screen = openReader(azkar, many);
        const zikr = azkar[many];
        const counter = counterOf(screen);
        compare(counter.remaining, zikr.count);
        compare(counter.ringProgress, 0);
        compare(counter.accessibleLabel, "عدّ، المتبقي " + zikr.count + " من " + zikr.count);

        const disc = Tree.find(counter, "counterDisc");
        mouseClick(disc);
        compare(AppScope.progress.done(zikr), 1);
        compare(counter.remaining, zikr.count - 1);
        compare(counter.accessibleLabel, "عدّ، المتبقي " + (zikr.count - 1) + " من " + zikr.count);
        // The ring glides to the new fraction.
        tryCompare(counter, "ringProgress", 1 / zikr.count, 1000);

        // The screen reader's press counts as a tap does.
        disc.Accessible.pressAction();
        compare(AppScope.progress.done(zikr), 2);

        // A long press resets what was counted, and says so; the ring
        // runs back.
        mousePress(disc);
        wait(1000);
        mouseRelease(disc);
        compare(AppScope.progress.done(zikr), 0);
        compare(SnackBar.current.message, "أُعيد عدّ الذكر");
        tryCompare(counter, "ringProgress", 0, 1000);
        // On an untouched counter it does nothing, not even a count.
        SnackBar.hideCurrent();
        mousePress(disc);
        wait(1000);
        mouseRelease(disc);
        compare(AppScope.progress.done(zikr), 0);
        compare(SnackBar.current, null);
    }

    function test_completing_moves_on_after_the_pause() {
        const azkar = sampleAzkar(3);
        const screen = openReader(azkar, 0);
        const counter = counterOf(screen);
        const state = screen.screenState;
        compare(state.index, 0);
        mouseClick(Tree.find(counter, "counterDisc"));
        compare(azkar[0].count, 1);
        verify(AppScope.progress.isComplete(azkar[0]));
        compare(counter.accessibleLabel, "اكتمل هذا الذكر");
        // Not at once: 380 ms, then the page animation.
        compare(state.index, 0);
        tryCompare(state, "index", 1, 2000);
        compare(Tree.find(screen, "readerProgressLine").text, "الذكر 2 من 3");
    }

    function test_tap_on_card_counts_only_with_tap_to_count() {
        const azkar = sampleAzkar(3);
        const screen = openReader(azkar, 0);
        AppScope.settings.autoAdvance = false;
        AppScope.settings.tapToCount = false;
        let card = currentCard(screen);
        verify(card);
        mouseClick(card, card.width / 2, card.height / 2);
        compare(AppScope.progress.done(azkar[0]), 0);

        AppScope.settings.tapToCount = true;
        mouseClick(card, card.width / 2, card.height / 2);
        compare(AppScope.progress.done(azkar[0]), 1);
        compare(screen.screenState.index, 0);
    }

    function test_app_bar_heart_toggles_the_favourite() {
        const azkar = sampleAzkar(3);
        const screen = openReader(azkar, 1);
        const heart = Tree.find(screen, "favoriteAction");
        verify(heart.visible);
        compare(heart.tooltip, "إضافة إلى المفضلة");
        mouseClick(heart);
        verify(AppScope.library.isFavorite(azkar[1].id));
        compare(heart.iconName, "favorite");
        compare(heart.tooltip, "إزالة من المفضلة");
        compare(SnackBar.current.message, "أُضيف إلى المفضلة");
        mouseClick(heart);
        verify(!AppScope.library.isFavorite(azkar[1].id));
        compare(SnackBar.current.message, "أُزيل من المفضلة");
    }

    function test_menu_opens_with_the_current_zikr_items() {
        const azkar = sampleAzkar(3);
        const screen = openReader(azkar, 0);
        mouseClick(Tree.find(screen, "menuAction"));
        // The popup's rows live in the window's overlay.
        let copy = null;
        tryVerify(() => (copy = Tree.find(testCase.parent, "readerMenu_copy")) !== null && copy.visible, 1000);
        verify(Tree.find(testCase.parent, "readerMenu_share").visible);
        const resetAll = Tree.find(testCase.parent, "readerMenu_resetAll");
        verify(resetAll.visible);
        // Nothing counted yet: the day's reset is there but disabled.
        verify(!resetAll.enabled);
        verify(!Tree.find(testCase.parent, "readerMenu_reset"));

        // Copy closes the menu and says so.
        mouseClick(copy);
        compare(SnackBar.current.message, "تمّ نسخ الذكر");
        tryVerify(() => !copy.visible, 1000);
    }

    function test_long_press_opens_the_zikr_menu() {
        const azkar = sampleAzkar(3);
        const screen = openReader(azkar, 0);
        const card = currentCard(screen);
        mousePress(card, card.width / 2, card.height / 2);
        wait(900);
        mouseRelease(card, card.width / 2, card.height / 2);
        // The zikr menu's rows, in the window's overlay.
        let reset = null;
        tryVerify(() => (reset = Tree.find(testCase.parent, "menuItem_reset")) !== null && reset.visible, 1000);
        verify(Tree.find(testCase.parent, "menuItem_favorite").visible);
        // No count from the long press.
        compare(AppScope.progress.done(azkar[0]), 0);
        // The favourite row toggles quietly and closes the menu.
        mouseClick(Tree.find(testCase.parent, "menuItem_favorite"));
        verify(AppScope.library.isFavorite(azkar[0].id));
        tryVerify(() => !reset.visible, 1000);
    }

    function test_keys_count_and_move() {
        const azkar = sampleAzkar(3);
        const screen = openReader(azkar, 0);
        AppScope.settings.autoAdvance = false;
        const state = screen.screenState;
        verify(screen.activeFocus);
        keyClick(Qt.Key_Space);
        compare(AppScope.progress.done(azkar[0]), 1);
        // Horizontal pages run right to left: Left is the next zikr.
        keyClick(Qt.Key_Left);
        tryCompare(state, "index", 1, 2000);
        keyClick(Qt.Key_Right);
        tryCompare(state, "index", 0, 2000);
        // Vertical pages: Down is next.
        AppScope.settings.readingMode = ReadingMode.Vertical;
        tryCompare(Tree.find(screen, "readerPages"), "orientation", ListView.Vertical);
        keyClick(Qt.Key_Down);
        tryCompare(state, "index", 1, 2000);
        keyClick(Qt.Key_Return);
        compare(AppScope.progress.done(azkar[1]), 1);
    }

    // What a screen reader is given: the focus on the current zikr, named
    // by its position, text and repetitions; after a count what is left,
    // after the last one the completion and the zikr moved to.
    function test_screen_reader_hears_the_zikr_counts_and_moves() {
        const azkar = sampleAzkar(3);
        const screen = openReader(azkar, 1);
        const zikr = Tree.find(screen, "currentZikr");
        const said = Tree.find(screen, "readerAnnouncer");
        tryVerify(() => zikr.activeFocus, 1000, "the current zikr has the focus");
        const name = zikr.Accessible.name;
        verify(name.startsWith("الذكر 2 من 3، " + azkar[1].text.trim().slice(0, 10)), name);
        verify(name.endsWith("، التكرار: مرة واحدة"), name);

        keyClick(Qt.Key_Space);
        compare(said.lastText, "اكتمل هذا الذكر");
        tryVerify(() => said.lastText.startsWith("الذكر 3 من 3، "), 2000, said.lastText);
        verify(said.lastText.endsWith("، التكرار: 3 مرات"), said.lastText);
        compare(zikr.Accessible.name, said.lastText);
        keyClick(Qt.Key_Space);
        compare(said.lastText, "بقي 2 من 3");

        AppScope.settings.shortSpokenCounts = true;
        keyClick(Qt.Key_Space);
        compare(said.lastText, "1");
    }

    function test_switching_to_the_list_keeps_the_current_zikr() {
        const azkar = sampleAzkar(3);
        const screen = openReader(azkar, 2);
        const state = screen.screenState;
        compare(state.index, 2);
        AppScope.settings.readingMode = ReadingMode.List;
        let list = null;
        tryVerify(() => (list = Tree.find(screen, "readerList")) !== null);
        compare(state.index, 2);
        verify(!Tree.find(screen, "counterButton"));
        compare(Tree.find(screen, "readerProgressLine").text, "3 أذكار");
        // The current card is in view.
        tryVerify(() => list.itemAtIndex(2) !== null
                  && list.itemAtIndex(2).y < list.contentY + list.height
                  && list.itemAtIndex(2).y + 20 > list.contentY, 2000);

        // Counting the first card's pill makes it current; back in the
        // pages the view opens on it.
        list.positionViewAtBeginning();
        wait(50);
        const first = list.itemAtIndex(0);
        const pill = Tree.find(first, "countPill");
        mouseClick(pill);
        compare(AppScope.progress.done(azkar[0]), 1);
        compare(state.index, 0);
        AppScope.settings.readingMode = ReadingMode.Vertical;
        let pages = null;
        tryVerify(() => (pages = Tree.find(screen, "readerPages")) !== null);
        compare(state.index, 0);
        tryCompare(pages, "contentY", pages.originY, 1000);
    }

    function test_finishing_the_list_shows_the_completion_sheet() {
        const azkar = sampleAzkar(2);
        const screen = openReader(azkar, 0);
        const state = screen.screenState;
        AppScope.settings.autoAdvance = false;
        // All but the last repetition of the list, then the last by a click.
        for (const z of azkar)
            while (AppScope.progress.remaining(z) > (z === azkar[1] ? 1 : 0))
                AppScope.progress.increment(z);
        keyClick(Qt.Key_Left);
        tryCompare(state, "index", 1, 2000);
        verify(!Tree.find(testCase.parent, "completionBack"));
        mouseClick(Tree.find(counterOf(screen), "counterDisc"));
        let back = null;
        tryVerify(() => (back = Tree.find(testCase.parent, "completionBack")) !== null && back.visible, 1000);
        verify(Tree.find(testCase.parent, "completionStay").visible);
        // "العودة" closes the reader.
        mouseClick(back);
        tryVerify(() => navigator.currentItem.objectName === "base", 2000);
    }

    function test_escape_closes_the_sheet_then_the_reader() {
        const azkar = sampleAzkar(3);
        const screen = openReader(azkar, 0);
        mouseClick(Tree.find(screen, "displayAction"));
        let selector = null;
        tryVerify(() => (selector = Tree.find(testCase.parent, "readingModeSelector")) !== null
                  && selector.visible, 1000);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !selector.visible, 1000);
        compare(navigator.currentItem, screen);
        // Focus is back on the reader: Space counts again.
        keyClick(Qt.Key_Space);
        compare(AppScope.progress.done(azkar[0]), 1);
        keyClick(Qt.Key_Escape);
        tryVerify(() => navigator.currentItem.objectName === "base", 2000);
    }

    function test_empty_list_and_section_names() {
        let screen = openReader([], undefined);
        verify(Tree.find(screen, "emptyText").visible);
        verify(!Tree.find(screen, "counterButton"));
        verify(!Tree.find(screen, "favoriteAction").visible);
        compare(Tree.find(screen, "readerProgressLine").text, "لا توجد أذكار");
        compare(screen.screenState.menuItems.length, 1);
        navigator.pop(StackView.Immediate);

        // The favourites reading: each card names its section instead of
        // the repetitions.
        screen = Navigator.openReader(sampleAzkar(2), 1, "المفضلة", true);
        tryVerify(() => !navigator.busy);
        wait(50);
        const card = currentCard(screen);
        compare(card.tagText, "أذكار الصباح");
        compare(card.tagIcon, "bookmark_border");
    }
}
