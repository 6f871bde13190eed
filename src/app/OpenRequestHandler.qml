import QtQuick
import QtQuick.Controls
import Tazora

// Opens the reader on a section asked for from outside the window (the
// command line, or a later start handed over to this one), once the home
// shell is up: while the splash shows, the request waits.
Item {
    id: handler

    required property StackView stack

    function _openPending() {
        if (stack.busy)
            return;
        const top = stack.currentItem;
        // The splash replaces itself with the home shell, and with it
        // anything pushed above it: wait for the shell.
        if (!top || top.pending !== undefined || OpenRequests.pendingSection === "")
            return;
        const type = OpenRequests.takeSection();
        const section = AppScope.library.sectionByTypeVariant(type);
        if (!section) {
            SnackBar.show("لا يوجد قسم بهذا الاسم: " + type, "", null, 4000);
            return;
        }
        Reader.open(top, section.azkar, undefined, section.title, false);
    }

    Connections {
        target: OpenRequests
        function onChanged() {
            handler._openPending();
        }
        function onMessage(text) {
            SnackBar.hideCurrent();
            SnackBar.show(text, "", null, 6000);
        }
    }
    Connections {
        target: handler.stack
        function onBusyChanged() {
            handler._openPending();
        }
    }
    Component.onCompleted: _openPending()
}
