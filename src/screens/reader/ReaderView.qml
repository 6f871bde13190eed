pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The reader itself: a list of azkar in horizontal pages (right to left,
// the next zikr to the left), vertical pages, or one scrolling list. It
// lives full-screen (ReaderScreen, pushed on the navigator) or in the
// detail pane of a wide window. ReaderScreenState decides everything; this
// file lays it out, forwards gestures and keys, and carries out what the
// state asks for (move, sheet, dialog, snack bar, close).
FocusScope {
    id: screen

    property string title: ""
    property var azkar: []
    // A position to start at; undefined starts at the first zikr not yet
    // complete today.
    property var startIndex: undefined
    property bool showSectionNames: false
    // In a pane the text may spread no wider than the measure either.
    property bool inPane: false

    readonly property alias screenState: readerState
    readonly property bool pageMode: readerState.pageMode
    // Snack bars float above the counter row of the pages.
    readonly property real snackBarInset: pageMode && !readerState.isEmpty ? 132 : 0
    // The reading measure: the text column never runs wider than this
    // (about 30 em of the reading font, 720 at the default size), however
    // wide the window; the card stays around it, centred.
    readonly property real measure: Math.round(AppScope.settings.fontSize * 30)

    // Back, the completion sheet's "back" or Escape: the owner closes.
    signal closeRequested()

    // The system back action: the state decides.
    function handleBack() {
        return readerState.handleKey(Qt.Key_Escape);
    }

    function _close() {
        screen.closeRequested();
    }

    Keys.onPressed: event => {
        if (readerState.handleKey(event.key))
            event.accepted = true;
    }
    Component.onDestruction: readerState.close()

    Accessible.role: Accessible.Pane
    Accessible.name: screen.title

    ReaderScreenState {
        id: readerState
        title: screen.title
        azkar: screen.azkar
        startIndex: screen.startIndex
        showSectionNames: screen.showSectionNames

        onMoveRequested: (position, animate) => {
            // The layout may still be switching in this very change: show
            // the position once the bindings have followed.
            if (animate)
                screen._move(position, true);
            else
                Qt.callLater(screen._settle);
        }
        onCompletionRequested: completionSheet.open()
        onResetAllConfirmationRequested: resetAllDialog.open()
        onInfoRequested: zikr => screen.showInfo(zikr)
        onSnackBarRequested: (text, durationMs, hideCurrent) => {
            if (hideCurrent)
                SnackBar.hideCurrent();
            SnackBar.show(text, "", null, durationMs);
        }
        onCloseRequested: screen._close()
        onSpoken: text => announcer.say(text)
    }

    function _move(position, animate) {
        if (body.item)
            body.item.showPosition(position, animate);
    }
    // Shows the current zikr without animation, unless a move has started
    // since (a key pressed in the same turn of the event loop).
    function _settle() {
        if (body.item && !body.item.moving)
            body.item.showPosition(readerState.index, false);
    }

    function showInfo(zikr) {
        noteSheet.zikr = zikr;
        noteSheet.open();
    }

    function showMenu(zikr) {
        zikrMenu.show(zikr, true);
    }

    // A closed sheet, menu or dialog hands the keys back to the reader,
    // unless another one has opened meanwhile (the zikr menu opens the note).
    function _refocus() {
        if (!readerMenu.visible && !displaySheet.visible && !zikrMenu.visible
                && !noteSheet.visible && !completionSheet.visible && !resetAllDialog.visible)
            screen.forceActiveFocus();
    }

    // The gradient behind everything; bar and pages are transparent over it.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Theme.dark ? "#FF12251F" : "#FFF9F6EE"
            }
            GradientStop {
                position: 0.5
                color: Theme.dark ? "#FF0C1613" : "#FFEFF3EA"
            }
            GradientStop {
                position: 1
                color: Theme.dark ? "#FF070E0C" : "#FFE4EEE6"
            }
        }
    }

    // The current zikr as a keyboard and a screen reader meet it: where the
    // keys land when a section opens, and the first stop of Tab in the
    // reader. Its name is the position, the text and the repetitions, read
    // out as it takes the focus (a paragraph, not a label: a label would be
    // read again as part of the pane). Later changes of the name go out
    // through the announcer, since Orca says nothing for a name change.
    Item {
        id: currentZikr
        objectName: "currentZikr"
        anchors.fill: body
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.Paragraph
        Accessible.focusable: true
        Accessible.name: readerState.positionText + "، " + readerState.spokenZikr
    }

    // What is said once as it happens: what is left after a count, a
    // completion, the zikr moved to.
    Announcer {
        id: announcer
        objectName: "readerAnnouncer"
    }

    // The day's progress of the list.
    Rectangle {
        id: progressBar
        objectName: "readerProgressBar"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        height: 4
        radius: 4
        color: Theme.progressIndicator.trackColor

        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width * readerState.progressValue
            radius: 4
            color: Theme.progressIndicator.color
            Behavior on width {
                NumberAnimation {
                    duration: 250
                    easing.type: Easing.OutCubic
                }
            }
        }
    }

    Text {
        objectName: "emptyText"
        anchors.centerIn: parent
        visible: readerState.isEmpty
        text: readerState.emptyText
        font: Theme.bodyLarge.font
        color: Theme.onSurfaceVariant
    }

    Loader {
        id: body
        anchors.top: progressBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
    // The pages or the list, built again when the mode changes; an empty
    // section has neither.
    function _loadBody() {
        if (readerState.isEmpty) {
            body.source = "";
            return;
        }
        const url = Qt.resolvedUrl(readerState.pageMode ? "ReaderPages.qml" : "ReaderList.qml");
        if (body.source.toString() === url.toString())
            return;
        body.setSource(url, { readerState: readerState, measure: screen.measure });
    }
    Connections {
        target: readerState
        function onChanged() {
            screen._loadBody();
            screen._followIndex();
        }
    }
    Component.onCompleted: _loadBody()

    // A move made from elsewhere in the reader (the counter, next and
    // previous, auto-advance) is announced; with the zikr itself in focus
    // its own name and description say it as they change.
    property int _heardIndex: -1
    function _followIndex() {
        if (readerState.index === _heardIndex)
            return;
        const first = _heardIndex < 0;
        _heardIndex = readerState.index;
        if (!first && screen.activeFocus)
            announcer.say(readerState.positionText + "، " + readerState.spokenZikr);
    }
    Binding {
        target: body.item
        when: body.item !== null
        property: "measure"
        value: screen.measure
    }
    Connections {
        target: body.item
        ignoreUnknownSignals: true
        function onMenuRequested(zikr) {
            screen.showMenu(zikr);
        }
        function onInfoRequested(zikr) {
            screen.showInfo(zikr);
        }
        function onSettleRequested() {
            screen._settle();
        }
    }

    // App bar: back, the two-line title, then heart, display and menu. It
    // comes after the body in the file, so that Tab in the reader goes
    // from the text to the counter and its neighbours, then up here (back
    // last).
    Item {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 64

        Column {
            anchors.left: backButton.right
            anchors.leftMargin: 4
            anchors.right: actions.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter

            Text {
                objectName: "readerTitle"
                width: parent.width
                text: screen.title
                font: Theme.appBar.titleFont
                color: Theme.appBar.titleColor
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "readerProgressLine"
                width: parent.width
                text: readerState.progressText
                font: Theme.bodySmall.font
                color: Theme.bodySmall.color
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                // In the pages it is the position, which the current zikr's
                // name starts with: a screen reader would read it again
                // with the pane.
                Accessible.ignored: readerState.pageMode
            }
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter

            M3IconButton {
                objectName: "favoriteAction"
                visible: readerState.showFavoriteButton
                focusPolicy: Qt.TabFocus
                iconName: readerState.favoriteIcon
                iconColor: readerState.currentIsFavorite ? Theme.error : Theme.appBar.foreground
                tooltip: readerState.favoriteTooltip
                minimumSize: 48
                onClicked: readerState.toggleCurrentFavorite()
            }
            M3IconButton {
                objectName: "displayAction"
                focusPolicy: Qt.TabFocus
                iconName: "text_fields_rounded"
                iconColor: Theme.appBar.foreground
                tooltip: "إعدادات العرض"
                minimumSize: 48
                onClicked: displaySheet.open()
            }
            M3IconButton {
                id: menuButton
                objectName: "menuAction"
                focusPolicy: Qt.TabFocus
                iconName: "more_vert"
                iconColor: Theme.appBar.foreground
                tooltip: "المزيد"
                minimumSize: 48
                onClicked: readerMenu.open()

                ReaderMenu {
                    id: readerMenu
                    readerState: screen.screenState
                    onClosed: screen._refocus()
                }
            }
        }
        M3IconButton {
            id: backButton
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.TabFocus
            iconName: "arrow_back"
            iconColor: Theme.appBar.foreground
            tooltip: "رجوع"
            minimumSize: 48
            onClicked: screen._close()
        }
    }

    DisplaySheet {
        id: displaySheet
        onClosed: screen._refocus()
    }
    ZikrActionsMenu {
        id: zikrMenu
        objectName: "zikrMenu"
        onInfoRequested: zikr => screen.showInfo(zikr)
        onResetRequested: zikr => readerState.reset(zikr)
        onClosed: screen._refocus()
    }
    NoteSheet {
        id: noteSheet
        onClosed: screen._refocus()
        objectName: "noteSheet"
    }
    CompletionSheet {
        id: completionSheet
        objectName: "completionSheet"
        title: readerState.completionTitle
        text: readerState.completionText
        backText: readerState.completionBackText
        stayText: readerState.completionStayText
        onAnswered: goBack => readerState.answerCompletion(goBack)
        onClosed: screen._refocus()
    }
    M3Dialog {
        id: resetAllDialog
        objectName: "resetAllDialog"
        title: readerState.resetAllTitle
        text: readerState.resetAllText
        rejectText: readerState.resetAllCancelText
        acceptText: readerState.resetAllConfirmText
        onAccepted: readerState.answerResetAll(true)
        onRejected: readerState.answerResetAll(false)
        onClosed: screen._refocus()
    }
}
