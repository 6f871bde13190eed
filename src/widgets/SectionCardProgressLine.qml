pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The status line and bar under a section card's title.
Column {
    id: line

    required property int done
    required property int total
    required property string label
    required property bool isDone

    objectName: "progressLine"
    spacing: 8

    Item {
        width: line.width
        height: statusText.implicitHeight

        AppIcon {
            id: check
            objectName: "doneCheck"
            anchors.left: parent.left
            anchors.verticalCenter: statusText.verticalCenter
            visible: line.isDone
            name: "check_circle_rounded"
            size: 16
            color: Theme.primary
        }
        Text {
            id: statusText
            objectName: "statusText"
            anchors.left: line.isDone ? check.right : parent.left
            anchors.leftMargin: line.isDone ? 4 : 0
            anchors.right: parent.right
            text: line.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            maximumLineCount: 1
            elide: Text.ElideRight
            font.family: Theme.bodySmall.font.family
            font.pixelSize: Theme.bodySmall.size
            font.weight: line.isDone ? Font.Medium : Theme.bodySmall.weight
            color: line.isDone ? Theme.primary : Theme.onSurfaceVariant
        }
    }

    Rectangle {
        objectName: "progressTrack"
        width: line.width
        height: 6
        radius: 3
        color: Theme.progressIndicator.trackColor

        Rectangle {
            objectName: "progressFill"
            anchors.left: parent.left
            width: parent.width * SectionCardRules.progress(line.done, line.total)
            height: parent.height
            radius: parent.radius
            color: Theme.progressIndicator.color
            visible: width > 0
        }
    }
}
