pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The navigation rail of wider windows: the same destinations as the
// bottom bar, one above the other at the start edge (the right, right to
// left). The owner keeps currentIndex and updates it from `selected`.
Rectangle {
    id: rail

    // [{label, iconName, selectedIconName}]
    property var destinations: []
    property int currentIndex: 0

    signal selected(int index)

    // Gives the keyboard to the open destination (F6 lands here).
    function focusCurrent() {
        const item = tabs.itemAt(Math.max(0, currentIndex));
        if (item)
            item.forceActiveFocus(Qt.TabFocusReason);
    }

    implicitWidth: 80
    implicitHeight: 360
    color: Theme.navigationBar.background

    Accessible.role: Accessible.PageTabList
    Accessible.name: "التنقل"

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 24
        spacing: 12

        Repeater {
            id: tabs
            model: rail.destinations

            M3NavigationItem {
                objectName: "railTab" + index
                width: column.width
                height: 64
                indicatorWidth: 56
                indicatorTop: 4
                current: index === rail.currentIndex
                onChosen: rail.selected(index)
                Keys.onUpPressed: if (index > 0) tabs.itemAt(index - 1).forceActiveFocus(Qt.TabFocusReason)
                Keys.onDownPressed: if (index < rail.destinations.length - 1) tabs.itemAt(index + 1).forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }
}
