import QtQuick
import Tazora

// The caption above a field of the editors.
Text {
    font: Theme.titleSmall.font
    lineHeight: Theme.titleSmall.lineHeight
    color: Theme.titleSmall.color
    horizontalAlignment: Text.AlignLeft
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
