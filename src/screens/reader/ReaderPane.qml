import QtQuick
import Tazora

// The detail pane of a wide window: the reader the navigator holds for
// this pane's tab, or a quiet invitation until something is opened. The
// reader is the same ReaderView the full-screen reader uses.
FocusScope {
    id: pane

    // The list tab this pane reads for.
    required property int tab
    readonly property Item reader: loader.item
    readonly property bool hasReader: loader.item !== null

    // The reader closed itself (back, Escape, the completion sheet).
    signal closed()

    // Gives the keyboard back to what had it when the reader opened (the
    // card), if that is still there; false when it is not.
    function refocusOpener() {
        const item = _opener;
        _opener = null;
        if (!item || !item.visible || !item.enabled)
            return false;
        item.forceActiveFocus(Qt.OtherFocusReason);
        return true;
    }
    property Item _opener: null

    function takeFocus() {
        if (loader.item)
            loader.item.forceActiveFocus(Qt.OtherFocusReason);
        else
            pane.forceActiveFocus(Qt.OtherFocusReason);
    }

    // Shows what the navigator holds for this tab (index undefined: the
    // first zikr not yet complete today) and gives the reader the keyboard.
    function _follow() {
        const open = Navigator.pane(tab);
        if (open.azkar === undefined) {
            loader.source = "";
            return;
        }
        // The first opening remembers where the keyboard was; another
        // section opened from the list meanwhile takes its card instead.
        const focused = pane.Window.activeFocusItem;
        if (focused && !FocusReveal.isInside(focused, pane))
            _opener = focused;
        loader.setSource(Qt.resolvedUrl("ReaderView.qml"), {
            azkar: open.azkar,
            startIndex: open.startIndex,
            title: open.title,
            showSectionNames: open.showSectionNames === true,
            inPane: true
        });
        takeFocus();
    }

    Connections {
        target: Navigator
        function onPaneChanged(tab) {
            if (tab === pane.tab)
                pane._follow();
        }
    }

    // Named only while it invites: a reader inside is a pane named after
    // its section, and a screen reader reads every named pane around the
    // focus, so a name here too would say the section twice.
    Accessible.role: Accessible.Pane
    Accessible.name: loader.item ? "" : emptyState.title

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    EmptyState {
        id: emptyState
        objectName: "readerPaneEmpty"
        anchors.fill: parent
        visible: !pane.hasReader
        iconName: "auto_stories_outlined"
        title: "اختر قسمًا للقراءة"
    }

    Loader {
        id: loader
        objectName: "readerPaneLoader"
        anchors.fill: parent
        focus: true
    }

    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        // Not from inside the reader's own signal: it is still running.
        function onCloseRequested() {
            Qt.callLater(() => {
                Navigator.closePane(pane.tab);
                pane.closed();
            });
        }
    }
    // Where the reader stands, for the navigator to carry it to the full
    // window when the window narrows.
    Connections {
        target: loader.item ? loader.item.screenState : null
        function onChanged() {
            Navigator.paneMoved(pane.tab, pane.reader.screenState.index);
        }
    }
}
