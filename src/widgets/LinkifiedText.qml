import QtQuick
import Tazora

// A note with its links drawn in the primary colour and underlined. The
// links come from the note's own syntax ("[label](https://…)" and bare
// http://, https:// or www. links); a tap on one hands its target to
// linkActivated. The base font, size and line height carry over to links.
Text {
    id: note

    // The note as the user wrote it.
    property string source: ""

    text: LinkSpans.richText(source, Theme.primary)
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
    color: Theme.onSurface

    Accessible.role: Accessible.StaticText
    Accessible.name: source

    // A pointing hand over a link, the arrow elsewhere.
    HoverHandler {
        cursorShape: note.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
