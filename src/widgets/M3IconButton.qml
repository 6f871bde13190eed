pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// A round icon button ("standard", "tonal" or "filled"). Its tooltip is
// also its accessible name. A long press emits pressAndHold (and then no
// click) when someone listens to it.
T.AbstractButton {
    id: control

    property string iconName: ""
    property string tooltip: ""
    property string variant: "standard"
    property color iconColor: !enabled ? Qt.alpha(Theme.onSurface, 0.38)
                              : variant === "filled" ? Theme.onPrimary
                              : variant === "tonal" ? Theme.onSecondaryContainer
                              : Theme.onSurfaceVariant
    property real iconSize: 24
    property real minimumSize: 40

    function _activate() {
        if (enabled)
            clicked();
    }

    implicitWidth: minimumSize
    implicitHeight: minimumSize
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Keys.onReturnPressed: _activate()
    Keys.onEnterPressed: _activate()

    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: _activate()

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.iconSize
            color: control.iconColor
        }
    }

    background: Rectangle {
        implicitWidth: control.minimumSize
        implicitHeight: control.minimumSize
        radius: Math.min(width, height) / 2
        color: control.variant === "standard" ? "transparent"
             : !control.enabled ? Qt.alpha(Theme.onSurface, 0.12)
             : control.variant === "filled" ? Theme.primary : Theme.secondaryContainer

        StateLayer {
            radius: parent.radius
            color: control.iconColor
            hovered: control.hovered && control.enabled
            pressed: control.down
        }
        FocusRing {
            visible: control.visualFocus
            shapeRadius: parent.radius
        }
    }

    // The tooltip is a popup of its own: made the first time it is wanted,
    // not with every button (a grid of section cards has one per card),
    // and kept from then on so that it can fade out.
    readonly property bool _tipWanted: tooltip !== "" && (hovered || visualFocus)
    property QtObject _tip: null
    on_TipWantedChanged: if (_tipWanted && !_tip) _tip = tipComponent.createObject(control)

    Component {
        id: tipComponent
        M3ToolTip {
            parent: control
            text: control.tooltip
            visible: control._tipWanted
        }
    }
}
