pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// An icon of the picker: a rounded tile, filled with the section colour
// when selected.
T.RadioButton {
    id: tile

    property double codePoint: 0
    property string label: ""
    property color sectionColor: Theme.primary
    property bool selected: false

    function _activate() {
        if (enabled)
            clicked();
    }

    objectName: "iconTile_" + codePoint.toString(16)
    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Keys.onReturnPressed: _activate()
    Keys.onEnterPressed: _activate()

    // Checkable so that a screen reader hears the choice; the editor
    // decides, so a click's own flip is undone at once.
    checkable: true
    checked: selected
    onToggled: checked = Qt.binding(() => selected)

    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: _activate()

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            codePoint: tile.codePoint
            size: 24
            color: tile.selected ? SectionStyle.onColor(tile.sectionColor) : Theme.onSurfaceVariant
            Behavior on color {
                ColorAnimation {
                    duration: 180
                }
            }
        }
    }
    background: Rectangle {
        radius: 14
        color: tile.selected ? tile.sectionColor : Theme.surfaceContainerHigh
        Behavior on color {
            ColorAnimation {
                duration: 180
            }
        }
        StateLayer {
            radius: parent.radius
            color: tile.selected ? SectionStyle.onColor(tile.sectionColor) : Theme.onSurfaceVariant
            hovered: tile.hovered
            pressed: tile.down
        }
        FocusRing {
            visible: tile.visualFocus
            shapeRadius: parent.radius
        }
    }

    M3ToolTip {
        text: tile.label
        visible: tile.hovered || tile.visualFocus
    }
}
