pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tazora

// The settings group of the place and its prayer times: the city search or
// a place by coordinates, the method, the Asr school, the high-latitude
// rule, a minute adjustment per time, and the morning and evening
// reminders at so many minutes after Fajr and Asr. Everything goes
// straight to the prayer settings through PrayerPlaceState.
Column {
    id: group

    readonly property alias placeState: placeState
    readonly property alias citySearch: citySearch
    readonly property PrayerSettings prayers: Prayers.settings

    spacing: 0

    PrayerPlaceState {
        id: placeState
    }

    Text {
        width: parent.width
        leftPadding: 8
        rightPadding: 8
        topPadding: 20
        bottomPadding: 8
        text: "الموقع ومواقيت الصلاة"
        font.family: Theme.labelLarge.font.family
        font.pixelSize: Theme.labelLarge.size
        font.weight: Font.Bold
        color: Theme.primary
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Rectangle {
        objectName: "prayerGroup"
        width: parent.width
        implicitHeight: rows.implicitHeight
        radius: Theme.card.radius
        color: Theme.card.color
        border.width: Theme.card.borderWidth
        border.color: Theme.card.borderColor

        Column {
            id: rows
            x: Theme.listTile.paddingHorizontal
            width: parent.width - 2 * Theme.listTile.paddingHorizontal
            topPadding: 12
            bottomPadding: 12
            spacing: 8

            Item {
                width: parent.width
                implicitHeight: Math.max(placeText.implicitHeight, clearButton.implicitHeight)
                Text {
                    id: placeText
                    objectName: "placeText"
                    anchors.left: parent.left
                    anchors.right: clearButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: "المكان: " + placeState.placeText
                    font: Theme.listTile.titleFont
                    color: Theme.listTile.titleColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                M3Button {
                    id: clearButton
                    objectName: "clearPlaceButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: placeState.hasPlace
                    kind: "text"
                    text: "إزالة"
                    Accessible.name: "إزالة المكان"
                    onClicked: placeState.clearPlace()
                }
            }

            CitySearch {
                id: citySearch
                width: parent.width
                placeState: placeState
            }

            Text {
                width: parent.width
                topPadding: 8
                text: "أو أدخل الإحداثيات"
                font: Theme.listTile.subtitleFont
                color: Theme.listTile.subtitleColor
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Flow {
                width: parent.width
                spacing: 8
                TextField {
                    id: latitudeField
                    objectName: "latitudeField"
                    width: 140
                    placeholderText: "خط العرض"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    Accessible.name: "خط العرض"
                }
                TextField {
                    id: longitudeField
                    objectName: "longitudeField"
                    width: 140
                    placeholderText: "خط الطول"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    Accessible.name: "خط الطول"
                }
                TextField {
                    id: zoneField
                    objectName: "timeZoneField"
                    width: 200
                    text: placeState.defaultTimeZone
                    placeholderText: "المنطقة الزمنية"
                    Accessible.name: "المنطقة الزمنية"
                }
                M3Button {
                    objectName: "manualPlaceButton"
                    kind: "tonal"
                    text: "استخدم هذا الموقع"
                    onClicked: placeState.setManualPlace(latitudeField.text, longitudeField.text,
                                                         zoneField.text)
                }
            }
            Text {
                objectName: "manualError"
                width: parent.width
                visible: text !== ""
                text: placeState.manualError
                font: Theme.listTile.subtitleFont
                color: Theme.error
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }

            Choice {
                objectName: "methodChoice"
                label: "طريقة الحساب"
                model: placeState.methods
                current: placeState.methodIndex
                onChosen: i => placeState.chooseMethod(i)
            }
            Choice {
                objectName: "asrChoice"
                label: "العصر"
                model: placeState.asrSchools
                current: placeState.asrIndex
                onChosen: i => placeState.chooseAsr(i)
            }
            Choice {
                objectName: "highLatitudeChoice"
                label: "خطوط العرض العليا"
                model: placeState.highLatitudeRules
                current: placeState.highLatitudeIndex
                onChosen: i => placeState.chooseHighLatitude(i)
            }

            Text {
                width: parent.width
                topPadding: 8
                text: "تعديل الأوقات بالدقائق"
                font: Theme.listTile.subtitleFont
                color: Theme.listTile.subtitleColor
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            // Built once over the fixed names: a box being stepped stays
            // the same box (and keeps the focus) as its value changes.
            Repeater {
                model: placeState.prayerNames
                delegate: Minutes {
                    required property string modelData
                    required property int index
                    objectName: "adjustment" + index
                    placeState: placeState
                    label: modelData
                    from: -30
                    to: 30
                    value: placeState.adjustments[index]
                    onPicked: m => placeState.setAdjustment(index, m)
                }
            }

            Text {
                width: parent.width
                topPadding: 8
                text: "التذكير بعد الصلاة"
                font: Theme.listTile.subtitleFont
                color: Theme.listTile.subtitleColor
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            AfterPrayer {
                objectName: "morningAfterFajr"
                placeState: placeState
                label: "تذكير أذكار الصباح بعد الفجر"
                on: group.prayers ? group.prayers.morningAfterPrayer : false
                minutes: group.prayers ? group.prayers.morningMinutesAfter : 20
                onToggledTo: on => group.prayers.setMorningAfterPrayer(on)
                onPicked: m => group.prayers.setMorningMinutesAfter(m)
            }
            AfterPrayer {
                objectName: "eveningAfterAsr"
                placeState: placeState
                label: "تذكير أذكار المساء بعد العصر"
                on: group.prayers ? group.prayers.eveningAfterPrayer : false
                minutes: group.prayers ? group.prayers.eveningMinutesAfter : 20
                onToggledTo: on => group.prayers.setEveningAfterPrayer(on)
                onPicked: m => group.prayers.setEveningMinutesAfter(m)
            }
        }
    }

    // A labelled list of choices.
    component Choice: Item {
        id: choice
        property string label
        property var model
        property int current: -1
        signal chosen(int index)

        width: parent ? parent.width : 0
        implicitHeight: Math.max(choiceLabel.implicitHeight, box.implicitHeight)
        Text {
            id: choiceLabel
            anchors.left: parent.left
            anchors.right: box.left
            anchors.verticalCenter: parent.verticalCenter
            text: choice.label
            font: Theme.listTile.titleFont
            color: Theme.listTile.titleColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        ComboBox {
            id: box
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(320, choice.width * 0.6)
            model: choice.model
            textRole: "name"
            currentIndex: choice.current
            onActivated: i => choice.chosen(i)
            Accessible.name: choice.label
            // The style's own field would be a second, unnamed text for a
            // screen reader; the box itself carries the name and value.
            contentItem: Text {
                leftPadding: 16
                rightPadding: 8
                text: box.displayText
                font: box.font
                color: Theme.onSurface
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
    }

    // A number of minutes, with its label.
    component Minutes: Item {
        id: minutesRow
        required property PrayerPlaceState placeState
        property string label
        property alias from: box.from
        property alias to: box.to
        property int value: 0
        signal picked(int minutes)

        width: parent ? parent.width : 0
        implicitHeight: Math.max(minutesLabel.implicitHeight, box.implicitHeight)
        Text {
            id: minutesLabel
            anchors.left: parent.left
            anchors.right: box.left
            anchors.verticalCenter: parent.verticalCenter
            text: minutesRow.label
            font: Theme.listTile.titleFont
            color: Theme.listTile.titleColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        SpinBox {
            id: box
            objectName: "minutesBox"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            editable: true
            value: minutesRow.value
            // Western digits whatever the locale writes; typed ones of any
            // form are read.
            textFromValue: (v, locale) => minutesRow.placeState.minutesText(v)
            valueFromText: (text, locale) => minutesRow.placeState.minutesFromText(text, box.value)
            validator: RegularExpressionValidator {
                regularExpression: /[-−]?[0-9٠-٩۰-۹]{0,3}/
            }
            // The store decides (it may clamp): show its value again.
            onValueModified: {
                minutesRow.picked(value);
                value = Qt.binding(() => minutesRow.value);
            }
            Accessible.name: minutesRow.label + "، دقائق"
        }
    }

    // A reminder that follows its prayer: on or off, and how many minutes after.
    component AfterPrayer: Column {
        id: after
        required property PrayerPlaceState placeState
        property string label
        property bool on: false
        property int minutes: 20
        signal toggledTo(bool on)
        signal picked(int minutes)

        width: parent ? parent.width : 0
        Item {
            width: parent.width
            implicitHeight: Math.max(afterLabel.implicitHeight, toggle.implicitHeight)
            Text {
                id: afterLabel
                anchors.left: parent.left
                anchors.right: toggle.left
                anchors.verticalCenter: parent.verticalCenter
                text: after.label
                font: Theme.listTile.titleFont
                color: Theme.listTile.titleColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            M3Switch {
                id: toggle
                objectName: "afterSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: group.prayers !== null
                checked: after.on
                onToggled: after.toggledTo(checked)
                Accessible.name: after.label
            }
        }
        Minutes {
            visible: after.on
            placeState: after.placeState
            label: "بعد الصلاة بـ (دقيقة)"
            from: 0
            to: 120
            value: after.minutes
            onPicked: m => after.picked(m)
        }
    }
}
