import QtQuick
import QtQuick.Templates as T
import Tazora

// One destination of the bottom navigation bar or the rail: its icon on a
// pill-shaped indicator (filled while current) over its label. Checkable
// so that a screen reader hears which tab is open; the owner decides, so a
// click's own flip is undone at once and the choice goes out as `chosen`.
T.TabButton {
    id: destination

    // {label, iconName, selectedIconName}
    required property var modelData
    required property int index
    required property bool current
    property real indicatorWidth: 64
    property real indicatorTop: 10

    signal chosen()

    text: modelData.label
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    checkable: true
    checked: current
    onToggled: checked = Qt.binding(() => current)
    onClicked: chosen()
    Keys.onReturnPressed: chosen()
    Keys.onEnterPressed: chosen()

    Accessible.role: Accessible.PageTab
    Accessible.name: modelData.label
    Accessible.checkable: true
    Accessible.checked: current
    Accessible.onPressAction: chosen()

    contentItem: Item {
        Rectangle {
            id: indicator
            anchors.horizontalCenter: parent.horizontalCenter
            y: destination.indicatorTop
            width: destination.indicatorWidth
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
