import QtQuick
import Tazora

// Font size from 16 to 40 in whole points, between a small-text and a
// large-text icon. `changed` comes for every point the thumb passes, while
// it moves.
Item {
    id: row

    property real value: 24

    signal changed(real value)

    implicitWidth: 280
    implicitHeight: slider.implicitHeight

    AppIcon {
        id: smaller
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        name: "text_decrease_rounded"
        size: 20
        color: Theme.onSurfaceVariant
    }
    M3Slider {
        id: slider
        objectName: "fontSizeSlider"
        anchors.left: smaller.right
        anchors.right: larger.left
        anchors.verticalCenter: parent.verticalCenter
        from: 16
        to: 40
        stepSize: 1
        value: row.value
        accessibleName: "حجم الخط"
        onStepped: size => row.changed(size)
    }
    AppIcon {
        id: larger
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: "text_increase_rounded"
        size: 20
        color: Theme.onSurfaceVariant
    }
}
