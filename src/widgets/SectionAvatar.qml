import QtQuick
import Tazora

// The rounded square that stands for a section: a diagonal gradient in the
// section's colour with its glyph, or its picture when it is an image
// section whose file can still be read (otherwise the glyph, silently).
//
// API
//   section: var   an AzkarSection as QML sees it, or a plain object with
//                  color, iconColor, iconCodePoint, imagePath and either
//                  isImage (bool) or iconType (SectionIconType.Image or
//                  "image"); colours as QML colours or "#AARRGGBB"
//   size: real     edge length (50 list card, 46 grid card, 44 sheet,
//                  42 reorder, 24 search hit, 22 favourite)
//   readonly showsImage: bool   the picture is drawn, not the glyph
//
// The square and the picture are drawn once per colour/file and size by
// the "sectionavatar" image provider and shared through the pixmap cache,
// so a grid of many cards stays cheap.
Item {
    id: avatar

    property var section: null
    property real size: 50

    readonly property bool _isImage: !!section
                                     && (section.isImage === true
                                         || section.iconType === SectionIconType.Image
                                         || section.iconType === "image")
    readonly property bool showsImage: _isImage
                                       && SectionCardRules.showsImage(true, section.imagePath || "")
    readonly property int _pixels: Math.max(1, Math.ceil(size * Screen.devicePixelRatio))

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    // Decoration: the card or row around it carries the name.
    Accessible.ignored: true

    Image {
        id: square
        objectName: "avatarSquare"
        anchors.fill: parent
        source: avatar.section
                ? SectionCardRules.gradientSource(avatar.section.color || "#FF0E7C6B",
                                                  avatar.LayoutMirroring.enabled)
                : ""
        sourceSize: Qt.size(avatar._pixels, avatar._pixels)
        smooth: true
    }

    Image {
        id: picture
        objectName: "avatarPicture"
        anchors.fill: parent
        visible: avatar.showsImage && status === Image.Ready
        asynchronous: true
        source: avatar.showsImage ? SectionCardRules.pictureSource(avatar.section.imagePath) : ""
        sourceSize: Qt.size(avatar._pixels, avatar._pixels)
        smooth: true
    }

    AppIcon {
        objectName: "avatarGlyph"
        anchors.centerIn: parent
        // A picture that cannot be decoded after all falls back to the glyph too.
        visible: !avatar.showsImage || picture.status === Image.Error
        codePoint: avatar.section && avatar.section.iconCodePoint > 0
                   ? avatar.section.iconCodePoint : 0xE0EF
        size: Math.round(avatar.size * 0.54)
        color: avatar.section && avatar.section.iconColor ? avatar.section.iconColor : "white"
    }
}
