import QtQuick
import QtQuick.Controls
import Tazora

// The reader as a screen of its own, pushed by the navigator: the shared
// ReaderView filling the window, closed through the navigator.
FocusScope {
    id: screen
    objectName: "readerScreen"

    // Set once by the navigator.
    property int navigatorKey: -1
    property string title: ""
    property var azkar: []
    property var startIndex: undefined
    property bool showSectionNames: false

    readonly property alias view: readerView
    readonly property alias screenState: readerView.screenState
    readonly property bool pageMode: readerView.pageMode
    readonly property real snackBarInset: readerView.snackBarInset

    // The system back action (from the root): the state decides.
    function handleBack() {
        return readerView.handleBack();
    }
    function showInfo(zikr) {
        readerView.showInfo(zikr);
    }
    function showMenu(zikr) {
        readerView.showMenu(zikr);
    }

    focus: true
    StackView.onActivated: readerView.forceActiveFocus()
    StackView.onRemoved: readerView.screenState.close()

    ReaderView {
        id: readerView
        objectName: "readerView"
        anchors.fill: parent
        focus: true
        title: screen.title
        azkar: screen.azkar
        startIndex: screen.startIndex
        showSectionNames: screen.showSectionNames
        onCloseRequested: Navigator.close(screen.navigatorKey)
    }
    // Where the reader stands, for the navigator to carry it into a pane
    // when the window widens.
    Connections {
        target: readerView.screenState
        function onChanged() {
            Navigator.readerMoved(screen.navigatorKey, readerView.screenState.index);
        }
    }
}
