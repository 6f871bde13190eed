pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// The app bar's menu: the current zikr's copy, share, note and reset in
// the pages, and always the day's reset of the whole list. Opens under
// the button that is its parent.
T.Popup {
    id: menu
    objectName: "readerMenu"

    required property ReaderScreenState readerState

    y: parent ? parent.height : 0
    x: parent && parent.LayoutMirroring.enabled ? 0 : (parent ? parent.width : 0) - width
    width: Math.max(200, menuColumn.implicitWidth)
    implicitHeight: menuColumn.implicitHeight + topPadding + bottomPadding
    padding: 0
    topPadding: 8
    bottomPadding: 8
    modal: false
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 120
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            to: 0
            duration: 80
        }
    }

    background: Item {
        // A low shadow lifts the menu off the card under it.
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -3
            radius: 13
            color: Qt.alpha(Theme.shadow, Theme.dark ? 0.5 : 0.16)
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.dark ? Theme.surfaceContainerHigh : Theme.surfaceContainer
            border.width: 1
            border.color: Theme.outlineVariant
        }
    }

    contentItem: Column {
        id: menuColumn
        Repeater {
            model: menu.readerState.menuItems

            T.ItemDelegate {
                id: item
                required property var modelData
                objectName: "readerMenu_" + modelData.value
                width: Math.max(menu.width, implicitWidth)
                implicitWidth: itemRow.implicitWidth + 32
                implicitHeight: 48
                leftPadding: 16
                rightPadding: 16
                enabled: modelData.enabled
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                text: modelData.label
                onClicked: {
                    menu.close();
                    menu.readerState.triggerMenu(modelData.value);
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Accessible.role: Accessible.MenuItem
                Accessible.name: text
                Accessible.onPressAction: {
                    if (enabled)
                        clicked();
                }

                contentItem: Row {
                    id: itemRow
                    spacing: 12
                    readonly property color ink: item.enabled ? Theme.onSurface
                                                              : Qt.alpha(Theme.onSurface, 0.38)
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: item.modelData.icon
                        size: 22
                        color: itemRow.ink
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.text
                        font: Theme.bodyLarge.font
                        color: itemRow.ink
                    }
                }
                background: Rectangle {
                    color: item.down ? Qt.alpha(Theme.onSurface, 0.12)
                         : item.hovered ? Qt.alpha(Theme.onSurface, 0.08) : "transparent"
                }
            }
        }
    }
}
