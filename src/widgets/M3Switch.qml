import QtQuick
import QtQuick.Templates as T
import Tazora

// A Material 3 switch: a 52 x 32 track, the thumb growing and turning
// onPrimary when on. Space, Enter and a screen reader's toggle all flip it
// and emit toggled(), as a click does.
T.Switch {
    id: control

    function _flip() {
        if (!enabled)
            return;
        toggle();
        toggled();
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding + implicitIndicatorWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitIndicatorHeight + topPadding + bottomPadding, 48)
    padding: 0
    spacing: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Keys.onReturnPressed: _flip()
    Keys.onEnterPressed: _flip()

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: _flip()
    Accessible.onToggleAction: _flip()

    indicator: Rectangle {
        id: track
        implicitWidth: 52
        implicitHeight: 32
        x: control.text ? (control.mirrored ? control.leftPadding : control.width - width - control.rightPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: !control.enabled ? (control.checked ? Qt.alpha(Theme.onSurface, 0.12) : Qt.alpha(Theme.surfaceContainerHighest, 0.12))
             : control.checked ? Theme.primary : Theme.surfaceContainerHighest
        border.width: control.checked ? 0 : 2
        border.color: !control.enabled ? Qt.alpha(Theme.onSurface, 0.12) : Theme.outline

        Rectangle {
            id: thumb
            property real size: control.down ? 28 : control.checked ? 24 : 16
            width: size
            height: size
            radius: size / 2
            anchors.verticalCenter: parent.verticalCenter
            // Thumb travels with the layout direction: "on" is at the end.
            x: (control.checked !== control.mirrored) ? parent.width - 4 - 24 + (24 - size) / 2
                                                      : 4 + (24 - size) / 2
            color: !control.enabled ? Qt.alpha(Theme.onSurface, control.checked ? 1 : 0.38)
                 : control.checked ? Theme.onPrimary : Theme.outline

            Behavior on x {
                NumberAnimation {
                    duration: 150
                    easing.type: Easing.OutCubic
                }
            }
            Behavior on size {
                NumberAnimation {
                    duration: 100
                }
            }
            // The hover and press halo around the thumb.
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 40
                radius: 20
                color: control.checked ? Theme.primary : Theme.onSurface
                opacity: control.down ? 0.12 : control.hovered ? 0.08 : 0
            }
        }
        FocusRing {
            visible: control.visualFocus
            shapeRadius: parent.radius
        }
    }

    contentItem: Text {
        leftPadding: control.indicator && control.mirrored ? control.indicator.width + 12 : 0
        rightPadding: control.indicator && !control.mirrored ? control.indicator.width + 12 : 0
        text: control.text
        font: Theme.bodyLarge.font
        color: Theme.onSurface
        verticalAlignment: Text.AlignVCenter
        visible: text !== ""
    }
}
