pragma ComponentBehavior: Bound
import QtQuick

// Says a line through a screen reader, without moving the focus: what is
// left after a count, a move to the next zikr, a completion. Qt 6.4 on
// Linux has no announcement call, drops the Alert event, and sends a name
// change without the new name (Orca says nothing for it); what Orca does
// read is a notification that shows. A few take turns: Orca drops an
// event that a newer one from the same object overtakes while it is busy.
Item {
    id: announcer

    // The last line said, for tests and for a look at what was said.
    readonly property string lastText: _last
    property string _last: ""
    property int _next: 0

    function say(text) {
        if (text === "")
            return;
        const voice = voices.itemAt(_next);
        _next = (_next + 1) % voices.count;
        _last = text;
        voice.visible = false;
        voice.Accessible.name = text;
        voice.visible = true;
        quiet.restart();
    }

    // Each is hidden again once Orca has read it: one left showing when the
    // view closes is read out again, empty, as it goes.
    Timer {
        id: quiet
        interval: 1500
        onTriggered: announcer._hush()
    }
    Component.onDestruction: _hush()
    function _hush() {
        for (let i = 0; i < voices.count; ++i) {
            const voice = voices.itemAt(i);
            if (voice)
                voice.visible = false;
        }
    }

    width: 0
    height: 0

    Repeater {
        id: voices
        model: 3
        delegate: Item {
            visible: false
            Accessible.role: Accessible.Notification
            Accessible.name: ""
        }
    }
}
