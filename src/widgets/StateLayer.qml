pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The Material state layer: the content colour laid over a control at a
// low opacity while it is hovered, focused or pressed.
//
// Its rectangle is made the first time the layer shows: one that shows
// nothing would still be made with its rounded corners drawn, for every
// card that a resize or a scroll brings in.
Item {
    id: stateLayer

    property bool hovered: false
    property bool pressed: false
    property bool focused: false
    property real radius: 0
    property color color: "white"

    property Item _shape: null

    anchors.fill: parent
    opacity: pressed ? 0.12 : focused ? 0.12 : hovered ? 0.08 : 0
    Behavior on opacity {
        NumberAnimation {
            duration: 90
        }
    }
    onOpacityChanged: if (opacity > 0 && !_shape) _shape = shapeComponent.createObject(stateLayer)
    Component.onCompleted: if (opacity > 0) _shape = shapeComponent.createObject(stateLayer)

    Component {
        id: shapeComponent
        Rectangle {
            anchors.fill: parent
            radius: stateLayer.radius
            color: stateLayer.color
        }
    }
}
