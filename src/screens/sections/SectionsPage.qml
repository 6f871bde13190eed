import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tazora

// The sections tab, for now: the library's sections by title and size;
// a section opens a plain page of its texts.
Rectangle {
    id: page

    color: Theme.pageBackground

    // The navigator of the root window, found up the item tree.
    function _navigator() {
        for (let item = page.parent; item; item = item.parent) {
            if (item.objectName === "navigator")
                return item;
        }
        return null;
    }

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
            onClicked: {
                const navigator = page._navigator();
                if (navigator)
                    navigator.push(sectionTexts, { shownSection: modelData });
            }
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

    Component {
        id: sectionTexts

        Rectangle {
            id: textsPage
            required property var shownSection

            color: Theme.pageBackground

            AppBar {
                id: textsBar
                anchors.left: parent.left
                anchors.right: parent.right
                title: textsPage.shownSection.title
                showBack: true
                onBackClicked: textsPage.StackView.view.pop()
            }
            ListView {
                anchors.top: textsBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 12
                spacing: 12
                clip: true
                model: textsPage.shownSection.azkar
                ScrollBar.vertical: ScrollBar {}
                delegate: Text {
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignLeft
                    font.family: AppScope.settings.readingFont
                    font.pixelSize: AppScope.settings.fontSize
                    color: Theme.onSurface
                    text: (index + 1) + ". " + modelData.text.trim() + "  [" + modelData.count + "]"
                }
            }
        }
    }
}
