pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tazora

// The settings group of the place and its prayer times: the city search or
// a place by coordinates, the method, the Asr school, the high-latitude
// rule, a minute adjustment per time, the morning and evening reminders at
// so many minutes after Fajr and Asr, and the after-prayer one after each
// of the five. Everything goes straight to the prayer settings through
// PrayerPlaceState.
Column {
    id: group

    readonly property alias placeState: placeState
    readonly property alias citySearch: citySearch

    spacing: 0

    // Once a field holds a number its placeholder is gone, so
    // each keeps its name in a small caption above it.
    component FieldCaption: Text {
        required property TextField field
        width: field.width
        opacity: field.text !== "" ? 1 : 0
        font: Theme.bodySmall.font
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    PrayerPlaceState {
        id: placeState
    }

    SettingsGroupTitle {
        text: "الموقع ومواقيت الصلاة"
    }

    SettingsCard {
        objectName: "prayerGroup"

        Column {
            id: rows
            x: Theme.listTile.paddingHorizontal
            width: parent.width - 2 * Theme.listTile.paddingHorizontal
            topPadding: 8
            bottomPadding: 8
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

            SettingsCaption {
                width: parent.width
                topPadding: 8
                text: "أو أدخل الإحداثيات"
                horizontalAlignment: Text.AlignLeft
            }
            Flow {
                width: parent.width
                spacing: 8
                Column {
                    FieldCaption {
                        id: latitudeCaption
                        objectName: "latitudeCaption"
                        field: latitudeField
                        text: "خط العرض"
                    }
                    TextField {
                        id: latitudeField
                        objectName: "latitudeField"
                        width: 140
                        text: placeState.manualLatitude
                        placeholderText: "خط العرض"
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        Accessible.name: "خط العرض"
                    }
                }
                Column {
                    FieldCaption {
                        objectName: "longitudeCaption"
                        field: longitudeField
                        text: "خط الطول"
                    }
                    TextField {
                        id: longitudeField
                        objectName: "longitudeField"
                        width: 140
                        text: placeState.manualLongitude
                        placeholderText: "خط الطول"
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        Accessible.name: "خط الطول"
                    }
                }
                Column {
                    FieldCaption {
                        objectName: "timeZoneCaption"
                        field: zoneField
                        text: "المنطقة الزمنية"
                    }
                    TextField {
                        id: zoneField
                        objectName: "timeZoneField"
                        width: 200
                        text: placeState.manualTimeZone
                        placeholderText: "المنطقة الزمنية"
                        Accessible.name: "المنطقة الزمنية"
                    }
                }
                // Level with the fields, below their captions.
                Column {
                    topPadding: latitudeCaption.height
                    M3Button {
                        objectName: "manualPlaceButton"
                        kind: "tonal"
                        text: "استخدم هذا الموقع"
                        onClicked: placeState.setManualPlace(latitudeField.text, longitudeField.text,
                                                             zoneField.text)
                    }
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

            SettingsCaption {
                width: parent.width
                topPadding: 8
                text: "تعديل الأوقات بالدقائق"
                horizontalAlignment: Text.AlignLeft
            }
            // Built once over the fixed names: a box being stepped stays
            // the same box (and keeps the focus) as its value changes.
            Repeater {
                model: placeState.prayerNames
                delegate: Minutes {
                    required property string modelData
                    required property int index
                    objectName: "adjustment" + index
                    placeState: group.placeState
                    label: modelData
                    from: -placeState.maxAdjustment
                    to: placeState.maxAdjustment
                    value: placeState.adjustments[index]
                    onPicked: m => placeState.setAdjustment(index, m)
                }
            }

            SettingsCaption {
                width: parent.width
                topPadding: 8
                text: "التذكير بعد الصلاة"
                horizontalAlignment: Text.AlignLeft
            }
        }
        AfterPrayer {
            objectName: "morningAfterFajr"
            label: "تذكير أذكار الصباح بعد الفجر"
            on: group.placeState.morningAfterPrayer
            minutes: group.placeState.morningMinutesAfter
            placeState: group.placeState
            onToggledTo: on => group.placeState.setMorningAfterPrayer(on)
            onPicked: m => group.placeState.setMorningMinutesAfter(m)
        }
        AfterPrayer {
            objectName: "eveningAfterAsr"
            label: "تذكير أذكار المساء بعد العصر"
            on: group.placeState.eveningAfterPrayer
            minutes: group.placeState.eveningMinutesAfter
            placeState: group.placeState
            onToggledTo: on => group.placeState.setEveningAfterPrayer(on)
            onPicked: m => group.placeState.setEveningMinutesAfter(m)
        }
        AfterPrayer {
            objectName: "afterEachPrayer"
            label: "تذكير أذكار بعد الصلاة عقب الصلوات الخمس"
            on: group.placeState.afterPrayerReminder
            minutes: group.placeState.afterPrayerMinutes
            placeState: group.placeState
            onToggledTo: on => group.placeState.setAfterPrayerReminder(on)
            onPicked: m => group.placeState.setAfterPrayerMinutes(m)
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
            // The outlined look of the app's text fields, not the style's
            // raised grey button.
            background: Rectangle {
                implicitWidth: 200
                implicitHeight: 48
                radius: Theme.textField.radius
                color: Theme.textField.fill
                border.width: box.activeFocus ? Theme.textField.focusedBorderWidth
                                              : Theme.textField.borderWidth
                border.color: box.activeFocus ? Theme.textField.focusedBorderColor
                                              : Theme.textField.borderColor
            }
            indicator: AppIcon {
                x: box.mirrored ? 8 : box.width - width - 8
                y: (box.height - height) / 2
                name: "arrow_drop_down"
                color: Theme.listTile.subtitleColor
            }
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
        property int minutes: 0
        signal toggledTo(bool on)
        signal picked(int minutes)

        width: parent ? parent.width : 0
        bottomPadding: on ? 8 : 0
        SettingsSwitchTile {
            objectName: "afterSwitch"
            title: after.label
            on: after.on
            onToggledTo: on => after.toggledTo(on)
        }
        Minutes {
            x: Theme.listTile.paddingHorizontal
            width: parent.width - 2 * Theme.listTile.paddingHorizontal
            visible: after.on
            placeState: after.placeState
            label: "بعد الصلاة بـ (دقيقة)"
            from: 0
            to: after.placeState.maxMinutesAfter
            value: after.minutes
            onPicked: m => after.picked(m)
        }
    }
}
