pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The card above the favourites that reads them all, with how far today's
// reading of them has come.
Rectangle {
    id: readAll

    // "تمّ 3 من 7" and the like.
    required property string progressText

    signal readAllClicked

    objectName: "readAllCard"
    implicitHeight: Math.max(readAllText.implicitHeight, readAllButton.implicitHeight) + 32
    radius: 22
    color: Qt.alpha(Theme.primaryContainer, 0.55)

    Column {
        id: readAllText
        anchors.left: parent.left
        anchors.leftMargin: 18
        anchors.right: readAllButton.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: "أذكارك المفضلة"
            font: Theme.titleMedium.font
            color: Theme.titleMedium.color
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            objectName: "readAllProgress"
            width: parent.width
            text: readAll.progressText
            font: Theme.bodySmall.font
            color: Theme.bodySmall.color
            horizontalAlignment: Text.AlignLeft
        }
    }
    M3Button {
        id: readAllButton
        objectName: "readAllButton"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        kind: "filled"
        iconName: "play_arrow_rounded"
        text: "قراءة الكل"
        onClicked: readAll.readAllClicked()
    }
}
