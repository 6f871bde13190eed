pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The row that shifts the Hijri date a day or two either way.
Item {
    id: tile

    required property SettingsPageState pageState

    width: parent ? parent.width : 0
    implicitHeight: note.y + note.implicitHeight + 16

    AppIcon {
        id: calendarIcon
        // Anchors, not x: only anchors follow the right-to-left layout.
        anchors.left: parent.left
        anchors.leftMargin: Theme.listTile.paddingHorizontal
        anchors.verticalCenter: dateTexts.verticalCenter
        name: "calendar_month_outlined"
        color: Theme.listTile.iconColor
    }
    Column {
        id: dateTexts
        anchors.left: calendarIcon.right
        anchors.leftMargin: 16
        anchors.right: buttons.left
        anchors.rightMargin: 8
        y: 12
        spacing: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: hijriDate.text + "، " + offsetState.text

        Text {
            id: hijriDate
            objectName: "hijriDate"
            width: parent.width
            text: tile.pageState.hijriDateText
            font: Theme.listTile.titleFont
            color: Theme.listTile.titleColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            id: offsetState
            objectName: "hijriOffsetState"
            width: parent.width
            text: tile.pageState.hijriOffsetText
            font: Theme.listTile.subtitleFont
            lineHeight: Theme.listTile.subtitleLineHeight
            color: Theme.listTile.subtitleColor
            horizontalAlignment: Text.AlignLeft
        }
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: dateTexts.verticalCenter
        spacing: 8

        M3IconButton {
            objectName: "hijriMinus"
            variant: "tonal"
            iconName: "remove"
            tooltip: "إنقاص يوم"
            enabled: tile.pageState.canDecreaseOffset
            onClicked: tile.pageState.decreaseOffset()
        }
        M3IconButton {
            objectName: "hijriPlus"
            variant: "tonal"
            iconName: "add"
            tooltip: "زيادة يوم"
            enabled: tile.pageState.canIncreaseOffset
            onClicked: tile.pageState.increaseOffset()
        }
    }
    Text {
        id: note
        anchors.left: dateTexts.left
        anchors.right: parent.right
        anchors.rightMargin: Theme.listTile.paddingHorizontal
        y: Math.max(dateTexts.y + dateTexts.height, buttons.y + buttons.height) + 8
        text: "حسب تقويم أم القرى. عدّله إذا اختلف عن رؤية الهلال في بلدك."
        font: Theme.bodySmall.font
        lineHeight: Theme.bodySmall.lineHeight
        color: Theme.bodySmall.color
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
