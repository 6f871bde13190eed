pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// "الوقت" and a reminder's time picker at the row's end; while the
// reminder follows its prayer, what is in force instead of the picker.
Item {
    id: timeRow

    required property string label
    required property int minutes
    required property int firstHour
    required property int hourCount
    // "بعد الفجر بـ 20 دقيقة (اليوم 05:46)"; empty while the fixed time holds.
    required property string ruleText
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
    Text {
        objectName: "ruleText"
        visible: timeRow.ruleText !== ""
        anchors.right: parent.right
        anchors.rightMargin: Theme.listTile.paddingHorizontal
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width * 0.7)
        text: timeRow.ruleText
        font: Theme.listTile.subtitleFont
        color: Theme.listTile.titleColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.StaticText
        Accessible.name: timeRow.label + "، " + text
    }
    ReminderTimeField {
        id: timeField
        visible: timeRow.ruleText === ""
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
