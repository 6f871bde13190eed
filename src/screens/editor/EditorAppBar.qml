import QtQuick
import Tazora

// The editors' top bar: close at the start, the title, and save at the end.
Rectangle {
    id: bar

    required property string title

    signal closeClicked()
    signal saveClicked()

    height: 64
    color: Theme.appBar.background

    M3IconButton {
        id: closeButton
        objectName: "closeButton"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        iconName: "close"
        iconColor: Theme.appBar.foreground
        tooltip: "إغلاق"
        minimumSize: 48
        onClicked: bar.closeClicked()
    }
    Text {
        anchors.left: closeButton.right
        anchors.leftMargin: 4
        anchors.right: saveButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        font: Theme.appBar.titleFont
        color: Theme.appBar.titleColor
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    M3Button {
        id: saveButton
        objectName: "saveButton"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        kind: "filled"
        text: "حفظ"
        minimumHeight: 40
        topPadding: 8
        sidePadding: 20
        onClicked: bar.saveClicked()
    }
}
