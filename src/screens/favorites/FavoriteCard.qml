pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// A favourite zikr: its section, how many times, whether it is done today
// and the start of its text; read on a tap, removed by its heart, moved by
// its handle or by Ctrl+Up and Ctrl+Down.
T.ItemDelegate {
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
    required property FavoritesPageState pageState
    required property DragReorder dragger
    readonly property bool dragged: card.dragger.dragIndex === card.index

    // The zikr's menu: a long press, the menu key or Shift+F10.
    signal menuRequested(var zikr)
    // Moved by the keyboard to this row: the list follows it.
    signal movedTo(int index)

    implicitHeight: Math.max(body.implicitHeight, 100) + 28
    z: dragged ? 10 : 0
    padding: 14
    rightPadding: 6
    leftPadding: 16
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    onClicked: card.pageState.read(card.index)
    onPressAndHold: card.menuRequested(card.zikr)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onPressed: event => {
        if ((event.modifiers & Qt.ControlModifier)
                && (event.key === Qt.Key_Up || event.key === Qt.Key_Down)) {
            event.accepted = true;
            const delta = event.key === Qt.Key_Up ? -1 : 1;
            const to = card.index + delta; // `index` follows the move
            if (!card.pageState.moveBy(card.index, delta))
                return;
            card.movedTo(to);
        } else if (event.key === Qt.Key_Menu
                   || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true;
            card.menuRequested(card.zikr);
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: card.sectionTitle + "، " + card.zikrText
    Accessible.onPressAction: clicked()

    transform: Translate {
        y: card.dragged ? card.dragger.dragTop - card.y : card.dragger.shiftFor(card.index)
        Behavior on y {
            enabled: card.dragger.active && !card.dragged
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
                onClicked: card.pageState.remove(card.zikrId)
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
                    cursorShape: card.dragger.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                    onPressed: mouse => {
                        card.forceActiveFocus();
                        card.dragger.start(card.index, card, mapToItem(card, mouse.x, mouse.y).y);
                    }
                    onPositionChanged: mouse => card.dragger.moveTo(mapToItem(card.dragger.view, mouse.x, mouse.y).y)
                    onReleased: card.dragger.finish()
                    onCanceled: card.dragger.cancel()
                }
            }
        }
    }
}
