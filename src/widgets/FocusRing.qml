pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The keyboard focus indicator: a ring just outside the control's shape,
// shown only when focus came from the keyboard (visualFocus).
//
// The ring itself is made the first time it shows. A hidden rectangle
// still has its node in the scene, with its rounded corners drawn when it
// is made; most controls never take the keyboard focus, and a grid of
// cards made during a resize would draw a ring for each of them.
Item {
    id: ring

    property real shapeRadius: 0
    property real gap: 2
    readonly property real borderWidth: 3

    property Item _shape: null

    anchors.fill: parent
    anchors.margins: -(gap + borderWidth)

    onVisibleChanged: if (visible && !_shape) _shape = shapeComponent.createObject(ring)
    Component.onCompleted: if (visible) _shape = shapeComponent.createObject(ring)

    Component {
        id: shapeComponent
        Rectangle {
            anchors.fill: parent
            radius: ring.shapeRadius > 0 ? ring.shapeRadius + ring.gap + ring.borderWidth : 0
            color: "transparent"
            border.width: ring.borderWidth
            border.color: Theme.secondary
        }
    }
}
