pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// A font of the font sheet: its label, and a sample drawn in the font.
T.ItemDelegate {
    id: fontRow

    required property string family
    required property string label
    required property bool current

    width: parent ? parent.width : 0
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 24
    rightPadding: 24
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    text: label

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    checkable: true
    checked: current
    onToggled: checked = Qt.binding(() => current)

    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: current
    Accessible.onPressAction: clicked()

    contentItem: Item {
        implicitHeight: Math.max(fontTexts.implicitHeight, 24)

        Column {
            id: fontTexts
            anchors.left: parent.left
            anchors.right: check.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter

            Text {
                width: parent.width
                text: fontRow.label
                font: Theme.listTile.titleFont
                color: Theme.listTile.titleColor
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                width: parent.width
                text: "سُبْحَانَ اللَّهِ وَبِحَمْدِهِ"
                font.family: AppFonts.loaded(fontRow.family)
                font.pixelSize: 22
                lineHeight: 1.7
                color: Theme.listTile.subtitleColor
                horizontalAlignment: Text.AlignLeft
            }
        }
        AppIcon {
            id: check
            objectName: "currentFontCheck"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: fontRow.current
            name: "check_circle"
            color: Theme.primary
        }
    }

    background: Rectangle {
        color: fontRow.down ? Qt.alpha(Theme.onSurface, 0.12)
             : fontRow.hovered ? Qt.alpha(Theme.onSurface, 0.08) : "transparent"
        FocusRing {
            visible: fontRow.visualFocus
            anchors.margins: 2
        }
    }
}
