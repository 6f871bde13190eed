import QtQuick
import QtQuick.Controls
import Tazora

// The first screen: the animated mark on white (in every theme) until the
// delay ends, then the home shell takes its place in the navigator. The
// splash leaves the stack, so back never returns to it.
Rectangle {
    id: splash

    property alias delayMs: splashState.delayMs
    readonly property alias pending: splashState.pending

    // Fixed white in both themes: the mark is drawn on white.
    color: "#FFFFFFFF"

    SplashScreenState {
        id: splashState
        onFinished: splash._handOver()
    }

    // The home shell, with the pages and widgets it is built of, is
    // compiled in the background once the splash is drawn: the splash's
    // first frame waits only for the splash.
    property Component _homeShell: null
    function _loadHomeShell() {
        if (!_homeShell)
            _homeShell = Qt.createComponent(Qt.resolvedUrl("../home_shell/HomeShell.qml"),
                                            Component.Asynchronous);
    }
    Connections {
        target: splash.Window.window
        enabled: splash._homeShell === null
        function onFrameSwapped() {
            splash._loadHomeShell();
        }
    }

    function _handOver() {
        _loadHomeShell();
        // Still compiling on a very slow start: hand over once it is done.
        if (_homeShell.status === Component.Loading) {
            if (!_waiting) {
                _waiting = true;
                _homeShell.statusChanged.connect(splash._handOver);
            }
            return;
        }
        if (_homeShell.status !== Component.Ready)
            console.warn(_homeShell.errorString());
        // By its address, not this component: the navigator then builds the
        // shell in its own context, which outlives the splash (a context
        // below the splash's would die with it).
        const navigator = splash.StackView.view;
        if (navigator)
            navigator.replace(splash, _homeShell.url);
    }
    property bool _waiting: false

    AnimatedImage {
        id: image
        objectName: "splashImage"
        anchors.centerIn: parent
        width: splashState.imageSide(splash.width, splash.height)
        height: width
        source: "qrc:/assets/images/Tazora.gif"
        fillMode: Image.PreserveAspectFit
        smooth: true
        playing: true
        // One loop plays while the splash shows: each frame is decoded
        // once, when it is due, and not kept after.
        cache: false
        Accessible.role: Accessible.Graphic
        Accessible.name: "تازورا"
    }
}
