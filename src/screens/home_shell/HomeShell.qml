import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tazora

// The main screen: three tabs kept alive side by side (each keeps its
// scroll position and search text while hidden). The window's width class
// decides the frame: compact windows have the bottom navigation bar;
// medium ones a rail at the start edge (the right, right to left);
// expanded ones the rail and, on the sections and favourites tabs, the
// list in a pane beside the reader. Back on the favourites or settings tab
// shows the sections tab; only there does back leave.
Rectangle {
    id: shell

    readonly property alias tab: shellState.tab
    readonly property alias windowClass: windowClass
    readonly property bool railShown: windowClass.wide
    // List and detail side by side: wide enough, on a tab with a list.
    readonly property bool splitShown: windowClass.expanded && shellState.tab < 2
    readonly property Item currentPane: shellState.tab === 0 ? sectionsPane
                                      : shellState.tab === 1 ? favoritesPane : null
    readonly property Item currentPage: shellState.tab === 0 ? sectionsPage
                                      : shellState.tab === 1 ? favoritesTab.item : settingsTab.item
    // Keeps snack bars clear of the navigation bar, or of the counter of a
    // reader in the pane.
    readonly property real snackBarInset: !railShown ? navigationBar.height
                                        : splitShown && currentPane && currentPane.hasReader
                                          ? currentPane.reader.snackBarInset : 0

    function select(index) {
        shellState.select(index);
    }
    // The system back action; true when the shell used it itself: a
    // reader in the pane takes it first (and closes).
    function handleBack() {
        if (splitShown && currentPane.hasReader && currentPane.reader.handleBack())
            return true;
        return shellState.consumeBack();
    }

    // F6 and Shift+F6: the rail, the list, the reader pane, round.
    function cycleFocus(step) {
        const zones = [];
        if (railShown)
            zones.push(rail);
        zones.push(currentPage);
        if (splitShown)
            zones.push(currentPane);
        const focused = shell.Window.activeFocusItem;
        let at = -1;
        for (let i = 0; i < zones.length; ++i) {
            if (FocusReveal.isInside(focused, zones[i]))
                at = i;
        }
        const next = at < 0 ? (step > 0 ? 0 : zones.length - 1)
                            : (at + step + zones.length) % zones.length;
        const zone = zones[next];
        if (zone === rail)
            rail.focusCurrent();
        else if (zone === currentPane)
            currentPane.takeFocus();
        else
            zone.forceActiveFocus(Qt.TabFocusReason);
    }

    color: Theme.pageBackground

    HomeShellState {
        id: shellState
        // The favourites and settings tabs are built the first time they
        // are shown (a start needs only the sections tab), then kept alive.
        onTabChanged: {
            Navigator.setTab(tab);
            if (tab === 1 && !favoritesTab.item)
                favoritesTab.setSource(Qt.resolvedUrl("../favorites/FavoritesPage.qml"), {
                    objectName: "favoritesTab"
                });
            else if (tab === 2 && !settingsTab.item)
                settingsTab.setSource(Qt.resolvedUrl("../settings/SettingsPage.qml"), {
                    objectName: "settingsTab"
                });
        }
    }
    // The favourites' empty state offers the sections tab.
    Connections {
        target: favoritesTab.item
        function onBrowse() {
            shellState.select(0);
        }
    }
    WindowClass {
        id: windowClass
        width: shell.width
    }

    // The navigator knows the tab and the width class: crossing the
    // expanded boundary carries the open reader between the pane and the
    // full window. Told after any change of class.
    Connections {
        target: windowClass
        function onSizeChanged() {
            Qt.callLater(shell._reportWidth);
        }
    }
    function _reportWidth() {
        Navigator.setExpanded(windowClass.expanded);
    }
    Component.onCompleted: {
        Navigator.setTab(shellState.tab);
        Qt.callLater(shell._reportWidth);
    }
    // Requests from outside the window wait for the shell, and for the
    // stack to be still.
    StackView.onActivated: Qt.callLater(shell._reportShown)
    function _reportShown() {
        Navigator.setHomeShown(true);
    }
    Component.onDestruction: Navigator.setHomeShown(false)

    Shortcut {
        sequences: ["F6"]
        enabled: shell.visible
        onActivated: shell.cycleFocus(1)
    }
    Shortcut {
        sequences: ["Shift+F6"]
        enabled: shell.visible
        onActivated: shell.cycleFocus(-1)
    }

    readonly property var _destinations: [
        { label: "الأذكار", iconName: "menu_book_outlined", selectedIconName: "menu_book" },
        { label: "المفضلة", iconName: "favorite_border", selectedIconName: "favorite" },
        { label: "الإعدادات", iconName: "settings_outlined", selectedIconName: "settings" }
    ]

    // At the start edge: the right, right to left.
    M3NavigationRail {
        id: rail
        objectName: "navigationRail"
        visible: shell.railShown
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: visible ? implicitWidth : 0
        currentIndex: shellState.tab
        destinations: shell._destinations
        onSelected: index => shellState.select(index)
    }

    Item {
        id: listPane
        objectName: "listPane"
        anchors.top: parent.top
        anchors.left: rail.right
        anchors.bottom: shell.railShown ? parent.bottom : navigationBar.top
        // The list beside the reader: a third of the window, 360 to 420.
        // Read from the width class itself, whose width and class change
        // together: the shell's own width, rail and split follow a moment
        // apart, and a width computed in between (the old class with the
        // new width) would lay the grid out for a pane that never shows.
        width: windowClass.expanded && shellState.tab < 2
               ? Math.round(Math.max(360, Math.min(420, windowClass.width * 0.3)))
               : windowClass.width - (windowClass.wide ? rail.implicitWidth : 0)
        Accessible.role: Accessible.Pane
        Accessible.name: shell._destinations[shellState.tab].label

        StackLayout {
            id: tabs
            objectName: "tabs"
            anchors.fill: parent
            currentIndex: shellState.tab

            SectionsPage {
                id: sectionsPage
                objectName: "sectionsTab"
                wideWindow: shell.railShown
            }
            // Named by address, not by type: the shell's own load then
            // compiles neither page nor what they import (the settings'
            // file dialogs bring QtQuick.Dialogs and its libraries).
            Loader {
                id: favoritesTab
            }
            Loader {
                id: settingsTab
            }
        }
    }

    // Between list and reader.
    Rectangle {
        visible: shell.splitShown
        anchors.left: listPane.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.outlineVariant
    }

    // One reader pane per list tab: each keeps what it has open while the
    // other tab is shown.
    ReaderPane {
        id: sectionsPane
        objectName: "sectionsReaderPane"
        tab: 0
        visible: shell.splitShown && shellState.tab === 0
        anchors.left: listPane.right
        anchors.leftMargin: 1
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onClosed: if (visible && !sectionsPane.refocusOpener()) sectionsPage.forceActiveFocus(Qt.OtherFocusReason)
    }
    ReaderPane {
        id: favoritesPane
        objectName: "favoritesReaderPane"
        tab: 1
        visible: shell.splitShown && shellState.tab === 1
        anchors.left: listPane.right
        anchors.leftMargin: 1
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onClosed: {
            if (visible && !favoritesPane.refocusOpener() && favoritesTab.item)
                favoritesTab.item.forceActiveFocus(Qt.OtherFocusReason);
        }
    }

    M3NavigationBar {
        id: navigationBar
        objectName: "navigationBar"
        visible: !shell.railShown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: shellState.tab
        destinations: shell._destinations
        onSelected: index => shellState.select(index)
    }
}
