pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// A Material 3 slider. With a step size it snaps to whole steps and shows
// a tick per step; while it is dragged a bubble above the thumb shows the
// value rounded to a whole number. `moved()` comes with every change the
// user makes; `stepped(value)` comes once for every step passed, also the
// ones a fast drag jumps over, so a listener sees 16, 17, 18 … in turn.
T.Slider {
    id: control

    property bool valueLabelVisible: true
    property string accessibleName: ""

    signal stepped(real value)

    property real _previous: value
    property real _current: value
    property bool _unreported: false

    onValueChanged: {
        _previous = _current;
        _current = value;
        _unreported = true;
    }
    onMoved: {
        if (!_unreported)
            return;
        _unreported = false;
        const from = _previous;
        const to = value;
        if (stepSize <= 0) {
            stepped(to);
            return;
        }
        const direction = to > from ? 1 : -1;
        const steps = Math.round(Math.abs(to - from) / stepSize);
        for (let i = 1; i <= steps; ++i)
            stepped(i === steps ? to : from + direction * i * stepSize);
    }

    snapMode: stepSize > 0 ? T.Slider.SnapAlways : T.Slider.NoSnap
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitHandleWidth + leftPadding + rightPadding, 200)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitHandleHeight + topPadding + bottomPadding, 44)
    padding: 10
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.role: Accessible.Slider
    Accessible.name: accessibleName
    Accessible.onIncreaseAction: { increase(); moved(); }
    Accessible.onDecreaseAction: { decrease(); moved(); }

    background: Item {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: 4
        implicitWidth: 200
        implicitHeight: 4

        // Inactive part, then the active part from the start to the thumb;
        // the slider itself mirrors its position in a right-to-left layout.
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: Theme.surfaceContainerHighest
        }
        Rectangle {
            x: control.mirrored ? parent.width * control.visualPosition : 0
            width: parent.width * (control.mirrored ? 1 - control.visualPosition : control.visualPosition)
            height: parent.height
            radius: 2
            color: control.enabled ? Theme.primary : Qt.alpha(Theme.onSurface, 0.38)
        }
        Repeater {
            model: control.stepSize > 0 ? Math.round((control.to - control.from) / control.stepSize) + 1 : 0
            Rectangle {
                required property int index
                readonly property real at: index / Math.max(1, control.stepSize > 0 ? Math.round((control.to - control.from) / control.stepSize) : 1)
                readonly property bool active: control.mirrored ? at >= control.visualPosition : at <= control.visualPosition
                x: at * (parent.width - 2)
                anchors.verticalCenter: parent.verticalCenter
                width: 2
                height: 2
                radius: 1
                color: active ? Theme.onPrimary : Theme.onSurfaceVariant
                opacity: 0.38
            }
        }
    }

    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: control.enabled ? Theme.primary : Qt.alpha(Theme.onSurface, 0.38)

        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: Theme.primary
            opacity: control.pressed ? 0.12 : control.hovered ? 0.08 : 0
        }
        FocusRing {
            visible: control.visualFocus
            shapeRadius: parent.radius
        }

        // The value bubble while dragging.
        Rectangle {
            objectName: "valueLabel"
            visible: control.valueLabelVisible && control.pressed
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: 6
            width: Math.max(28, bubbleText.implicitWidth + 16)
            height: 28
            radius: 14
            color: Theme.primary

            Text {
                id: bubbleText
                anchors.centerIn: parent
                text: String(Math.round(control.value))
                font: Theme.labelLarge.font
                color: Theme.onPrimary
            }
        }
    }
}
