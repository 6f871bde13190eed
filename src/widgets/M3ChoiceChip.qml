import QtQuick
import QtQuick.Templates as T
import Tazora

// A choice chip. The owner keeps `selected`; a click only reports the
// choice. The label can be drawn in a font of its own (the reading-font
// chips show each font's name in that font).
T.RadioButton {
    id: control

    property bool selected: false
    property string fontFamily: Theme.fontFamily
    property real fontSize: 14
    readonly property color _ink: !enabled ? Qt.alpha(Theme.onSurface, 0.38)
                                  : selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant

    function _activate() {
        if (enabled)
            clicked();
    }

    implicitWidth: contentRow.implicitWidth + leftPadding + rightPadding
    // From the font size, not from the face: reading fonts differ widely in
    // line height, and chips side by side should be the same height.
    implicitHeight: Math.max(32, Math.round(fontSize * 1.25) + 16)
    leftPadding: selected ? 8 : 16
    rightPadding: 16
    topPadding: 0
    bottomPadding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    // Checkable so that a screen reader hears the choice; the owner
    // decides, so a click's own flip is undone at once.
    checkable: true
    checked: selected
    onToggled: checked = Qt.binding(() => selected)

    Keys.onReturnPressed: _activate()
    Keys.onEnterPressed: _activate()

    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: _activate()

    contentItem: Item {
        implicitWidth: contentRow.implicitWidth
        implicitHeight: contentRow.implicitHeight

        Row {
            id: contentRow
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            spacing: 8

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.selected
                name: "check_rounded"
                size: 18
                color: control._ink
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font.family: control.fontFamily
                font.pixelSize: control.fontSize
                font.weight: Font.Medium
                color: control._ink
            }
        }
    }

    background: Rectangle {
        implicitHeight: 32
        radius: 8
        color: control.selected ? Theme.secondaryContainer : "transparent"
        border.width: control.selected ? 0 : 1
        border.color: Theme.outline

        StateLayer {
            radius: parent.radius
            color: control._ink
            hovered: control.hovered && control.enabled
            pressed: control.down
        }
        FocusRing {
            visible: control.visualFocus
            shapeRadius: parent.radius
        }
    }
}
