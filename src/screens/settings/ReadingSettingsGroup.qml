pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// "القراءة": the reading font (chosen in the page's sheet), its size and
// the way the azkar are laid out.
Column {
    id: group

    required property SettingsPageState pageState

    // The font row asks the page for its sheet.
    signal fontSheetRequested

    width: parent ? parent.width : 0

    SettingsGroupTitle {
        text: "القراءة"
    }
    SettingsCard {
        ReadingFontPreview {
            objectName: "fontPreview"
            family: group.pageState.readingFont
            pixelSize: group.pageState.fontSize
        }
        SettingsDivider {}
        SettingsTile {
            objectName: "fontRow"
            iconName: "font_download_outlined"
            title: "خط الأذكار"
            subtitle: group.pageState.readingFontLabel
            trailing: AppIcon {
                name: "chevron_right_rounded"
                color: Theme.listTile.iconColor
            }
            onClicked: group.fontSheetRequested()
        }
        Item {
            width: parent.width
            implicitHeight: 40
            SettingsCaption {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: "حجم الخط"
            }
            Text {
                objectName: "fontSizeCaption"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: group.pageState.fontSizeText
                font.family: Theme.labelLarge.font.family
                font.pixelSize: Theme.labelLarge.size
                font.weight: Font.Bold
                color: Theme.primary
                Accessible.role: Accessible.StaticText
                Accessible.name: "حجم الخط " + text
            }
        }
        FontSizeSlider {
            objectName: "fontSizeSlider"
            x: 12
            width: parent.width - 24
            value: group.pageState.fontSize
            onChanged: size => group.pageState.fontSize = size
        }
        Item {
            width: parent.width
            implicitHeight: 40
            SettingsCaption {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4
                text: "طريقة العرض"
            }
        }
        Item {
            width: parent.width
            implicitHeight: modeSelector.height + 24
            ReadingModeSelector {
                id: modeSelector
                objectName: "readingModeSelector"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 16
                y: 8
                value: group.pageState.readingMode
                onChanged: mode => group.pageState.readingMode = mode
                Accessible.name: "طريقة العرض"
            }
        }
        ReadingBackgroundRow {
            pageState: group.pageState
        }
    }
}
