pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// A thin line between two rows of a group.
Item {
    width: parent ? parent.width : 0
    implicitHeight: 9

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.verticalCenter: parent.verticalCenter
        height: 1
        color: Theme.divider.color
    }
}
