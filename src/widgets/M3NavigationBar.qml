import QtQuick
import QtQuick.Templates as T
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

            T.TabButton {
                id: destination

                required property var modelData
                required property int index
                readonly property bool current: index === bar.currentIndex

                text: modelData.label
                width: bar.width / Math.max(1, bar.destinations.length)
                height: bar.height
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true

                // Checkable so that a screen reader hears which tab is open;
                // the owner decides, so a click's own flip is undone at once.
                checkable: true
                checked: current
                onToggled: checked = Qt.binding(() => current)
                onClicked: bar.selected(index)
                Keys.onReturnPressed: bar.selected(index)
                Keys.onEnterPressed: bar.selected(index)

                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: current
                Accessible.onPressAction: bar.selected(index)

                contentItem: Item {
                    Rectangle {
                        id: indicator
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 10
                        width: 64
                        height: 32
                        radius: 16
                        color: destination.current ? Theme.navigationBar.indicator : "transparent"

                        StateLayer {
                            radius: parent.radius
                            color: Theme.onSurface
                            hovered: destination.hovered
                            pressed: destination.down
                        }
                        FocusRing {
                            visible: destination.visualFocus
                            shapeRadius: parent.radius
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            name: destination.current ? (destination.modelData.selectedIconName || destination.modelData.iconName)
                                                      : destination.modelData.iconName
                            size: 24
                            color: destination.current ? Theme.navigationBar.selectedIconColor
                                                       : Theme.navigationBar.iconColor
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: indicator.bottom
                        anchors.topMargin: 4
                        text: destination.text
                        font: destination.current ? Theme.navigationBar.selectedLabelFont
                                                  : Theme.navigationBar.labelFont
                        color: destination.current ? Theme.navigationBar.selectedLabelColor
                                                   : Theme.navigationBar.labelColor
                    }
                }
            }
        }
    }
}
