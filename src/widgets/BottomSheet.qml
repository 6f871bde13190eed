import QtQuick
import QtQuick.Templates as T
import Tazora

// A modal sheet rising from the bottom edge: drag handle, rounded top
// corners, a scrim behind it. A tap outside, a drag down on the handle or
// Escape closes it. The content scrolls when it is taller than the sheet
// may grow: half the window (9/16, as Material has it), or nearly all of it
// with allowTall. Children lay out in a column as wide as the sheet; give
// them `width: parent.width` to stretch.
//
// From a medium window on, the same content opens as a centred dialog
// instead: a sheet across a wide window is hard to reach and reads badly.
T.Popup {
    id: sheet

    default property alias content: column.data
    property bool allowTall: false
    property string accessibleName: ""
    // Space below the content, above the window's bottom edge.
    property real bottomSpacing: 24
    // How far the sheet is pulled down (by a drag or the slide in and out).
    property real _offset: 0
    readonly property WindowClass _windowClass: WindowClass {
        width: sheet.parent ? sheet.parent.width : 0
    }
    readonly property bool dialogMode: _windowClass.wide
    readonly property real _maxHeight: !parent ? 0
                                     : dialogMode ? parent.height - 96
                                     : allowTall ? parent.height - 48 : parent.height * 9 / 16
    readonly property real _handleHeight: dialogMode ? 24 : Theme.bottomSheet.showDragHandle ? 36 : 16

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 0
    width: !parent ? 0 : dialogMode ? Math.min(parent.width - 48, 560) : Math.min(parent.width, 640)
    x: parent ? (parent.width - width) / 2 : 0
    y: !parent ? 0 : dialogMode ? Math.round((parent.height - height) / 2) : parent.height - height + _offset
    height: Math.min(_maxHeight, _handleHeight + column.implicitHeight + bottomSpacing)

    onAboutToShow: _offset = 0

    // Screen readers see the popup's own item, not the content: name it.
    function _nameForScreenReaders() {
        const item = contentItem ? contentItem.parent : null;
        if (!item)
            return;
        item.Accessible.role = Accessible.Dialog;
        item.Accessible.name = accessibleName;
    }
    onAccessibleNameChanged: _nameForScreenReaders()
    Component.onCompleted: _nameForScreenReaders()

    T.Overlay.modal: Rectangle {
        color: Qt.alpha(Theme.scrim, 0.32)
    }

    enter: dialogMode ? _dialogEnter : _sheetEnter
    exit: dialogMode ? _dialogExit : _sheetExit
    property Transition _sheetEnter: Transition {
        NumberAnimation {
            property: "_offset"
            from: sheet.height
            to: 0
            duration: 250
            easing.type: Easing.OutCubic
        }
    }
    property Transition _sheetExit: Transition {
        NumberAnimation {
            property: "_offset"
            to: sheet.height
            duration: 200
            easing.type: Easing.InCubic
        }
    }
    property Transition _dialogEnter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            property: "scale"
            from: 0.92
            to: 1
            duration: 150
            easing.type: Easing.OutCubic
        }
    }
    property Transition _dialogExit: Transition {
        NumberAnimation {
            property: "opacity"
            to: 0
            duration: 100
        }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: Theme.bottomSheet.topRadius
            color: Theme.bottomSheet.background
        }
        // Square bottom corners, on the sheet only.
        Rectangle {
            visible: !sheet.dialogMode
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.min(parent.height / 2, Theme.bottomSheet.topRadius)
            color: Theme.bottomSheet.background
        }
    }

    contentItem: Item {
        // The handle, and the strip around it that drags the sheet down.
        Item {
            id: handleArea
            anchors.left: parent.left
            anchors.right: parent.right
            height: sheet._handleHeight

            Rectangle {
                visible: Theme.bottomSheet.showDragHandle && !sheet.dialogMode
                anchors.horizontalCenter: parent.horizontalCenter
                y: 22 - height
                width: 32
                height: 4
                radius: 2
                color: Theme.bottomSheet.dragHandleColor
            }
            DragHandler {
                id: drag
                enabled: !sheet.dialogMode
                target: null
                xAxis.enabled: false
                onTranslationChanged: if (active) sheet._offset = Math.max(0, translation.y)
                onActiveChanged: {
                    if (active)
                        return;
                    if (sheet._offset > sheet.height / 4)
                        sheet.close();
                    else
                        settle.start();
                }
            }
            NumberAnimation {
                id: settle
                target: sheet
                property: "_offset"
                to: 0
                duration: 150
                easing.type: Easing.OutCubic
            }
        }

        Flickable {
            id: flick
            anchors.top: handleArea.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: sheet.bottomSpacing
            contentWidth: width
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: contentHeight > height
            interactive: contentHeight > height

            Column {
                id: column
                width: flick.width
            }
        }
    }
}
