import QtQuick
import QtQuick.Templates as T
import Tazora

// The reader's round tap counter: the repetitions left on a disc, a ring
// round it for the fraction done, a check mark once complete. It keeps no
// count of its own: every tap and long press goes to the reader.
Item {
    id: counter

    property int remaining: 0
    property int total: 1
    property real size: 104
    // A long press resets; off when nothing was counted, so it does nothing.
    property bool longPressEnabled: false
    property alias focusPolicy: disc.focusPolicy
    readonly property bool complete: remaining <= 0
    readonly property real fraction: total > 0 ? 1 - remaining / total : 1
    readonly property string accessibleLabel: complete
        ? "اكتمل هذا الذكر"
        : "عدّ، المتبقي " + remaining + " من " + total
    readonly property bool pressed: disc.pressed
    // What the ring shows; trails fraction through the animation.
    readonly property alias ringProgress: ring.progress

    signal tapped()
    signal longPressed()

    // The sizes below are those of the 104 button, scaled with size.
    readonly property real _discSize: size * 86 / 104

    implicitWidth: size
    implicitHeight: size

    scale: disc.pressed ? 0.94 : 1.0
    Behavior on scale {
        NumberAnimation {
            duration: 90
        }
    }

    RingPainter {
        id: ring
        objectName: "counterRing"
        anchors.fill: parent
        strokeWidth: 5 * counter.size / 104
        trackColor: Theme.outlineVariant
        color: counter.complete ? Theme.primary : Theme.secondary
        // The first build shows the fraction at once; later changes glide.
        progress: counter.fraction
        Behavior on progress {
            id: ringBehavior
            enabled: false
            NumberAnimation {
                duration: 280
                easing.type: Easing.OutCubic
            }
        }
    }
    Component.onCompleted: ringBehavior.enabled = true

    // Primary at 28 %, 6 down, blur 16: a soft disc under the button.
    Canvas {
        id: shadow
        readonly property color shade: Theme.primary
        width: counter._discSize + 32
        height: width
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 6 * counter.size / 104
        opacity: counter.complete ? 0 : 1
        onShadeChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const c = width / 2;
            const r = counter._discSize / 2;
            const g = ctx.createRadialGradient(c, c, Math.max(0, r - 8), c, c, r + 16);
            g.addColorStop(0, Qt.alpha(shade, 0.28));
            g.addColorStop(0.35, Qt.alpha(shade, 0.16));
            g.addColorStop(1, Qt.alpha(shade, 0));
            ctx.fillStyle = g;
            ctx.beginPath();
            ctx.arc(c, c, r + 16, 0, 2 * Math.PI);
            ctx.fill();
        }
        Behavior on opacity {
            NumberAnimation {
                duration: 250
            }
        }
    }

    T.AbstractButton {
        id: disc
        objectName: "counterDisc"
        width: counter._discSize
        height: width
        anchors.centerIn: parent
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        // Only the circle takes presses; the corners of its square do not.
        containmentMask: QtObject {
            function contains(point: point): bool {
                const r = disc.width / 2;
                const dx = point.x - r;
                const dy = point.y - r;
                return dx * dx + dy * dy <= r * r;
            }
        }

        onClicked: counter.tapped()
        onPressAndHold: {
            if (counter.longPressEnabled)
                counter.longPressed();
        }
        Keys.onReturnPressed: counter.tapped()
        Keys.onEnterPressed: counter.tapped()

        Accessible.role: Accessible.Button
        Accessible.name: counter.accessibleLabel
        Accessible.onPressAction: counter.tapped()

        background: Rectangle {
            radius: width / 2
            color: counter.complete ? Theme.primaryContainer : Theme.primary
            Behavior on color {
                ColorAnimation {
                    duration: 250
                }
            }
            StateLayer {
                radius: parent.radius
                color: counter.complete ? Theme.onPrimaryContainer : Theme.onPrimary
                hovered: disc.hovered
                pressed: disc.pressed
            }
            FocusRing {
                visible: disc.visualFocus
                shapeRadius: parent.radius
            }
        }

        contentItem: Item {
            Column {
                anchors.centerIn: parent
                visible: !counter.complete
                Text {
                    objectName: "counterRemaining"
                    anchors.horizontalCenter: parent.horizontalCenter
                    // ASCII digits whatever the locale says.
                    text: String(counter.remaining)
                    color: Theme.onPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: counter._discSize * 0.34
                    font.weight: Font.Bold
                    lineHeight: 1.1
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: counter.total > 1
                    text: "من " + counter.total
                    color: Qt.alpha(Theme.onPrimary, 0.8)
                    font.family: Theme.fontFamily
                    font.pixelSize: 12
                    lineHeight: 1.2
                }
            }
            AppIcon {
                anchors.centerIn: parent
                visible: counter.complete
                name: "check_rounded"
                size: counter._discSize * 0.42
                color: Theme.onPrimaryContainer
            }
        }
    }
}
