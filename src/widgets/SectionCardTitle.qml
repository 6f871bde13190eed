pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The section card's title.
Text {
    objectName: "sectionTitle"
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignLeft
    elide: Text.ElideRight
    wrapMode: Text.Wrap
    font: Theme.titleMedium.font
    lineHeight: Theme.titleMedium.lineHeight
    color: Theme.titleMedium.color
}
