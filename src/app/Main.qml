import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tazora

ApplicationWindow {
    id: window

    width: 420
    height: 820
    visible: true
    title: "تازورا"
    color: Theme.pageBackground
    font.family: Theme.fontFamily

    // Mirrors every control and layout: the whole app reads right to left.
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // The few stock controls left (scroll bars, transitions) follow the
    // app's own theme, which blends light and dark over 200 ms.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.pageBackground
    Material.foreground: Theme.onSurface
    Component.onCompleted: Theme.themeAnimationMs = 200

    // The system back action (Escape, or the back key on a phone), after
    // any open sheet or dialog has taken it: the screen on top may use it
    // (the home shell goes to its first tab, an editor may ask first),
    // else the navigator closes it, and from the bottom screen the app
    // leaves.
    function back() {
        const top = navigator.currentItem;
        if (top && typeof top.handleBack === "function" && top.handleBack())
            return;
        if (!Navigator.back())
            window.close();
    }

    Shortcut {
        sequences: ["Ctrl+Q"]
        context: Qt.ApplicationShortcut
        onActivated: window.close()
    }

    // Escape and the back key, wherever the focus is. An open sheet or
    // dialog takes Escape first (it claims the key before shortcuts run)
    // and closes.
    Shortcut {
        sequences: ["Esc", "Back"]
        onActivated: window.back()
    }

    NavigatorStack {
        id: navigator
        objectName: "navigator"
        anchors.fill: parent
        focus: true
        // A component, not an item: the navigator then owns the splash and
        // destroys it, with its decoded frames, once the home shell is in.
        initialItem: Component {
            SplashScreen {}
        }

        // The home shell replaces the splash by fading in over it.
        replaceEnter: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 300
                easing.type: Easing.InOutQuad
            }
        }
        replaceExit: Transition {
            PauseAnimation {
                duration: 300
            }
        }
    }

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

    // A section asked for from outside that does not exist; what a later
    // start's restore did.
    Connections {
        target: Navigator
        function onMessage(text) {
            SnackBar.show(text, "", null, 4000);
        }
    }
    Connections {
        target: OpenRequests
        function onMessage(text) {
            SnackBar.hideCurrent();
            SnackBar.show(text, "", null, 6000);
        }
    }

    // The notices and the snack bar, over the screens. The first frame
    // draws only the splash: the app makes these once it is out, or after
    // a few seconds, for a window that does not draw.
    Loader {
        id: overlays
        objectName: "overlays"
        anchors.fill: parent
    }
    function makeOverlays() {
        if (overlays.source.toString() === "")
            overlays.setSource("WindowOverlays.qml", {
                appWindow: window,
                navigator: navigator
            });
    }
    Timer {
        interval: 5000
        running: overlays.source.toString() === ""
        onTriggered: window.makeOverlays()
    }
}
