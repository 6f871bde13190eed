import QtQuick
import Tazora

// Draws the SnackBar's message: a floating bar near the bottom edge, above
// `bottomInset` (a navigation bar, say). Place one in the root window over
// the pages. A new message waits until the bar on screen has gone.
Item {
    id: host

    property real bottomInset: 0
    // The message drawn now (a SnackBar.current value), or null.
    property var shown: null
    property bool _leaving: false

    function _sync() {
        const next = SnackBar.current;
        if (shown && (!next || next.serial !== shown.serial)) {
            if (!_leaving) {
                _leaving = true;
                enter.stop();
                leave.start();
            }
            return;
        }
        if (!shown && next) {
            shown = next;
            enter.restart();
            timer.interval = next.durationMs;
            timer.restart();
        }
    }

    Connections {
        target: SnackBar
        function onCurrentChanged() {
            host._sync();
        }
    }
    Component.onCompleted: _sync()

    Timer {
        id: timer
        onTriggered: if (host.shown) SnackBar.expire(host.shown.serial)
    }

    Rectangle {
        id: bar
        objectName: "snackBar"

        property real lift: 0

        visible: host.shown !== null
        opacity: 0
        width: Math.min(host.width - 30, 600)
        anchors.horizontalCenter: parent.horizontalCenter
        y: host.height - host.bottomInset - 10 - height + lift
        height: Math.max(48, Math.max(message.implicitHeight, action.visible ? action.implicitHeight : 0) + 12)
        radius: Theme.snackBar.radius
        color: Theme.snackBar.background

        Accessible.role: Accessible.AlertMessage
        Accessible.name: message.text

        Text {
            id: message
            objectName: "snackBarText"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: action.visible ? action.left : parent.right
            anchors.rightMargin: action.visible ? 4 : 16
            anchors.verticalCenter: parent.verticalCenter
            topPadding: 8
            bottomPadding: 8
            text: host.shown ? host.shown.message : ""
            font: Theme.snackBar.font
            color: Theme.snackBar.textColor
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        M3Button {
            id: action
            objectName: "snackBarAction"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            kind: "text"
            visible: host.shown !== null && host.shown.actionLabel !== ""
            text: host.shown ? host.shown.actionLabel : ""
            contentColor: Theme.snackBar.actionColor
            onClicked: if (host.shown) SnackBar.triggerAction(host.shown.serial)
        }
    }

    ParallelAnimation {
        id: enter
        NumberAnimation {
            target: bar
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
        NumberAnimation {
            target: bar
            property: "lift"
            from: 12
            to: 0
            duration: 200
            easing.type: Easing.OutCubic
        }
    }
    SequentialAnimation {
        id: leave
        NumberAnimation {
            target: bar
            property: "opacity"
            to: 0
            duration: 120
        }
        ScriptAction {
            script: {
                timer.stop();
                host._leaving = false;
                host.shown = null;
                host._sync();
            }
        }
    }
}
