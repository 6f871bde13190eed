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

    function _handOver() {
        const navigator = splash.StackView.view;
        if (navigator)
            navigator.replace(splash, homeShell);
    }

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
        Accessible.role: Accessible.Graphic
        Accessible.name: "تازورا"
    }

    Component {
        id: homeShell
        HomeShell {}
    }
}
