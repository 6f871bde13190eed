pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// A colour to pick: a dot, ringed and checked when selected.
T.RadioButton {
    id: dot

    property color color: "black"
    property bool selected: false
    property string accessibleName: ""

    function _activate() {
        if (enabled)
            clicked();
    }

    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Keys.onReturnPressed: _activate()
    Keys.onEnterPressed: _activate()

    checkable: true
    checked: selected
    onToggled: checked = Qt.binding(() => selected)

    Accessible.role: Accessible.RadioButton
    Accessible.name: accessibleName
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: _activate()

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: "check"
            size: 22
            color: SectionStyle.onColor(dot.color)
            opacity: dot.selected ? 1 : 0
            scale: dot.selected ? 1 : 0.6
            Behavior on opacity {
                NumberAnimation {
                    duration: 180
                }
            }
            Behavior on scale {
                NumberAnimation {
                    duration: 180
                }
            }
        }
    }
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: dot.color
        }
        // The ring around the selected dot.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: width / 2
            color: "transparent"
            border.width: 2.5
            border.color: Theme.onSurface
            opacity: dot.selected ? 1 : 0
            Behavior on opacity {
                NumberAnimation {
                    duration: 180
                }
            }
        }
        StateLayer {
            anchors.fill: parent
            radius: width / 2
            color: SectionStyle.onColor(dot.color)
            hovered: dot.hovered
            pressed: dot.down
        }
        FocusRing {
            visible: dot.visualFocus
            shapeRadius: width / 2
            gap: 6
        }
    }
}
