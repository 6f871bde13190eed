import QtQuick
import Tazora

// The three-way reading-mode chooser, shared by the display sheet and the
// settings page. Shows `value`; a choice of another mode calls `changed`.
M3SegmentedButton {
    id: selector

    property int value: ReadingMode.Horizontal

    signal changed(var mode)

    readonly property var _modes: [ReadingMode.Horizontal, ReadingMode.Vertical, ReadingMode.List]

    segments: [
        { label: "أفقي", iconName: "view_carousel_outlined" },
        { label: "عمودي", iconName: "view_day_outlined" },
        { label: "قائمة", iconName: "view_agenda_outlined" }
    ]
    currentIndex: Math.max(0, _modes.indexOf(value))
    onActivated: index => selector.changed(_modes[index])
}
