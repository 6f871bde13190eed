pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// A caption above a group of settings.
Text {
    width: parent ? parent.width : 0
    leftPadding: 8
    rightPadding: 8
    topPadding: 20
    bottomPadding: 8
    font.family: Theme.labelLarge.font.family
    font.pixelSize: Theme.labelLarge.size
    font.weight: Font.Bold
    color: Theme.primary
    horizontalAlignment: Text.AlignLeft
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
