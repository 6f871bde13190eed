pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tazora

// "سجلّي": the streaks of the morning and the evening azkar, a month's
// calendar (right to left, Saturday first) and the last 30 days. In the
// calendar the arrows move the focused day, Page Up and Page Down the
// month; the focused or hovered day shows its Hijri date.
FocusScope {
    id: screen
    objectName: "historyScreen"

    readonly property alias screenState: historyState
    readonly property alias calendar: calendar
    // The day whose Hijri date shows: the hovered one, else the focused one.
    property string hoveredDate: ""

    // Given by the navigator that pushed it.
    property int navigatorKey: -1

    function _close() {
        Navigator.close(navigatorKey);
    }

    focus: true
    StackView.onActivated: calendar.forceActiveFocus()

    HistoryPageState {
        id: historyState
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    AppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        title: historyState.title
        showBack: true
        onBackClicked: screen._close()
    }

    Flickable {
        id: flick
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentHeight: body.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            // A readable measure however wide the window.
            width: Math.min(flick.width - 32, 560)
            x: (flick.width - width) / 2
            y: 8
            spacing: 16

            // Streaks: one card for the morning, one for the evening.
            Flow {
                width: parent.width
                spacing: 12
                Repeater {
                    model: historyState.streaks
                    delegate: Rectangle {
                        id: streakCard
                        objectName: "streakCard"
                        required property var modelData
                        required property int index
                        width: body.width >= 420 ? (body.width - 12) / 2 : body.width
                        height: streakColumn.implicitHeight + 24
                        radius: 16
                        color: Theme.surfaceContainerLow
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.title + "، " + modelData.currentText + "، "
                                         + modelData.longestText
                        Row {
                            x: 16
                            y: 12
                            spacing: 12
                            AppIcon {
                                name: streakCard.index === 0 ? "wb_sunny_rounded" : "nights_stay_rounded"
                                size: 28
                                color: Theme.primary
                            }
                            Column {
                                id: streakColumn
                                spacing: 2
                                Text {
                                    text: streakCard.modelData.title
                                    font: Theme.titleSmall.font
                                    color: Theme.titleSmall.color
                                }
                                Text {
                                    objectName: "currentStreak"
                                    text: streakCard.modelData.currentText
                                    font: Theme.bodyMedium.font
                                    color: Theme.onSurface
                                }
                                Text {
                                    objectName: "longestStreak"
                                    text: streakCard.modelData.longestText
                                    font: Theme.bodySmall.font
                                    color: Theme.onSurfaceVariant
                                }
                            }
                        }
                    }
                }
            }

            // The month: previous, its name, next.
            Item {
                width: parent.width
                height: 48
                M3IconButton {
                    id: previousButton
                    objectName: "previousMonthButton"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "chevron_right"
                    tooltip: "الشهر السابق"
                    minimumSize: 48
                    onClicked: historyState.previousMonth()
                }
                Text {
                    objectName: "monthTitle"
                    anchors.centerIn: parent
                    text: historyState.monthTitle
                    font: Theme.titleMedium.font
                    color: Theme.titleMedium.color
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                M3IconButton {
                    objectName: "nextMonthButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "chevron_left"
                    tooltip: "الشهر التالي"
                    enabled: historyState.canGoNext
                    minimumSize: 48
                    onClicked: historyState.nextMonth()
                }
            }

            Row {
                width: parent.width
                Repeater {
                    model: historyState.weekdays
                    delegate: Text {
                        required property string modelData
                        width: body.width / 7
                        text: modelData
                        font: Theme.bodySmall.font
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                }
            }

            // Six weeks of seven days; the layout mirrors, so Saturday is
            // at the right. The focused cell holds the keyboard focus, so a
            // screen reader reads its name as it moves.
            FocusScope {
                id: calendar
                objectName: "calendar"
                width: parent.width
                height: grid.height
                activeFocusOnTab: true
                Accessible.role: Accessible.Table
                Accessible.name: historyState.monthTitle

                Keys.onPressed: event => {
                    // Left goes forward in time: the days run right to left.
                    const steps = {
                        [Qt.Key_Left]: 1, [Qt.Key_Right]: -1, [Qt.Key_Up]: -7, [Qt.Key_Down]: 7
                    };
                    if (event.key in steps) {
                        historyState.moveFocus(steps[event.key]);
                        event.accepted = true;
                    } else if (event.key === Qt.Key_PageUp) {
                        historyState.previousMonth();
                        event.accepted = true;
                    } else if (event.key === Qt.Key_PageDown) {
                        historyState.nextMonth();
                        event.accepted = true;
                    }
                }

                Grid {
                    id: grid
                    columns: 7
                    width: parent.width
                    Repeater {
                        model: historyState.cells
                        delegate: DayCell {}
                    }
                }
            }

            Text {
                objectName: "hijriLine"
                width: parent.width
                readonly property var _cell: historyState.cells[historyState.focusedIndex]
                text: {
                    const date = screen.hoveredDate !== "" ? screen.hoveredDate
                                                           : (_cell ? _cell.date : "");
                    return date !== "" ? historyState.hijriOf(date) : "";
                }
                font: Theme.bodyMedium.font
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                Accessible.ignored: true
            }

            // What the marks mean.
            Flow {
                width: parent.width
                spacing: 16
                Repeater {
                    model: [
                        { kind: "morning", text: "الصباح مكتمل" },
                        { kind: "evening", text: "المساء مكتمل" },
                        { kind: "both", text: "الصباح والمساء" },
                        { kind: "partial", text: "جزئي" }
                    ]
                    delegate: Row {
                        required property var modelData
                        spacing: 6
                        Mark {
                            anchors.verticalCenter: parent.verticalCenter
                            kind: parent.modelData.kind
                            width: 16
                            height: 16
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: parent.modelData.text
                            font: Theme.bodySmall.font
                            color: Theme.onSurfaceVariant
                        }
                    }
                }
            }

            Text {
                text: historyState.chartTitle
                font: Theme.titleSmall.font
                color: Theme.titleSmall.color
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            // One bar a day, how much of what was begun got done; the
            // oldest day at the start (right).
            Row {
                id: chart
                objectName: "chart"
                width: parent.width
                height: 80
                spacing: 2
                Accessible.role: Accessible.Chart
                Accessible.name: historyState.chartTitle
                Repeater {
                    model: historyState.chart
                    delegate: Item {
                        required property var modelData
                        width: (chart.width - chart.spacing * 29) / 30
                        height: chart.height
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.name
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: Math.max(2, parent.height * parent.modelData.value)
                            radius: 2
                            color: parent.modelData.kind === "both" ? Theme.primary
                                 : parent.modelData.value > 0 ? Theme.secondary
                                 : Theme.surfaceContainerHighest
                        }
                    }
                }
            }
        }
    }

    // A day's mark: filled for both, one colour for each of morning and
    // evening, a ring for a day only begun.
    component Mark: Rectangle {
        property string kind: ""
        radius: width / 2
        color: kind === "both" ? Theme.primary
             : kind === "morning" ? Theme.tertiaryContainer
             : kind === "evening" ? Theme.secondaryContainer
             : "transparent"
        border.width: kind === "partial" ? 2 : 0
        border.color: Theme.outline
    }

    // One day. It takes the keyboard focus only as the focused day (the
    // calendar is one stop of Tab; the arrows move within it).
    component DayCell: Item {
        id: cell
        objectName: "dayCell"
        required property var modelData
        required property int index
        readonly property bool isFocused: index === historyState.focusedIndex
        readonly property bool hovered: hover.hovered

        function pick() {
            if (cell.modelData.future)
                return;
            historyState.focusCell(index);
            calendar.forceActiveFocus();
        }

        width: grid.width / 7
        height: 44
        focus: isFocused
        opacity: modelData.inMonth ? 1 : 0.45
        onHoveredChanged: screen.hoveredDate = hovered ? modelData.date : ""
        Accessible.role: Accessible.Cell
        Accessible.name: modelData.name
        Accessible.focusable: true
        Accessible.focused: activeFocus
        Accessible.onPressAction: pick()

        HoverHandler {
            id: hover
            enabled: !cell.modelData.future
        }
        TapHandler {
            enabled: !cell.modelData.future
            onTapped: cell.pick()
        }
        Mark {
            anchors.centerIn: parent
            width: 36
            height: 36
            kind: cell.modelData.kind
        }
        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: "transparent"
            border.width: cell.isFocused && calendar.activeFocus ? 2 : cell.modelData.isToday ? 1 : 0
            border.color: cell.isFocused && calendar.activeFocus ? Theme.primary : Theme.onSurfaceVariant
        }
        StateLayer {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: Theme.onSurface
            hovered: cell.hovered
            pressed: false
        }
        Text {
            anchors.centerIn: parent
            text: cell.modelData.day
            font: Theme.bodyMedium.font
            color: cell.modelData.future ? Theme.onSurfaceVariant
                 : cell.modelData.kind === "both" ? Theme.onPrimary : Theme.onSurface
        }
    }
}
