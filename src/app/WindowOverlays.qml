import QtQuick
import QtQuick.Controls
import Tazora

// What the window draws over its screens, and the messages their actions
// raise: the store's notices, the snack bar, and the desktop's offers of a
// shared text or file. Main.qml makes it once the splash is on screen: the
// splash needs none of it. Nothing raised before is lost: the notices read
// the store's state when made, and a snack bar asked for earlier waits in
// SnackBar until the host shows it.
Item {
    id: overlays

    required property ApplicationWindow appWindow
    required property StackView navigator
    // Room kept free at the bottom (the home shell's navigation bar).
    readonly property real bottomInset: navigator.currentItem
                                        && navigator.currentItem.snackBarInset !== undefined
                                        ? navigator.currentItem.snackBarInset : 0

    // Messages that any screen's actions may raise: copy and link results
    // of the zikr actions, and the desktop's offer to mail a shared text.
    Connections {
        target: ZikrActions
        function onShowSnackBar(text, durationMs, hideCurrent) {
            if (hideCurrent)
                SnackBar.hideCurrent();
            SnackBar.show(text, "", null, durationMs);
        }
    }
    Connections {
        target: Platform
        property url pendingMail
        function onMailOffered(message, actionLabel, mailto) {
            SnackBar.hideCurrent();
            SnackBar.show(message, actionLabel, () => {
                pendingMail = mailto;
                Platform.openUrl(mailto);
            }, 6000);
        }
        // Only the mail client opened from here is answered here; other
        // callers of openUrl report their own failures.
        function onUrlOpened(url, opened) {
            if (String(url) !== String(pendingMail))
                return;
            pendingMail = "";
            if (!opened)
                SnackBar.show("تعذّر فتح الرابط", "", null, 4000);
        }
    }

    // Offers a file shared on the desktop: save as… or open. Built at the
    // first offer, which it then answers; it brings the file dialog module
    // with it, which a start does not need.
    Loader {
        id: fileShare
        active: false
        source: "../platform/FileShareSheet.qml"
    }
    Connections {
        target: Platform
        enabled: !fileShare.active
        function onFileOffered(file, name, text) {
            fileShare.active = true;
            fileShare.item.offer(file, name, text);
        }
    }

    // Saving that fails, a stored file that could not be read, a section
    // asked for from the command line.
    StorageNotice {
        anchors.fill: parent
        appWindow: overlays.appWindow
        bottomInset: overlays.bottomInset
    }

    SnackBarHost {
        anchors.fill: parent
        bottomInset: overlays.bottomInset
    }
}
