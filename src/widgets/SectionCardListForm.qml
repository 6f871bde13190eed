pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// A section card's content as a list row: avatar, title and progress, the
// options button at the end.
Item {
    id: form

    required property var section
    required property string title
    required property int completed
    required property int total
    required property string status
    required property bool isDone
    required property bool hasOptions

    signal optionsClicked

    implicitHeight: Math.max(50, textColumn.implicitHeight)

    SectionAvatar {
        id: avatar
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        section: form.section
        size: 50
    }
    Column {
        id: textColumn
        anchors.left: avatar.right
        anchors.leftMargin: 14
        anchors.right: form.hasOptions ? options.left : parent.right
        anchors.rightMargin: form.hasOptions ? 0 : 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        SectionCardTitle {
            width: parent.width
            text: form.title
            maximumLineCount: 1
        }
        SectionCardProgressLine {
            width: parent.width
            done: form.completed
            total: form.total
            label: form.status
            isDone: form.isDone
        }
    }
    // Pulled into the padding so its glyph sits near the edge.
    SectionCardOptionsButton {
        id: options
        anchors.right: parent.right
        anchors.rightMargin: -8
        anchors.verticalCenter: parent.verticalCenter
        visible: form.hasOptions
        onClicked: form.optionsClicked()
    }
}
