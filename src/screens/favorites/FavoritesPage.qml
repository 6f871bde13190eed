pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tazora

// The favourites tab: the favourite azkar in the user's order, a card that
// reads them all, each card read on its own, removed with an undo, or
// dragged by its handle to a new place (Ctrl+Up and Ctrl+Down move the
// focused card). FavoritesPageState decides; this file lays it out.
FocusScope {
    id: page

    readonly property alias pageState: favoritesState
    readonly property alias list: view
    readonly property alias dragger: dragger

    // The empty state's button: the home shell shows the sections tab.
    signal browse()

    FavoritesPageState {
        id: favoritesState
        // Beside the list in a wide window, else over the whole window.
        onReadRequested: (azkar, index, title) => Navigator.read(1, azkar, index, title, true)
        onRemoved: (id, position, text, actionText) => {
            SnackBar.hideCurrent();
            // With an action it stays until used, dismissed or replaced.
            SnackBar.show(text, actionText, () => favoritesState.undoRemove(id, position),
                          24 * 60 * 60 * 1000);
        }
    }

    DragReorder {
        id: dragger
        view: view
        onDropped: (oldIndex, newIndex) => favoritesState.drop(oldIndex, newIndex)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    AppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        title: favoritesState.readerTitle
    }

    EmptyState {
        objectName: "favoritesEmptyState"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: favoritesState.isEmpty
        iconName: "favorite_border"
        title: "لا توجد أذكار مفضلة بعد"
        message: "أثناء القراءة اضغط على زر القلب لإضافة الذكر هنا، ثم اقرأ مفضلتك كلها معًا."
        actionText: "تصفّح الأذكار"
        actionIconName: "auto_stories_outlined"
        onActionClicked: page.browse()
    }

    ListView {
        id: view
        objectName: "favoritesList"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !favoritesState.isEmpty
        clip: true
        spacing: 10
        model: favoritesState.favorites
        interactive: !dragger.active
        cacheBuffer: 800
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: favoritesState.readerTitle

        header: listSlot.holder
        footer: listSlot.holder

        delegate: FavoriteCard {
            x: 16
            width: view.width - 32
            pageState: favoritesState
            dragger: page.dragger
            onMenuRequested: zikr => zikrMenu.show(zikr, false)
            onMovedTo: to => {
                view.currentIndex = to;
                view.positionViewAtIndex(to, ListView.Contain);
            }
        }
    }

    ListSlot {
        id: listSlot
    }

    Item {
        parent: view.headerItem
        width: view.width
        height: readAll.height + 14
        FavoritesReadAllCard {
            id: readAll
            x: 16
            width: parent.width - 32
            progressText: favoritesState.readAllText
            onReadAllClicked: favoritesState.read()
        }
    }

    // Room for the last card above the window's edge.
    Item {
        parent: view.footerItem
        width: view.width
        height: 96
    }

    ZikrActionsMenu {
        id: zikrMenu
        objectName: "zikrMenu"
        onInfoRequested: zikr => {
            noteSheet.zikr = zikr;
            noteSheet.open();
        }
    }
    NoteSheet {
        id: noteSheet
        objectName: "noteSheet"
    }
}
