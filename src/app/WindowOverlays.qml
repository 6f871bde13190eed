import QtQuick
import QtQuick.Controls
import Tazora

// What the window draws over its screens: the store's notices and the
// snack bar. Main.qml makes it once the splash is on screen: the splash
// needs none of it. Nothing raised before is lost: the notices read the
// store's state when made, and a snack bar asked for earlier waits in
// SnackBar until the host shows it.
Item {
    id: overlays

    required property ApplicationWindow appWindow
    required property StackView navigator
    // Room kept free at the bottom (the home shell's navigation bar).
    readonly property real bottomInset: navigator.currentItem
                                        && navigator.currentItem.snackBarInset !== undefined
                                        ? navigator.currentItem.snackBarInset : 0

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
