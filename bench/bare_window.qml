import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    width: 420
    height: 820
    visible: true
    title: "تازورا"
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Label {
        anchors.centerIn: parent
        text: "تازورا"
    }
    Button {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        text: "الأذكار"
    }
}
