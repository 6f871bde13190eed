pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// A card holding a group's rows stacked and stretched to its width.
Rectangle {
    default property alias children: rows.data

    width: parent ? parent.width : 0
    implicitHeight: rows.implicitHeight
    radius: Theme.card.radius
    color: Theme.card.color
    border.width: Theme.card.borderWidth
    border.color: Theme.card.borderColor

    Column {
        id: rows
        width: parent.width
        topPadding: 4
        bottomPadding: 4
    }
}
