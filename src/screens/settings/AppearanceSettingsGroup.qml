pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// "المظهر": light, automatic or dark.
Column {
    id: group

    required property SettingsPageState pageState

    width: parent ? parent.width : 0

    SettingsGroupTitle {
        text: "المظهر"
    }
    SettingsCard {
        Item {
            width: parent.width
            implicitHeight: themeSegments.height + 32
            M3SegmentedButton {
                id: themeSegments
                objectName: "themeSegments"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 16
                anchors.verticalCenter: parent.verticalCenter
                segments: [
                    { label: "فاتح", iconName: "light_mode_outlined" },
                    { label: "تلقائي", iconName: "brightness_auto_outlined" },
                    { label: "داكن", iconName: "dark_mode_outlined" }
                ]
                currentIndex: group.pageState.themeIndex
                onActivated: index => group.pageState.themeIndex = index
                Accessible.name: "المظهر"
            }
        }
    }
}
