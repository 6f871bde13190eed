import QtQuick
import QtQuick.Templates as T
import Tazora

// One search hit: its section, the excerpt with the matches in the gold
// pair; a tap opens the reader at the zikr.
T.AbstractButton {
    id: result
    objectName: "searchResultCard"

    // The row's model object; while the list swaps models it can stand
    // without its roles for a moment.
    required property var hit
    signal tapped()

    implicitHeight: resultColumn.implicitHeight + 28
    padding: 14
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    onClicked: tapped()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: hit ? hit.sectionTitle + "، " + excerpt.shownText : ""
    Accessible.onPressAction: clicked()

    background: Rectangle {
        radius: Theme.card.radius
        color: Theme.card.color
        border.width: Theme.card.borderWidth
        border.color: Theme.card.borderColor
        StateLayer {
            radius: parent.radius
            color: Theme.onSurface
            hovered: result.hovered
            pressed: result.down
        }
        FocusRing {
            visible: result.visualFocus
            shapeRadius: parent.radius
        }
    }
    contentItem: Item {
        Column {
            id: resultColumn
            width: parent.width
            spacing: 10
            Item {
                width: parent.width
                height: 24
                SectionAvatar {
                    id: hitAvatar
                    anchors.left: parent.left
                    section: result.hit ? result.hit.sectionData : null
                    size: 24
                }
                Text {
                    anchors.left: hitAvatar.right
                    anchors.leftMargin: 8
                    anchors.right: chevron.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: result.hit ? result.hit.sectionTitle ?? "" : ""
                    font: Theme.labelLarge.font
                    color: Theme.primary
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                AppIcon {
                    id: chevron
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    // Points along the reading direction: to the left.
                    name: "chevron_right"
                    color: Theme.onSurfaceVariant
                }
            }
            HighlightedText {
                id: excerpt
                objectName: "excerpt"
                width: parent.width
                height: implicitHeight
                text: result.hit ? result.hit.excerpt ?? "" : ""
                highlights: result.hit ? result.hit.highlights ?? [] : []
                font.family: AppFonts.loaded(AppScope.settings.readingFont)
                font.pixelSize: 18
                lineHeight: 1.8
                maximumLineCount: 3
                color: Theme.onSurface
                highlightColor: Theme.secondaryContainer
                highlightTextColor: Theme.onSecondaryContainer
            }
        }
    }
}
