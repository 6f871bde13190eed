import QtQuick
import QtQuick.Templates as T
import Tazora

// A plain tooltip: inverse surface, radius 8, 12 px text.
T.ToolTip {
    id: tip

    x: (parent ? (parent.width - width) / 2 : 0)
    y: -height - 6
    margins: 8
    padding: 8
    topPadding: 4
    bottomPadding: 4
    delay: 500
    timeout: 4000
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
                 | T.Popup.CloseOnReleaseOutsideParent

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: Text {
        text: tip.text
        font: Theme.tooltip.font
        color: Theme.tooltip.textColor
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        implicitHeight: 24
        radius: Theme.tooltip.radius
        color: Theme.tooltip.background
    }
    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 120
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: 90
        }
    }
}
