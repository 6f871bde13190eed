import QtQuick
import Tazora

// A UI icon by name ("favorite_border", "settings_outlined") or, when
// codePoint is set, the glyph for a stored section code point. Icons that
// point along the reading direction are drawn flipped in a right-to-left
// layout.
Text {
    id: icon

    property string name: ""
    property double codePoint: 0
    property real size: 24
    readonly property var glyphInfo: codePoint > 0 ? Icons.forCodePoint(codePoint)
                                     : name !== "" ? Icons.forName(name)
                                     : ({ glyph: "", family: "", mirrored: false, known: false })
    // Directional icons follow the layout direction; set false to keep one
    // as drawn.
    property bool mirrored: glyphInfo.mirrored

    text: glyphInfo.glyph
    font.family: glyphInfo.family
    font.pixelSize: size
    color: Theme.onSurface
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    // Decoration only: the control around it carries the accessible name.
    Accessible.ignored: true

    transform: Scale {
        origin.x: icon.width / 2
        xScale: icon.mirrored && icon.LayoutMirroring.enabled ? -1 : 1
    }
}
