import QtQuick
import Tazora

// The centred placeholder of a list with nothing to show: a tinted circle
// with an icon, a title, a message and an optional outlined button. It
// scrolls when the space is too short for it.
//
// API
//   iconName: string         UI icon name ("auto_stories_outlined", ...)
//   title: string
//   message: string
//   actionText: string       "" for no button
//   actionIconName: string   the button's leading icon
//   signal actionClicked()
Flickable {
    id: root

    property string iconName: ""
    property string title: ""
    property string message: ""
    property string actionText: ""
    property string actionIconName: ""

    signal actionClicked()

    readonly property real _padding: 32

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 2 * _padding
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 2 * _padding)
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height
    clip: true

    Column {
        id: column
        x: root._padding
        y: Math.max(root._padding, (root.height - implicitHeight) / 2)
        width: Math.max(0, root.width - 2 * root._padding)

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            radius: 44
            color: Qt.alpha(Theme.primaryContainer, 0.6)

            AppIcon {
                anchors.centerIn: parent
                name: root.iconName
                size: 40
                color: Theme.onPrimaryContainer
            }
        }

        Item {
            width: 1
            height: 20
        }

        Text {
            objectName: "emptyTitle"
            width: parent.width
            text: root.title.trim()
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: Theme.titleMedium.font
            lineHeight: Theme.titleMedium.lineHeight
            color: Theme.titleMedium.color
        }

        Item {
            width: 1
            height: 8
        }

        Text {
            objectName: "emptyMessage"
            width: parent.width
            text: root.message.trim()
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: Theme.bodyMedium.font
            lineHeight: Theme.bodyMedium.lineHeight
            color: Theme.onSurfaceVariant
        }

        Item {
            width: 1
            height: 20
            visible: root.actionText !== ""
        }

        M3Button {
            objectName: "emptyAction"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.actionText !== ""
            kind: "outlined"
            text: root.actionText
            iconName: root.actionIconName
            onClicked: root.actionClicked()
        }
    }
}
