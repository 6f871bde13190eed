import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tazora

// The sections tab, for now: the library's sections by title and size;
// a section opens the reader on its azkar.
Rectangle {
    id: page

    color: Theme.pageBackground

    AppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        title: "تازورا"
    }

    ListView {
        id: sectionList
        objectName: "sectionList"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: AppScope.library.sections
        ScrollBar.vertical: ScrollBar {}

        delegate: T.ItemDelegate {
            id: row
            required property var modelData
            width: ListView.view.width
            implicitHeight: 72
            leftPadding: Theme.listTile.paddingHorizontal
            rightPadding: Theme.listTile.paddingHorizontal
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            text: modelData.title
            onClicked: Reader.open(page, modelData.azkar, undefined, modelData.title, false)
            Keys.onReturnPressed: clicked()
            Accessible.name: modelData.title
            Accessible.onPressAction: clicked()

            contentItem: Column {
                spacing: 2
                Text {
                    width: parent.width
                    text: row.modelData.title
                    font: Theme.listTile.titleFont
                    color: Theme.listTile.titleColor
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Text {
                    width: parent.width
                    text: Labels.azkarCount(row.modelData.azkarCount)
                    font: Theme.listTile.subtitleFont
                    color: Theme.listTile.subtitleColor
                    horizontalAlignment: Text.AlignLeft
                }
            }
            background: Rectangle {
                color: row.down ? Qt.alpha(Theme.onSurface, 0.12)
                     : row.hovered ? Qt.alpha(Theme.onSurface, 0.08) : "transparent"
                FocusRing {
                    visible: row.visualFocus
                    anchors.margins: 2
                }
            }
        }
    }
}
