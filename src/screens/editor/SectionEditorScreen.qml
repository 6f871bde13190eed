pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tazora

// The form of a user section: title, icon, colour and its azkar, with a
// live preview card on top. SectionEditorScreenState decides; this file
// lays it out, drags rows, and carries out what the state asks for (snack
// bar, leave dialog, close). The whole form is one list: the fields are
// its header, the azkar its rows.
FocusScope {
    id: screen

    // Set once by the navigator: "" for a new section.
    property string sectionType: ""
    property int navigatorKey: -1

    readonly property alias screenState: editorState
    // The leave dialog (a popup, outside the item tree).
    readonly property alias discardDialog: discardDialog
    property bool _finished: false

    // Emitted once when the editor has gone, saved or not.
    signal closed()

    // The system back action (from the root window): the leave rule.
    function handleBack() {
        editorState.requestClose();
        return true;
    }

    function _finish() {
        if (_finished)
            return;
        _finished = true;
        editorState.close();
        Navigator.close(navigatorKey);
        closed();
    }

    function addZikr() {
        const state = editorState;
        Navigator.openZikrEditor(null, zikr => {
            if (zikr && state && !state.closed)
                state.addZikr(zikr);
        });
    }

    function editZikr(index) {
        const state = editorState;
        // The row's key, not its index: an undo while the zikr editor is
        // open moves the rows below.
        const key = state.keyAt(index);
        Navigator.openZikrEditor(state.zikrAt(index), zikr => {
            if (zikr && state && !state.closed)
                state.replaceZikr(key, zikr);
        });
    }

    // Keeps an item in view: the one with the keyboard focus, or one a
    // test is about to click.
    function reveal(item) {
        FocusReveal.reveal(list, item, 16);
    }

    StackView.onActivated: {
        if (editorState.isNew && !editorState.closed && editorState.azkarCount === 0
                && editorState.title === "")
            form.titleField.forceActiveFocus();
        else
            forceActiveFocus();
    }
    StackView.onRemoved: _finish()
    Component.onDestruction: _finish()

    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() {
            if (screen.StackView.status === StackView.Active)
                screen.reveal(screen.Window.window.activeFocusItem);
        }
    }

    Shortcut {
        // The linter of Qt 6.4 does not see QtQuick's StandardKey.
        sequences: [StandardKey.Save] // qmllint disable unqualified
        enabled: screen.StackView.status === StackView.Active && !editorState.closed
        onActivated: editorState.save()
    }

    SectionEditorScreenState {
        id: editorState
        sectionType: screen.sectionType
        onCloseRequested: screen._finish()
        onDiscardConfirmationRequested: discardDialog.open()
        onSnackBarRequested: text => {
            SnackBar.hideCurrent();
            SnackBar.show(text, "", null, 4000);
        }
        onUndoOffered: (text, actionText, token) => {
            const state = editorState;
            SnackBar.hideCurrent();
            SnackBar.show(text, actionText, () => {
                if (state)
                    state.undoRemove(token);
            }, 4000);
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    EditorAppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        z: 1
        title: editorState.screenTitle
        onCloseClicked: editorState.requestClose()
        onSaveClicked: editorState.save()
    }

    // Rows move by their handle; the drop reaches the state as the gap the
    // row landed in.
    DragReorder {
        id: dragger
        view: list
        onDropped: (oldIndex, newIndex) => editorState.reorder(oldIndex, newIndex)
    }

    ListView {
        id: list
        objectName: "sectionForm"

        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: !dragger.active
        cacheBuffer: 800
        model: editorState.azkarModel
        onMovementStarted: Qt.inputMethod.hide()

        ScrollBar.vertical: ScrollBar {}

        header: listSlot.holder
        footer: listSlot.holder

        // Each row is a focus scope whose card holds its focus, and the
        // list's current row follows the focused card: when a moved row
        // changes the list's current item, the list hands the focus to
        // that row, and so to its card, not to a bare row item.
        delegate: FocusScope {
            id: row

            required property int index
            required property var zikr
            required property string text
            required property string detail
            required property int position

            readonly property bool dragging: dragger.dragIndex === index
            // Where the handle was pressed, in the list's coordinates.
            property real _pressInView: 0

            objectName: "zikrRow" + index
            width: list.width
            height: card.height + 8
            z: dragging ? 10 : 0

            ZikrRow {
                id: card
                focus: true
                onActiveFocusChanged: if (activeFocus) list.currentIndex = row.index
                x: 16
                y: row.dragging ? dragger.dragTop - row.y : dragger.shiftFor(row.index)
                width: row.width - 32
                position: row.position
                text: row.text
                detail: row.detail
                lifted: row.dragging
                canMoveUp: row.index > 0
                canMoveDown: row.index < list.count - 1

                onEdit: screen.editZikr(row.index)
                onRemove: editorState.removeZikr(row.index)
                // The moved row keeps the keys; keep it in view too.
                onMoveUp: {
                    editorState.moveZikr(row.index, row.index - 1);
                    Qt.callLater(screen.reveal, card);
                }
                onMoveDown: {
                    editorState.moveZikr(row.index, row.index + 1);
                    Qt.callLater(screen.reveal, card);
                }
                onDragStarted: {
                    row._pressInView = row.y - list.contentY + row.height / 2;
                    dragger.start(row.index, row, row.height / 2);
                }
                onDragMoved: dy => dragger.moveTo(row._pressInView + dy)
                onDragEnded: dragger.finish()

                Behavior on y {
                    enabled: dragger.active && !row.dragging
                    NumberAnimation {
                        duration: 150
                        easing.type: Easing.OutCubic
                    }
                }
            }
        }
    }

    ListSlot {
        id: listSlot
    }

    SectionEditorForm {
        id: form
        parent: list.headerItem
        x: 16
        width: list.width - 32
        screenState: editorState
        onAddZikrClicked: screen.addZikr()
        onTitleAccepted: screen.forceActiveFocus()
    }

    // Room for the last row above the window's edge.
    Item {
        parent: list.footerItem
        width: list.width
        height: 96
    }

    M3Dialog {
        id: discardDialog
        objectName: "discardDialog"
        title: editorState.discardTitle
        text: editorState.discardText
        rejectText: editorState.discardKeepText
        acceptText: editorState.discardConfirmText
        onAccepted: editorState.answerDiscard(true)
        onRejected: editorState.answerDiscard(false)
        onClosed: if (!screen._finished) screen.forceActiveFocus()
    }

    // One zikr of the list: its place, text and count, a delete button and
    // a drag handle. Enter edits; Ctrl+Up and Ctrl+Down move it; Delete
    // removes it.
    component ZikrRow: T.AbstractButton {
        id: zikrRow

        property int position: 0
        property string detail: ""
        property bool lifted: false
        property bool canMoveUp: false
        property bool canMoveDown: false

        signal edit()
        signal remove()
        signal moveUp()
        signal moveDown()
        signal dragStarted()
        signal dragMoved(real dy)
        signal dragEnded()

        implicitHeight: Math.max(72, content.implicitHeight + 24)
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        onClicked: edit()
        Keys.onReturnPressed: edit()
        Keys.onEnterPressed: edit()
        Keys.onDeletePressed: remove()
        Keys.onUpPressed: event => {
            if (event.modifiers & Qt.ControlModifier) {
                if (canMoveUp)
                    moveUp();
            } else {
                event.accepted = false;
            }
        }
        Keys.onDownPressed: event => {
            if (event.modifiers & Qt.ControlModifier) {
                if (canMoveDown)
                    moveDown();
            } else {
                event.accepted = false;
            }
        }

        Accessible.role: Accessible.Button
        Accessible.name: "الذكر " + position + ": " + text
        Accessible.description: detail
        Accessible.onPressAction: edit()

        contentItem: Item {
            Item {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                implicitHeight: Math.max(textColumn.implicitHeight, 48)

                Rectangle {
                    id: badge
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 28
                    radius: 14
                    color: Theme.secondaryContainer

                    Text {
                        anchors.centerIn: parent
                        text: zikrRow.position
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        color: Theme.onSecondaryContainer
                    }
                }
                Column {
                    id: textColumn
                    anchors.left: badge.right
                    anchors.leftMargin: 12
                    anchors.right: deleteButton.left
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    Text {
                        width: parent.width
                        text: zikrRow.text
                        font: Theme.bodyLarge.font
                        color: Theme.onSurface
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Text {
                        width: parent.width
                        text: zikrRow.detail
                        font: Theme.bodySmall.font
                        color: Theme.bodySmall.color
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                M3IconButton {
                    id: deleteButton
                    objectName: "deleteButton"
                    anchors.right: handle.left
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "delete_outline"
                    iconColor: Theme.error
                    tooltip: "حذف"
                    onClicked: zikrRow.remove()
                }
                Item {
                    id: handle
                    objectName: "dragHandle"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    width: 44
                    Accessible.role: Accessible.Grip
                    Accessible.name: "اسحب لتغيير الترتيب"

                    AppIcon {
                        anchors.centerIn: parent
                        name: "drag_handle"
                        size: 24
                        color: Theme.onSurfaceVariant
                    }
                    // A mouse area, not a drag handler: it keeps the press
                    // from the list, which would take it for a scroll.
                    MouseArea {
                        id: dragArea

                        property real startY: 0
                        property bool dragging: false

                        anchors.fill: parent
                        preventStealing: true
                        cursorShape: dragging ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                        onPressed: mouse => {
                            startY = mapToItem(null, mouse.x, mouse.y).y;
                            dragging = false;
                        }
                        onPositionChanged: mouse => {
                            const dy = mapToItem(null, mouse.x, mouse.y).y - startY;
                            if (!dragging && Math.abs(dy) >= Qt.styleHints.startDragDistance) {
                                dragging = true;
                                zikrRow.dragStarted();
                            }
                            if (dragging)
                                zikrRow.dragMoved(dy);
                        }
                        onReleased: _end()
                        onCanceled: _end()
                        function _end() {
                            if (!dragging)
                                return;
                            dragging = false;
                            zikrRow.dragEnded();
                        }
                    }
                }
            }
        }

        background: Rectangle {
            radius: 16
            color: Theme.card.color
            border.width: Theme.card.borderWidth
            border.color: zikrRow.lifted ? Theme.primary : Theme.card.borderColor

            StateLayer {
                radius: parent.radius
                color: Theme.onSurface
                hovered: zikrRow.hovered && !zikrRow.lifted
                pressed: zikrRow.down
            }
            FocusRing {
                visible: zikrRow.visualFocus
                shapeRadius: parent.radius
            }
        }
    }
}
