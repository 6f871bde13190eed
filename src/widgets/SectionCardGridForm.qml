pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// A section card's content as a grid tile: avatar and options button on
// top, the title under them, the progress at the bottom.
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

    implicitHeight: 46 + 12 + gridTitle.implicitHeight + 12 + gridLine.implicitHeight

    SectionAvatar {
        id: avatar
        anchors.left: parent.left
        anchors.top: parent.top
        section: form.section
        size: 46
    }
    SectionCardOptionsButton {
        anchors.right: parent.right
        anchors.rightMargin: -8
        anchors.verticalCenter: avatar.verticalCenter
        visible: form.hasOptions
        onClicked: form.optionsClicked()
    }
    SectionCardTitle {
        id: gridTitle
        text: form.title
        anchors.top: avatar.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        maximumLineCount: 2
    }
    SectionCardProgressLine {
        id: gridLine
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        done: form.completed
        total: form.total
        label: form.status
        isDone: form.isDone
    }
}
