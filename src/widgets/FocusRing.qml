import QtQuick
import Tazora

// The keyboard focus indicator: a ring just outside the control's shape,
// shown only when focus came from the keyboard (visualFocus).
Rectangle {
    property real shapeRadius: 0
    property real gap: 2

    anchors.fill: parent
    anchors.margins: -(gap + border.width)
    radius: shapeRadius > 0 ? shapeRadius + gap + border.width : 0
    color: "transparent"
    border.width: 3
    border.color: Theme.secondary
}
