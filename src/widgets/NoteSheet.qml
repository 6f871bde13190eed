import QtQuick
import Tazora

// The merit and source of one zikr: a header, then the note with its links
// (or a line saying there is none). It may rise above half the window, but
// its content never takes more than 80 % of the window's height.
BottomSheet {
    id: sheet

    property var zikr
    readonly property var info: zikr ? ZikrActions.infoSheet(zikr) : null
    readonly property real _windowHeight: parent ? parent.height : 800

    allowTall: true
    accessibleName: info ? info.title : ""

    Item {
        width: parent.width
        implicitHeight: Math.min(header.height + 16 + body.implicitHeight,
                                 sheet._windowHeight * 0.8)

        Row {
            id: header
            x: 20
            width: parent.width - 40
            height: 40
            spacing: 12

            Rectangle {
                width: 40
                height: 40
                radius: 12
                color: Theme.secondaryContainer
                AppIcon {
                    anchors.centerIn: parent
                    name: "lightbulb_outline"
                    size: 22
                    color: Theme.onSecondaryContainer
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.info ? sheet.info.title : ""
                font: Theme.titleMedium.font
                color: Theme.titleMedium.color
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        Flickable {
            id: scroller
            anchors.top: header.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            x: 20
            width: parent.width - 40
            contentWidth: width
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Item {
                id: body
                width: scroller.width
                implicitHeight: sheet.info && sheet.info.hasNote ? noteText.implicitHeight
                                                                 : emptyText.implicitHeight

                LinkifiedText {
                    id: noteText
                    objectName: "noteText"
                    width: parent.width
                    visible: sheet.info !== null && sheet.info.hasNote
                    source: sheet.info ? sheet.info.note : ""
                    font.family: Theme.bodyLarge.font.family
                    font.pixelSize: 17 // 16.5, in whole pixels
                    lineHeight: 1.9
                    onLinkActivated: link => ZikrActions.openLink(link)
                }
                Text {
                    id: emptyText
                    width: parent.width
                    visible: sheet.info !== null && !sheet.info.hasNote
                    text: sheet.info ? sheet.info.emptyText : ""
                    font: Theme.bodyLarge.font
                    lineHeight: Theme.bodyLarge.lineHeight
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
