import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// Splash, then the home shell in its place; the shell's tabs stay alive;
// back goes to the first tab before it may leave.
TestCase {
    id: testCase
    name: "HomeShell"
    when: windowShown
    visible: true
    width: 420
    height: 820

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: navigatorComponent
        StackView {
            objectName: "navigator"
            anchors.fill: parent
        }
    }
    Component {
        id: splashComponent
        SplashScreen {
            delayMs: 150
        }
    }
    Component {
        id: shellComponent
        HomeShell {
            anchors.fill: parent
        }
    }
    Component {
        id: basePage
        Rectangle {
            objectName: "base"
        }
    }

    function cleanup() {
        AppScope.settings.themeMode = AppSettings.Light;
        Theme.finishAnimation();
    }

    function test_splash_hands_over_to_the_shell() {
        const navigator = createTemporaryObject(navigatorComponent, testCase);
        navigator.push(splashComponent, {}, StackView.Immediate);
        const splash = navigator.currentItem;
        verify(splash.pending);
        compare(splash.delayMs, 150);
        // Not yet: the splash is still the screen.
        wait(50);
        compare(navigator.currentItem, splash);

        tryVerify(() => navigator.currentItem && navigator.currentItem.tab !== undefined, 3000);
        const shell = navigator.currentItem;
        compare(shell.tab, 0);
        // The splash left the stack: nothing to go back to.
        compare(navigator.depth, 1);
        tryVerify(() => !navigator.busy);
        compare(navigator.depth, 1);
        // The splash is gone now; the shell lives on and still answers.
        wait(50);
        shell.select(2);
        compare(shell.tab, 2);
        verify(Tree.find(shell, "settingsTab").visible);
        verify(!Tree.find(shell, "sectionsTab").visible);
    }

    function test_leaving_splash_early_pushes_nothing() {
        const navigator = createTemporaryObject(navigatorComponent, testCase);
        navigator.push(basePage, {}, StackView.Immediate);
        navigator.push(splashComponent, {}, StackView.Immediate);
        compare(navigator.depth, 2);
        navigator.pop(StackView.Immediate);
        wait(400);
        compare(navigator.depth, 1);
        compare(navigator.currentItem.objectName, "base");
    }

    function test_splash_image_size_data() {
        return [
            { tag: "small", width: 200, height: 300, side: 160 },
            { tag: "phone", width: 420, height: 820, side: 260.4 },
            { tag: "large", width: 1400, height: 1000, side: 320 }
        ];
    }

    function test_splash_image_size(data) {
        const splash = createTemporaryObject(splashComponent, testCase,
                                             { width: data.width, height: data.height, delayMs: 60000 });
        const image = Tree.find(splash, "splashImage");
        fuzzyCompare(image.width, data.side, 0.001);
        compare(image.height, image.width);
        // Centred on the page.
        fuzzyCompare(image.x + image.width / 2, data.width / 2, 0.5);
        fuzzyCompare(image.y + image.height / 2, data.height / 2, 0.5);
        tryCompare(image, "status", Image.Ready);
        verify(image.frameCount > 1);
    }

    function test_splash_is_white_in_dark_mode() {
        AppScope.settings.themeMode = AppSettings.Dark;
        Theme.finishAnimation();
        verify(Theme.dark);
        const splash = createTemporaryObject(splashComponent, testCase, { delayMs: 60000 });
        compare(splash.color, Qt.color("#ffffff"));
    }

    function test_tabs_keep_their_state() {
        const shell = createTemporaryObject(shellComponent, testCase);
        const tabs = Tree.find(shell, "tabs");
        const sections = Tree.find(shell, "sectionsTab");
        const search = Tree.find(sections, "searchField");
        search.text = "اللهم";
        verify(sections.visible);

        mouseClick(Tree.find(shell, "navigationBar"), 30, 34);
        compare(shell.tab, 2);
        compare(tabs.currentIndex, 2);
        verify(!sections.visible);
        verify(Tree.find(shell, "settingsTab").visible);

        shell.select(0);
        compare(shell.tab, 0);
        // The very same page, with its state.
        compare(Tree.find(shell, "sectionsTab"), sections);
        compare(search.text, "اللهم");
        verify(sections.visible);
        search.text = "";
    }

    function test_back_rule_data() {
        return [
            { tag: "favourites", tab: 1 },
            { tag: "settings", tab: 2 }
        ];
    }

    function test_back_rule(data) {
        const shell = createTemporaryObject(shellComponent, testCase);
        shell.select(data.tab);
        compare(shell.tab, data.tab);
        // Back is the shell's own here: it shows the sections tab.
        verify(shell.handleBack());
        compare(shell.tab, 0);
        // On the sections tab back is not the shell's: the app may leave.
        verify(!shell.handleBack());
        compare(shell.tab, 0);
    }

    function test_navigation_bar_marks_the_tab() {
        const shell = createTemporaryObject(shellComponent, testCase);
        const bar = Tree.find(shell, "navigationBar");
        compare(bar.height, 68);
        compare(bar.currentIndex, 0);
        shell.select(1);
        compare(bar.currentIndex, 1);
        compare(shell.snackBarInset, 68);
    }
}
