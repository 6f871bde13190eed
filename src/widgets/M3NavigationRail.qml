import QtQuick
import QtQuick.Templates as T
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

            T.TabButton {
                id: destination

                required property var modelData
                required property int index
                readonly property bool current: index === rail.currentIndex

                objectName: "railTab" + index
                text: modelData.label
                width: column.width
                height: 64
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true

                // As in the bottom bar: checkable for screen readers, the
                // owner decides.
                checkable: true
                checked: current
                onToggled: checked = Qt.binding(() => current)
                onClicked: rail.selected(index)
                Keys.onReturnPressed: rail.selected(index)
                Keys.onEnterPressed: rail.selected(index)
                Keys.onUpPressed: if (index > 0) tabs.itemAt(index - 1).forceActiveFocus(Qt.TabFocusReason)
                Keys.onDownPressed: if (index < rail.destinations.length - 1) tabs.itemAt(index + 1).forceActiveFocus(Qt.TabFocusReason)

                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: current
                Accessible.onPressAction: rail.selected(index)

                contentItem: Item {
                    Rectangle {
                        id: indicator
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 4
                        width: 56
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
