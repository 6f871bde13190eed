import QtQuick
import Tazora

// The Material state layer: the content colour laid over a control at a
// low opacity while it is hovered, focused or pressed.
Rectangle {
    property bool hovered: false
    property bool pressed: false
    property bool focused: false

    anchors.fill: parent
    opacity: pressed ? 0.12 : focused ? 0.12 : hovered ? 0.08 : 0
    Behavior on opacity {
        NumberAnimation {
            duration: 90
        }
    }
}
