pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// A sample of the reading font, in the current family and size.
Item {
    id: preview

    required property string family
    required property real pixelSize

    width: parent ? parent.width : 0
    implicitHeight: panel.height + 24

    Rectangle {
        id: panel
        x: 12
        y: 12
        width: parent.width - 24
        height: sample.implicitHeight + 32
        radius: 16
        color: Theme.surfaceContainer

        Text {
            id: sample
            objectName: "fontPreviewText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "سُبْحَانَ اللَّهِ وَبِحَمْدِهِ، سُبْحَانَ اللَّهِ الْعَظِيمِ"
            font.family: AppFonts.loaded(preview.family)
            font.pixelSize: preview.pixelSize
            lineHeight: 1.8
            color: Theme.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
