import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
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

        header: Item {
            width: view.width
            height: readAll.height + 14
            ReadAllCard {
                id: readAll
                x: 16
                width: parent.width - 32
            }
        }
        footer: Item {
            width: view.width
            height: 96
        }

        delegate: FavoriteCard {
            x: 16
            width: view.width - 32
        }
    }

    component ReadAllCard: Rectangle {
        objectName: "readAllCard"
        implicitHeight: Math.max(readAllText.implicitHeight, readAllButton.implicitHeight) + 32
        radius: 22
        color: Qt.alpha(Theme.primaryContainer, 0.55)

        Column {
            id: readAllText
            anchors.left: parent.left
            anchors.leftMargin: 18
            anchors.right: readAllButton.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: "أذكارك المفضلة"
                font: Theme.titleMedium.font
                color: Theme.titleMedium.color
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "readAllProgress"
                width: parent.width
                text: favoritesState.readAllText
                font: Theme.bodySmall.font
                color: Theme.bodySmall.color
                horizontalAlignment: Text.AlignLeft
            }
        }
        M3Button {
            id: readAllButton
            objectName: "readAllButton"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            kind: "filled"
            iconName: "play_arrow_rounded"
            text: "قراءة الكل"
            onClicked: favoritesState.read()
        }
    }

    component FavoriteCard: T.ItemDelegate {
        id: card
        objectName: "favoriteCard"
        required property int index
        required property var zikr
        required property string zikrId
        required property var sectionData
        required property string sectionTitle
        required property string zikrText
        required property string timesText
        required property bool isDone
        readonly property bool dragged: dragger.dragIndex === index

        implicitHeight: Math.max(body.implicitHeight, 100) + 28
        z: dragged ? 10 : 0
        padding: 14
        rightPadding: 6
        leftPadding: 16
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        onClicked: favoritesState.read(index)
        onPressAndHold: zikrMenu.show(zikr, false)
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Keys.onPressed: event => {
            if ((event.modifiers & Qt.ControlModifier)
                    && (event.key === Qt.Key_Up || event.key === Qt.Key_Down)) {
                event.accepted = true;
                const delta = event.key === Qt.Key_Up ? -1 : 1;
                const to = index + delta; // `index` follows the move
                if (!favoritesState.moveBy(index, delta))
                    return;
                view.currentIndex = to;
                view.positionViewAtIndex(to, ListView.Contain);
            } else if (event.key === Qt.Key_Menu
                       || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                event.accepted = true;
                zikrMenu.show(zikr, false);
            }
        }
        Accessible.role: Accessible.Button
        Accessible.name: sectionTitle + "، " + zikrText
        Accessible.onPressAction: clicked()

        transform: Translate {
            y: card.dragged ? dragger.dragTop - card.y : dragger.shiftFor(card.index)
            Behavior on y {
                enabled: dragger.active && !card.dragged
                NumberAnimation {
                    duration: 160
                    easing.type: Easing.OutCubic
                }
            }
        }

        background: Rectangle {
            radius: Theme.card.radius
            color: Theme.card.color
            border.width: Theme.card.borderWidth
            border.color: Theme.card.borderColor
            Rectangle {
                z: -1
                visible: card.dragged
                anchors.fill: parent
                anchors.topMargin: 4
                anchors.bottomMargin: -4
                radius: parent.radius
                color: Qt.alpha(Theme.shadow, 0.2)
            }
            StateLayer {
                radius: parent.radius
                color: Theme.onSurface
                hovered: card.hovered
                pressed: card.down || card.dragged
            }
            FocusRing {
                visible: card.visualFocus
                shapeRadius: parent.radius
            }
        }

        contentItem: Item {
            implicitHeight: body.implicitHeight
            Column {
                id: body
                anchors.left: parent.left
                anchors.right: sideButtons.left
                anchors.rightMargin: 4
                anchors.top: parent.top
                spacing: 8
                Row {
                    width: parent.width
                    spacing: 0
                    SectionAvatar {
                        anchors.verticalCenter: parent.verticalCenter
                        section: card.sectionData
                        size: 22
                    }
                    Item {
                        width: 8
                        height: 1
                    }
                    Text {
                        id: sectionName
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(Math.ceil(nameMetrics.advanceWidth) + 1,
                                        parent.width - 22 - 8
                                        - (timesLabel.visible ? timesLabel.implicitWidth : 0)
                                        - (doneIcon.visible ? 24 : 0))
                        TextMetrics {
                            id: nameMetrics
                            font: Theme.labelLarge.font
                            text: card.sectionTitle
                        }
                        text: card.sectionTitle
                        font: Theme.labelLarge.font
                        color: Theme.primary
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Text {
                        id: timesLabel
                        objectName: "timesLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: card.timesText !== ""
                        text: "  ·  " + card.timesText
                        font: Theme.bodySmall.font
                        color: Theme.bodySmall.color
                    }
                    Item {
                        visible: card.isDone
                        width: 8
                        height: 1
                    }
                    AppIcon {
                        id: doneIcon
                        objectName: "doneIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: card.isDone
                        name: "check_circle"
                        size: 16
                        color: Theme.primary
                    }
                }
                Text {
                    width: parent.width
                    text: card.zikrText
                    font.family: AppFonts.loaded(AppScope.settings.readingFont)
                    font.pixelSize: 18
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 18 * 1.8
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
            }
            Column {
                id: sideButtons
                anchors.right: parent.right
                anchors.top: parent.top
                M3IconButton {
                    objectName: "removeFavoriteButton"
                    iconName: "favorite"
                    iconColor: Theme.error
                    tooltip: "إزالة من المفضلة"
                    minimumSize: 48
                    onClicked: favoritesState.remove(card.zikrId)
                }
                // The handle: pressing it picks the card up at once.
                Item {
                    objectName: "dragHandle"
                    width: 48
                    height: 48
                    AppIcon {
                        anchors.centerIn: parent
                        name: "drag_handle"
                        color: Theme.onSurfaceVariant
                    }
                    MouseArea {
                        anchors.fill: parent
                        preventStealing: true
                        cursorShape: dragger.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                        onPressed: mouse => {
                            card.forceActiveFocus();
                            dragger.start(card.index, card, mapToItem(card, mouse.x, mouse.y).y);
                        }
                        onPositionChanged: mouse => dragger.moveTo(mapToItem(view, mouse.x, mouse.y).y)
                        onReleased: dragger.finish()
                        onCanceled: dragger.cancel()
                    }
                }
            }
        }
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
