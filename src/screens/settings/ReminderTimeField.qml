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

    readonly property int _hour: Math.floor(minutes / 60)
    readonly property int _minute: minutes % 60
    readonly property int _hourIndex: (_hour - firstHour + 24) % 24

    function _two(n) {
        return (n < 10 ? "0" : "") + n;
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
        value: field._hourIndex
        editable: true
        // Western digits, two of them, whatever the locale writes.
        textFromValue: (v, locale) => field._two((v + field.firstHour) % 24)
        // Text that is no hour keeps the hour it had.
        valueFromText: (text, locale) => {
            const h = parseInt(Labels.westernDigits(text), 10);
            return isNaN(h) || h > 23 ? value : (h - field.firstHour + 24) % 24;
        }
        // Western, Arabic-Indic or Persian digits, as the count field takes.
        validator: RegularExpressionValidator {
            regularExpression: /[0-9٠-٩۰-۹]{0,2}/
        }
        onValueModified: {
            field.picked(((value + field.firstHour) % 24) * 60 + field._minute);
            value = Qt.binding(() => field._hourIndex);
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
        value: field._minute
        editable: true
        wrap: true
        textFromValue: (v, locale) => field._two(v)
        valueFromText: (text, locale) => {
            const m = parseInt(Labels.westernDigits(text), 10);
            return isNaN(m) || m > 59 ? value : m;
        }
        validator: RegularExpressionValidator {
            regularExpression: /[0-9٠-٩۰-۹]{0,2}/
        }
        onValueModified: {
            field.picked(field._hour * 60 + value);
            value = Qt.binding(() => field._minute);
        }
        Accessible.name: "الدقيقة، " + field.label
    }
}
