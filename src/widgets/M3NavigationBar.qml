pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The bottom navigation bar: one destination per entry, the selected one
// with its filled icon on a pill-shaped indicator. The owner keeps
// currentIndex and updates it from `selected`.
Rectangle {
    id: bar

    // [{label, iconName, selectedIconName}]
    property var destinations: []
    property int currentIndex: 0

    signal selected(int index)

    implicitWidth: 360
    implicitHeight: Theme.navigationBar.height
    color: Theme.navigationBar.background

    Accessible.role: Accessible.PageTabList

    Row {
        anchors.fill: parent

        Repeater {
            model: bar.destinations

            M3NavigationItem {
                width: bar.width / Math.max(1, bar.destinations.length)
                height: bar.height
                current: index === bar.currentIndex
                onChosen: bar.selected(index)
            }
        }
    }
}
