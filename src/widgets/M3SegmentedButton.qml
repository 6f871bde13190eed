pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// A single-choice segmented button. The owner keeps currentIndex and
// updates it from `activated`; choosing the segment already selected does
// nothing, so the selection is never empty. The selected segment is filled,
// without a check mark.
Item {
    id: control

    // [{label, iconName}]
    property var segments: []
    property int currentIndex: 0
    property real segmentHeight: 40

    signal activated(int index)

    function choose(index) {
        if (index < 0 || index >= segments.length || index === currentIndex)
            return;
        activated(index);
    }

    implicitWidth: {
        let widest = 0;
        for (let i = 0; i < repeater.count; ++i)
            widest = Math.max(widest, repeater.itemAt(i) ? repeater.itemAt(i).implicitWidth : 0);
        return widest * Math.max(1, segments.length);
    }
    implicitHeight: segmentHeight

    Accessible.role: Accessible.Grouping

    Row {
        id: row
        anchors.fill: parent

        Repeater {
            id: repeater
            model: control.segments

            T.RadioButton {
                id: segment

                required property var modelData
                required property int index
                readonly property bool selected: index === control.currentIndex
                readonly property bool first: index === 0
                readonly property bool last: index === control.segments.length - 1
                readonly property color ink: selected ? Theme.segmentedButton.selectedForeground
                                                      : Theme.segmentedButton.foreground

                text: modelData.label
                width: control.width / Math.max(1, control.segments.length)
                height: control.height
                implicitWidth: content.implicitWidth + 24
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                // Checkable so that a screen reader hears which one is chosen.
                // The owner decides: a click's own flip asks it first and the
                // binding comes back after, so the state changes once (not
                // there and back and there again, each read out).
                checkable: true
                checked: selected
                onToggled: {
                    control.choose(index);
                    checked = Qt.binding(() => selected);
                }

                onClicked: control.choose(index)
                Keys.onReturnPressed: control.choose(index)
                Keys.onEnterPressed: control.choose(index)

                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.onPressAction: control.choose(index)

                contentItem: Item {
                    Row {
                        id: content
                        anchors.centerIn: parent
                        spacing: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: (segment.modelData.iconName || "") !== ""
                            name: segment.modelData.iconName || ""
                            size: 18
                            color: segment.ink
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: segment.text
                            font: Theme.labelLarge.font
                            color: segment.ink
                        }
                    }
                }

                background: Item {
                    SegmentShape {
                        anchors.fill: parent
                        roundStart: segment.first
                        roundEnd: segment.last
                        fill: segment.selected ? Theme.segmentedButton.selectedBackground : "transparent"
                    }
                    SegmentShape {
                        anchors.fill: parent
                        roundStart: segment.first
                        roundEnd: segment.last
                        fill: segment.ink
                        opacity: segment.down ? 0.12 : segment.hovered ? 0.08 : 0
                    }
                    // The line between this segment and the next.
                    Rectangle {
                        visible: !segment.last
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        width: 1
                        color: Theme.segmentedButton.borderColor
                    }
                    FocusRing {
                        visible: segment.visualFocus
                        shapeRadius: segment.first || segment.last ? height / 2 : 0
                        anchors.margins: 2
                        z: 1
                    }
                }
            }
        }
    }

    // The outline of the whole control, over the segments.
    Rectangle {
        anchors.fill: row
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.segmentedButton.borderColor
    }

    // A segment's fill: round at the outer ends of the control, square
    // where segments meet. Start and end follow the layout direction.
    component SegmentShape: Item {
        property bool roundStart: false
        property bool roundEnd: false
        property color fill: "transparent"
        clip: true

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: parent.roundStart ? 0 : -radius
            anchors.rightMargin: parent.roundEnd ? 0 : -radius
            radius: parent.roundStart || parent.roundEnd ? parent.height / 2 : 0
            color: parent.fill
        }
    }
}
