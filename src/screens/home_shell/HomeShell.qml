import QtQuick
import QtQuick.Layouts
import Tazora

// The main screen: three tabs kept alive side by side (each keeps its
// scroll position and search text while hidden) over the bottom
// navigation bar. Back on the favourites or settings tab shows the
// sections tab; only there does back leave.
Rectangle {
    id: shell

    readonly property alias tab: shellState.tab
    // Keeps snack bars clear of the navigation bar.
    readonly property real snackBarInset: navigationBar.height

    function select(index) {
        shellState.select(index);
    }
    // The system back action; true when the shell used it itself.
    function handleBack() {
        return shellState.consumeBack();
    }

    color: Theme.pageBackground

    HomeShellState {
        id: shellState
    }

    StackLayout {
        id: tabs
        objectName: "tabs"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: navigationBar.top
        currentIndex: shellState.tab

        SectionsPage {
            objectName: "sectionsTab"
        }
        FavoritesPage {
            objectName: "favoritesTab"
            onBrowse: shellState.select(0)
        }
        SettingsPage {
            objectName: "settingsTab"
        }
    }

    M3NavigationBar {
        id: navigationBar
        objectName: "navigationBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: shellState.tab
        destinations: [
            { label: "الأذكار", iconName: "menu_book_outlined", selectedIconName: "menu_book" },
            { label: "المفضلة", iconName: "favorite_border", selectedIconName: "favorite" },
            { label: "الإعدادات", iconName: "settings_outlined", selectedIconName: "settings" }
        ]
        onSelected: index => shellState.select(index)
    }
}
