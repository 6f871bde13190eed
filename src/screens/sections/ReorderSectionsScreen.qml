pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tazora

// The order of the sections on the sections page, changed by dragging a
// card by its handle (at once) or anywhere after a long press; with the
// keyboard, Ctrl+Up and Ctrl+Down move the focused card. Every drop is
// applied and stored at once; back returns to the page in the new order.
FocusScope {
    id: screen

    readonly property alias screenState: reorderState
    readonly property alias list: view
    readonly property alias dragger: dragger

    // Given by the navigator that pushed it.
    property int navigatorKey: -1

    function _close() {
        Navigator.close(navigatorKey);
    }

    focus: true
    StackView.onActivated: view.forceActiveFocus()

    ReorderSectionsState {
        id: reorderState
    }

    DragReorder {
        id: dragger
        view: view
        onDropped: (oldIndex, newIndex) => reorderState.drop(oldIndex, newIndex)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    AppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        title: reorderState.title
        showBack: true
        onBackClicked: screen._close()
    }

    Row {
        id: hint
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 8
        topPadding: 4
        bottomPadding: 8
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "info_outline"
            size: 18
            color: Theme.onSurfaceVariant
        }
        Text {
            width: hint.width - 26
            anchors.verticalCenter: parent.verticalCenter
            text: reorderState.hint
            font: Theme.bodySmall.font
            color: Theme.bodySmall.color
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }

    ListView {
        id: view
        objectName: "reorderList"
        anchors.top: hint.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: 10
        topMargin: 4
        bottomMargin: 24
        model: reorderState.sections
        keyNavigationEnabled: true
        interactive: !dragger.active
        // Cards keep their delegates while one is held, even far off screen.
        cacheBuffer: 800
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: reorderState.title

        delegate: T.ItemDelegate {
            id: card
            objectName: "reorderCard"
            required property int index
            required property var sectionData
            required property string title
            required property string azkarCountLabel
            readonly property bool dragged: dragger.dragIndex === index

            x: 16
            width: view.width - 32
            implicitHeight: 72
            z: dragged ? 10 : 0
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            padding: 0
            leftPadding: 16
            rightPadding: 4
            Accessible.role: Accessible.ListItem
            Accessible.name: title + "، " + azkarCountLabel
            Accessible.description: "Ctrl مع السهمين لتغيير مكانه"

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

            Keys.onPressed: event => {
                if (!(event.modifiers & Qt.ControlModifier))
                    return;
                const delta = event.key === Qt.Key_Up ? -1 : event.key === Qt.Key_Down ? 1 : 0;
                if (delta === 0)
                    return;
                event.accepted = true;
                const to = card.index + delta;
                if (reorderState.moveBy(card.index, delta)) {
                    view.currentIndex = to;
                    view.positionViewAtIndex(to, ListView.Contain);
                }
            }

            background: Rectangle {
                radius: Theme.card.radius
                color: Theme.card.color
                border.width: Theme.card.borderWidth
                border.color: Theme.card.borderColor
                // Lifted while it is carried.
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
                    pressed: card.dragged
                }
                FocusRing {
                    visible: card.visualFocus
                    shapeRadius: parent.radius
                }
            }

            contentItem: Item {
                // A long press anywhere on the card picks it up; below the
                // handle, which picks it up at once.
                MouseArea {
                    anchors.fill: parent
                    anchors.leftMargin: -card.leftPadding
                    anchors.rightMargin: -card.rightPadding
                    acceptedButtons: Qt.LeftButton
                    onPressAndHold: mouse => {
                        preventStealing = true;
                        card.forceActiveFocus();
                        dragger.start(card.index, card, mapToItem(card, mouse.x, mouse.y).y);
                    }
                    onPositionChanged: mouse => {
                        if (dragger.active)
                            dragger.moveTo(mapToItem(view, mouse.x, mouse.y).y);
                    }
                    onReleased: {
                        preventStealing = false;
                        dragger.finish();
                    }
                    onCanceled: {
                        preventStealing = false;
                        dragger.cancel();
                    }
                }
                SectionAvatar {
                    id: avatar
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    section: card.sectionData
                    size: 42
                }
                Column {
                    anchors.left: avatar.right
                    anchors.leftMargin: 16
                    anchors.right: handle.left
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        text: card.title
                        font: Theme.listTile.titleFont
                        color: Theme.listTile.titleColor
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Text {
                        width: parent.width
                        text: card.azkarCountLabel
                        font: Theme.listTile.subtitleFont
                        color: Theme.listTile.subtitleColor
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                // The handle: pressing it picks the card up at once.
                Item {
                    id: handle
                    objectName: "dragHandle"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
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
}
