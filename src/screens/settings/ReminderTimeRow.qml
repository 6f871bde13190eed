pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// "الوقت" and a reminder's time picker at the row's end.
Item {
    id: timeRow

    required property string label
    required property int minutes
    required property int firstHour
    required property int hourCount
    signal picked(int minutes)

    width: parent ? parent.width : 0
    implicitHeight: Math.max(56, timeField.implicitHeight + 8)

    Text {
        anchors.left: parent.left
        anchors.leftMargin: Theme.listTile.paddingHorizontal + 40
        anchors.verticalCenter: parent.verticalCenter
        text: "الوقت"
        font: Theme.listTile.subtitleFont
        color: Theme.listTile.subtitleColor
        Accessible.ignored: true
    }
    ReminderTimeField {
        id: timeField
        // The field is not mirrored (hours read first, left to right),
        // so its anchors are not either: "left" is the row's end here.
        anchors.left: parent.left
        anchors.leftMargin: Theme.listTile.paddingHorizontal
        anchors.verticalCenter: parent.verticalCenter
        label: timeRow.label
        minutes: timeRow.minutes
        firstHour: timeRow.firstHour
        hourCount: timeRow.hourCount
        onPicked: m => timeRow.picked(m)
    }
}
