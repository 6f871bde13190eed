import QtQuick
import Tazora

// The detail pane of a wide window: the reader of what was last opened
// from the list beside it, or a quiet invitation until something is. The
// reader is the same ReaderView the full-screen reader uses.
FocusScope {
    id: pane

    readonly property Item reader: loader.item
    readonly property bool hasReader: loader.item !== null

    // The reader closed itself (back, Escape, the completion sheet).
    signal closed()

    // Opens azkar at index (undefined: the first not yet complete today)
    // and gives the reader the keyboard.
    function show(azkar, index, title, showSectionNames) {
        loader.setSource(Qt.resolvedUrl("ReaderView.qml"), {
            azkar: azkar,
            startIndex: index,
            title: title,
            showSectionNames: showSectionNames === true,
            inPane: true
        });
        takeFocus();
    }
    function clear() {
        loader.source = "";
    }
    function takeFocus() {
        if (loader.item)
            loader.item.forceActiveFocus(Qt.OtherFocusReason);
        else
            pane.forceActiveFocus(Qt.OtherFocusReason);
    }
    // Where the open reader stands, for a full-screen reader to go on from
    // (the window became narrow); null when nothing is open.
    function snapshot() {
        const r = loader.item;
        if (!r)
            return null;
        return {
            azkar: r.azkar,
            index: r.screenState.index,
            title: r.title,
            showSectionNames: r.showSectionNames
        };
    }

    Accessible.role: Accessible.Pane
    Accessible.name: loader.item ? loader.item.title : emptyState.title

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
                pane.clear();
                pane.closed();
            });
        }
    }
}
