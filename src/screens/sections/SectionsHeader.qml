import QtQuick
import Tazora

// Everything above the section cards: the app's name and today's dates
// with the theme button, the search field, then the count of results or
// the now-card and the title row with its buttons.
Column {
    id: header

    required property SectionsPageState pageState
    // The list this header heads.
    required property ListView list
    readonly property alias field: search.field

    // Escape in the search field or its clear button.
    signal searchCleared()

    spacing: 0

    // A Column lays itself out after the list has placed it, so the
    // header grows under a list that already counts from its old top;
    // with enough sections the page would open scrolled down. A list
    // that stood at its top stays there.
    // (The list lays out the item it holds this header in: its height is
    // the one that counts.)
    property real _placedHeight: 0
    Connections {
        target: header.list.headerItem
        function onHeightChanged() {
            const wasAtTop = header.list.contentY <= -header._placedHeight + 0.5;
            header._placedHeight = header.list.headerItem.height;
            if (wasAtTop && !header.list.moving)
                header.list.positionViewAtBeginning();
        }
    }

    // Date header with the theme button.
    Item {
        width: parent.width
        height: dates.implicitHeight + 24
        Column {
            id: dates
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: themeButton.left
            anchors.top: parent.top
            anchors.topMargin: 16
            Text {
                width: parent.width
                text: header.pageState.appName
                font: Theme.headlineSmall.font
                color: Theme.headlineSmall.color
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item {
                width: 1
                height: 6
            }
            Row {
                width: parent.width
                spacing: 6
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "calendar_today_outlined"
                    size: 17
                    color: Theme.primary
                }
                Text {
                    objectName: "dateLine"
                    width: parent.width - 23
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.pageState.dateLine
                    Accessible.name: text
                    font: Theme.titleSmall.font
                    color: Theme.primary
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
            }
            Text {
                objectName: "gregorianLine"
                visible: text !== ""
                width: parent.width
                // Lines up with the text after the calendar icon.
                leftPadding: LayoutMirroring.enabled ? 0 : 23
                rightPadding: LayoutMirroring.enabled ? 23 : 0
                text: header.pageState.gregorianLine
                Accessible.name: text
                font: Theme.bodySmall.font
                color: Theme.bodySmall.color
                horizontalAlignment: Text.AlignLeft
            }
        }
        M3IconButton {
            id: themeButton
            objectName: "themeButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: dates.verticalCenter
            iconName: header.pageState.themeIcon
            tooltip: header.pageState.themeTooltip
            minimumSize: 48
            onClicked: header.pageState.toggleTheme()
        }
    }

    PrayerTimesStrip { width: parent.width }
    // The search field.
    SectionsSearchField {
        id: search
        width: parent.width
        pageState: header.pageState
        onCleared: header.searchCleared()
    }

    // Results: the count line.
    Text {
        objectName: "resultsCount"
        visible: header.pageState.searching && header.pageState.results.count > 0
        width: parent.width
        leftPadding: 20
        rightPadding: 20
        topPadding: 8
        bottomPadding: 10
        text: header.pageState.results.countText
        font: Theme.bodySmall.font
        color: Theme.bodySmall.color
        horizontalAlignment: Text.AlignLeft
        // Read out as text; every new count changes the name, which goes
        // out as a name change (Qt 6.4 has no announcement to send).
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // Once typing pauses, a screen reader hears how many results there
    // are (the line above is no control, so it is never in focus).
    Announcer {
        id: countAnnouncer
    }
    Timer {
        id: countPause
        interval: 700
        onTriggered: if (header.pageState.searching) countAnnouncer.say(header.pageState.results.countText)
    }
    Connections {
        target: header.pageState.results
        function onResultsChanged() {
            countPause.restart();
        }
    }

    // Sections: the now-card and the title row.
    Item {
        visible: !header.pageState.searching && header.pageState.hasNowCard
        width: parent.width
        height: visible ? nowCard.height + 16 : 0
        NowCard {
            id: nowCard
            pageState: header.pageState
            x: 16
            y: 8
            width: parent.width - 32
        }
    }
    Item {
        visible: !header.pageState.searching
        width: parent.width
        height: visible ? 56 : 0
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: titleButtons.left
            anchors.verticalCenter: parent.verticalCenter
            text: "الأقسام"
            font: Theme.titleMedium.font
            color: Theme.titleMedium.color
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            id: titleButtons
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            M3IconButton {
                objectName: "historyButton"
                iconName: "calendar_month"
                tooltip: "سجلّي"
                minimumSize: 48
                onClicked: Navigator.openHistory()
            }
            M3IconButton {
                objectName: "reorderButton"
                iconName: "swap_vert"
                tooltip: "ترتيب الأقسام"
                minimumSize: 48
                onClicked: Navigator.openReorderSections()
            }
            M3IconButton {
                objectName: "layoutButton"
                iconName: header.pageState.layoutIcon
                tooltip: header.pageState.layoutTooltip
                minimumSize: 48
                onClicked: header.pageState.toggleLayout()
            }
        }
    }
}
