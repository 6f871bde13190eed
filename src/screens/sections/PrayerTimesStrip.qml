import QtQuick
import Tazora

// Under the dates: today's six prayer times at the saved place, the next
// one marked with the time left ("العصر بعد 1:23"), moving on each minute.
// With no place, one quiet line offers to set it (the city search opens in
// place) and can be dismissed for good.
Column {
    id: strip

    readonly property PrayerDay day: Prayers.day
    readonly property PrayerSettings prayers: Prayers.settings
    readonly property bool showsTimes: day !== null && day.hasPlace
    readonly property bool showsHint: !showsTimes && prayers !== null
                                      && !prayers.placeHintDismissed
    // The search the offer opened; closed (and unloaded) once the offer
    // goes, so a place cleared later brings the offer back closed.
    property bool searchOpen: false

    onShowsHintChanged: if (!showsHint) searchOpen = false

    visible: showsTimes || showsHint
    leftPadding: 20
    rightPadding: 20
    bottomPadding: visible ? 8 : 0
    spacing: 6

    Text {
        objectName: "nextPrayer"
        visible: strip.showsTimes
        width: strip.width - strip.leftPadding - strip.rightPadding
        text: strip.day ? strip.day.nextText : ""
        font: Theme.titleSmall.font
        color: Theme.primary
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Flow {
        objectName: "prayerTimes"
        visible: strip.showsTimes
        width: strip.width - strip.leftPadding - strip.rightPadding
        spacing: 6
        Repeater {
            model: strip.day ? strip.day.rows : []
            delegate: Rectangle {
                id: chip
                required property var modelData
                // Three to a row on a phone, six on a wide window.
                width: Math.floor((parent.width - (perRow - 1) * 6) / perRow)
                readonly property int perRow: parent.width >= 560 ? 6 : 3
                height: chipColumn.implicitHeight + 12
                radius: 12
                color: modelData.next ? Theme.secondaryContainer : "transparent"
                border.width: modelData.next ? 0 : 1
                border.color: Theme.divider.color
                Accessible.role: Accessible.StaticText
                // The next one's name says the time left, which moves each minute.
                Accessible.name: modelData.next && strip.day ? strip.day.nextSpoken
                                                             : modelData.accessibleName
                Column {
                    id: chipColumn
                    anchors.centerIn: parent
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: chip.modelData.name
                        font: Theme.bodySmall.font
                        color: chip.modelData.next ? Theme.onSecondaryContainer
                                                   : Theme.bodySmall.color
                        Accessible.ignored: true
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: chip.modelData.time
                        font: Theme.titleSmall.font
                        color: chip.modelData.next ? Theme.onSecondaryContainer : Theme.onSurface
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    // No place: the offer, and the search it opens.
    Item {
        objectName: "placeHint"
        visible: strip.showsHint
        width: strip.width - strip.leftPadding - strip.rightPadding
        implicitHeight: Math.max(hintText.implicitHeight, hintButtons.implicitHeight)
        Text {
            id: hintText
            anchors.left: parent.left
            anchors.right: hintButtons.left
            anchors.verticalCenter: parent.verticalCenter
            text: "حدّد مكانك لتظهر مواقيت الصلاة"
            font: Theme.bodySmall.font
            color: Theme.bodySmall.color
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            id: hintButtons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            M3Button {
                objectName: "setPlaceButton"
                kind: "text"
                text: "تحديد"
                Accessible.name: "تحديد المكان"
                onClicked: strip.searchOpen = !strip.searchOpen
            }
            M3IconButton {
                objectName: "dismissPlaceHint"
                iconName: "close"
                tooltip: "إخفاء"
                minimumSize: 40
                onClicked: strip.prayers.dismissPlaceHint()
            }
        }
    }
    Loader {
        id: searchLoader
        objectName: "placeSearch"
        active: strip.showsHint && strip.searchOpen
        visible: active
        width: strip.width - strip.leftPadding - strip.rightPadding
        sourceComponent: CitySearch {
            placeState: PrayerPlaceState {}
        }
        // The keyboard goes to the field it opens, once it is laid out; by
        // then a second tap may have closed it again.
        onLoaded: Qt.callLater(searchLoader.focusField)

        function focusField() {
            if (searchLoader.item)
                searchLoader.item.field.forceActiveFocus(Qt.TabFocusReason);
        }
    }
}
