import QtQuick
import Tazora

// A page's top bar: an optional back button at the start, the title, and
// any action buttons (the children) at the end.
Rectangle {
    id: bar

    property string title: ""
    property bool showBack: false
    default property alias actions: actionRow.data

    signal backClicked()

    implicitWidth: 360
    implicitHeight: 64
    color: Theme.appBar.background

    M3IconButton {
        id: back
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.showBack
        iconName: "arrow_back"
        iconColor: Theme.appBar.foreground
        tooltip: "رجوع"
        minimumSize: 48
        onClicked: bar.backClicked()
    }
    Text {
        anchors.left: bar.showBack ? back.right : parent.left
        anchors.leftMargin: bar.showBack ? 4 : 16
        anchors.right: actionRow.left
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
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
    }
}
