pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The reading background in the settings' reading group: the theme's light
// or dark, a warm paper tone, or a dim grey for the night. Written through
// the page state; the theme follows it at once.
Column {
    id: row

    required property SettingsPageState pageState

    width: parent ? parent.width : 0
    bottomPadding: 12

    Item {
        width: row.width
        implicitHeight: 40
        SettingsCaption {
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            text: "خلفية القراءة"
        }
    }
    M3SegmentedButton {
        objectName: "readingBackgroundSelector"
        x: 16
        width: row.width - 32
        segments: [
            { label: "حسب المظهر", iconName: "brightness_medium_outlined" },
            { label: "ورقية", iconName: "menu_book_outlined" },
            { label: "رمادية خافتة", iconName: "bedtime_outlined" }
        ]
        currentIndex: row.pageState.readingBackgroundIndex
        onActivated: index => row.pageState.readingBackgroundIndex = index
        Accessible.name: "خلفية القراءة"
    }
}
