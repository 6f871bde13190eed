pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The reader's display sheet: reading mode, font size and reading font.
// It keeps nothing of its own; every control shows the settings store and
// writes straight back to it, so the reader behind follows live.
BottomSheet {
    id: sheet

    readonly property var settings: AppScope.settings

    allowTall: true
    accessibleName: "إعدادات العرض"

    Column {
        width: parent.width
        leftPadding: 20
        rightPadding: 20
        spacing: 12

        SheetHeading {
            text: "طريقة العرض"
        }
        ReadingModeSelector {
            objectName: "readingModeSelector"
            width: parent.width - parent.leftPadding - parent.rightPadding
            value: sheet.settings.readingMode
            onChanged: mode => sheet.settings.readingMode = mode
        }

        SheetHeading {
            text: "حجم الخط"
            topPadding: 8
        }
        FontSizeSlider {
            objectName: "fontSizeSlider"
            width: parent.width - parent.leftPadding - parent.rightPadding
            value: sheet.settings.fontSize
            onChanged: size => sheet.settings.fontSize = size
        }

        SheetHeading {
            text: "الخط"
            topPadding: 8
        }
        Flow {
            objectName: "fontChips"
            width: parent.width - parent.leftPadding - parent.rightPadding
            spacing: 8

            Repeater {
                model: AppFonts.families()

                M3ChoiceChip {
                    required property string modelData
                    text: AppFonts.label(modelData)
                    fontFamily: AppFonts.loaded(modelData)
                    fontSize: 16
                    selected: sheet.settings.readingFont === modelData
                    onClicked: sheet.settings.readingFont = modelData
                }
            }
        }
    }

    component SheetHeading: Text {
        font: Theme.titleSmall.font
        lineHeight: Theme.titleSmall.lineHeight
        color: Theme.titleSmall.color
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
