pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The reading background in the settings' reading group: the theme's light
// or dark, a warm paper tone, or a dim grey for the night. Kept in the
// settings; the theme follows it at once.
Column {
    id: row

    readonly property var _backgrounds: [AppSettings.Theme, AppSettings.Paper, AppSettings.Dim]

    width: parent ? parent.width : 0
    bottomPadding: 12

    Item {
        width: row.width
        implicitHeight: 40
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            text: "خلفية القراءة"
            font.family: Theme.bodySmall.font.family
            font.pixelSize: Theme.bodySmall.size
            font.weight: Font.Bold
            color: Theme.onSurfaceVariant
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
        currentIndex: Math.max(0, row._backgrounds.indexOf(AppScope.settings.readingBackground))
        onActivated: index => AppScope.settings.readingBackground = row._backgrounds[index]
        Accessible.name: "خلفية القراءة"
    }
}
