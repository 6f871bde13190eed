import QtQuick
import QtQuick.Controls
import Tazora

// A reminder's time: an hour field and a minute field. Each goes up and
// down with the arrow keys (Page Up/Down by more), takes typed digits, and
// has its − and + buttons and the wheel for the pointer. The hours offered
// are those of the section's time of day (from firstHour, hourCount of them,
// past midnight for the evening), so no other time can be chosen.
Row {
    id: field

    // Minutes after midnight.
    required property int minutes
    required property int firstHour
    required property int hourCount
    // What the time is for, for a screen reader: "أذكار الصباح".
    property string label: ""

    signal picked(int minutes)

    // The hours offered, the digits shown and read: ReminderTimeFieldState.
    ReminderTimeFieldState {
        id: time
        minutes: field.minutes
        firstHour: field.firstHour
    }

    spacing: 4
    // 06:30 reads hours first, left to right, in an Arabic line too.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    SpinBox {
        id: hourField
        objectName: "hourField"
        // Two digits between the − and + buttons: room for both fields on
        // a phone-wide row.
        implicitWidth: 112
        anchors.verticalCenter: parent.verticalCenter
        from: 0
        to: field.hourCount - 1
        value: time.hourIndex
        editable: true
        // Western digits, two of them, whatever the locale writes.
        textFromValue: (v, locale) => time.hourText(v)
        // Text that is no hour keeps the hour it had.
        valueFromText: (text, locale) => time.hourIndexFromText(text, hourField.value)
        // Western, Arabic-Indic or Persian digits, as the count field takes.
        validator: RegularExpressionValidator {
            regularExpression: /[0-9٠-٩۰-۹]{0,2}/
        }
        onValueModified: {
            field.picked(time.minutesAtHourIndex(value));
            value = Qt.binding(() => time.hourIndex);
        }
        Accessible.name: "الساعة، " + field.label
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: ":"
        font: Theme.listTile.titleFont
        color: Theme.listTile.titleColor
        Accessible.ignored: true
    }
    SpinBox {
        id: minuteField
        objectName: "minuteField"
        implicitWidth: 112
        anchors.verticalCenter: parent.verticalCenter
        from: 0
        to: 59
        value: time.minute
        editable: true
        wrap: true
        textFromValue: (v, locale) => time.minuteText(v)
        valueFromText: (text, locale) => time.minuteFromText(text, minuteField.value)
        validator: RegularExpressionValidator {
            regularExpression: /[0-9٠-٩۰-۹]{0,2}/
        }
        onValueModified: {
            field.picked(time.minutesAtMinute(value));
            value = Qt.binding(() => time.minute);
        }
        Accessible.name: "الدقيقة، " + field.label
    }
}
