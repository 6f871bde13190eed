import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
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
    // The title and the position: a screen reader hears the new position
    // as the name of the focused pane changes.
    Accessible.name: screen.title + "، " + readerState.progressText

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

    // App bar: back, the two-line title, then heart, display and menu.
    Item {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 64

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
                    onClosed: screen._refocus()
                }
            }
        }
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
        active: !readerState.isEmpty
        sourceComponent: readerState.pageMode ? pagesComponent : listComponent
    }

    Component {
        id: pagesComponent

        Item {
            id: pagesBody
            readonly property bool moving: pageAnimation.running || pages.moving
            function showPosition(position, animate) {
                pages.showPosition(position, animate);
            }

            ListView {
                id: pages
                objectName: "readerPages"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: bottomRow.top
                clip: true
                // Pages are as big as the view: before the view has a size
                // they would all be empty and the view would build every one
                // of them to fill itself, so the model comes with the size.
                readonly property bool sized: width > 0 && height > 0
                model: sized ? readerState.azkarModel : null
                onModelChanged: if (model) positionViewAtIndex(readerState.index, ListView.Beginning)
                orientation: readerState.mode === ReadingMode.Vertical ? ListView.Vertical
                                                                       : ListView.Horizontal
                snapMode: ListView.SnapOneItem
                boundsBehavior: Flickable.StopAtBounds
                flickDeceleration: 4000
                highlightRangeMode: ListView.NoHighlightRange
                cacheBuffer: 0
                reuseItems: false
                focus: false
                keyNavigationEnabled: false
                interactive: !pageAnimation.running

                // The page the view shows: the item under its centre.
                function pageAtCentre() {
                    return indexAt(contentX + width / 2, contentY + height / 2);
                }
                function showPosition(position, animate) {
                    pageAnimation.stop();
                    if (!animate) {
                        positionViewAtIndex(position, ListView.Beginning);
                        return;
                    }
                    // Ask the view where the page lies, then glide there.
                    const horizontal = orientation === ListView.Horizontal;
                    const from = horizontal ? contentX : contentY;
                    positionViewAtIndex(position, ListView.Beginning);
                    const to = horizontal ? contentX : contentY;
                    if (horizontal)
                        contentX = from;
                    else
                        contentY = from;
                    pageAnimation.property = horizontal ? "contentX" : "contentY";
                    pageAnimation.from = from;
                    pageAnimation.to = to;
                    pageAnimation.page = position;
                    pageAnimation.start();
                }

                // The page under the centre becomes current as soon as a
                // swipe or a move passes half way, so keys pressed quickly
                // one after another each go one page further.
                function follow() {
                    const page = pageAtCentre();
                    if (page >= 0)
                        readerState.setPage(page);
                }
                onContentXChanged: if (pageAnimation.running || moving) follow()
                onContentYChanged: if (pageAnimation.running || moving) follow()
                onMovementEnded: follow()
                onOrientationChanged: Qt.callLater(screen._settle)
                onWidthChanged: Qt.callLater(screen._settle)
                onHeightChanged: Qt.callLater(screen._settle)

                NumberAnimation {
                    id: pageAnimation
                    property int page: 0
                    target: pages
                    duration: readerState.pageAnimationMs
                    easing.type: Easing.OutCubic
                    onFinished: readerState.setPage(pageAnimation.page)
                }

                delegate: Item {
                    id: page
                    required property int index
                    required property var model
                    width: pages.width
                    height: pages.height

                    ZikrCard {
                        objectName: "zikrCard"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.topMargin: 16
                        anchors.bottomMargin: 8
                        width: Math.min(parent.width - 32, screen.measure + 2 * _padding)
                        fullPage: true
                        zikr: page.model.zikr
                        zikrText: page.model.text
                        done: page.model.done
                        target: page.model.target
                        complete: page.model.complete
                        tagText: page.model.tagText
                        tagIcon: page.model.tagIcon
                        hasInfo: page.model.hasInfo
                        favorite: page.model.favorite
                        tapEnabled: AppScope.settings.tapToCount
                        onTapped: readerState.count(page.index)
                        onLongPressed: screen.showMenu(page.model.zikr)
                        onInfoClicked: screen.showInfo(page.model.zikr)
                    }
                }
            }

            // Previous at the start edge, the counter in the middle, next at
            // the end edge.
            Item {
                id: bottomRow
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                height: counter.height + 28

                NavButton {
                    objectName: "previousButton"
                    anchors.left: parent.left
                    anchors.verticalCenter: counter.verticalCenter
                    tooltip: "الذكر السابق"
                    iconName: "navigate_before_rounded"
                    enabled: readerState.canGoPrevious
                    onClicked: readerState.previous()
                }
                CounterButton {
                    id: counter
                    objectName: "counterButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 8
                    size: 104
                    focusPolicy: Qt.TabFocus
                    remaining: readerState.currentRemaining
                    total: readerState.currentTarget
                    longPressEnabled: readerState.canResetCurrent
                    onTapped: readerState.count(readerState.index)
                    onLongPressed: readerState.resetCurrent()
                }
                NavButton {
                    objectName: "nextButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: counter.verticalCenter
                    tooltip: "الذكر التالي"
                    iconName: "navigate_next_rounded"
                    enabled: readerState.canGoNext
                    onClicked: readerState.next()
                }
            }
        }
    }

    Component {
        id: listComponent

        ListView {
            id: list
            objectName: "readerList"
            clip: true
            model: readerState.azkarModel
            spacing: 12
            topMargin: 12
            bottomMargin: 24
            leftMargin: 16
            rightMargin: 16
            focus: false
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            readonly property bool moving: listAnimation.running || list.moving

            // Brings card position to 8 % below the top of the view.
            function showPosition(position, animate) {
                listAnimation.stop();
                const from = contentY;
                positionViewAtIndex(position, ListView.Beginning);
                const item = itemAtIndex(position);
                let to = contentY;
                if (item)
                    to = item.y - height * readerState.listScrollAlignment;
                const top = originY - topMargin;
                const bottom = originY + contentHeight + bottomMargin - height;
                to = Math.max(top, Math.min(to, Math.max(top, bottom)));
                if (!animate) {
                    contentY = to;
                    return;
                }
                contentY = from;
                listAnimation.from = from;
                listAnimation.to = to;
                listAnimation.start();
            }

            Component.onCompleted: Qt.callLater(screen._settle)

            NumberAnimation {
                id: listAnimation
                target: list
                property: "contentY"
                duration: readerState.listScrollMs
                easing.type: Easing.OutCubic
            }

            delegate: ZikrCard {
                id: listCard
                required property int index
                required property var model
                objectName: "zikrCard"
                width: Math.min(list.width - list.leftMargin - list.rightMargin,
                                screen.measure + 2 * _padding)
                // Centred in the list, right to left or not.
                x: (list.width - list.leftMargin - list.rightMargin - width) / 2
                fullPage: false
                zikr: model.zikr
                zikrText: model.text
                done: model.done
                target: model.target
                complete: model.complete
                tagText: model.tagText
                tagIcon: model.tagIcon
                hasInfo: model.hasInfo
                favorite: model.favorite
                tapEnabled: AppScope.settings.tapToCount
                onTapped: readerState.countInList(listCard.index)
                onCountClicked: readerState.countInList(listCard.index)
                onLongPressed: screen.showMenu(listCard.model.zikr)
                onInfoClicked: screen.showInfo(listCard.model.zikr)
            }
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

    // A tonal round button of 52 with a 28 icon; its label is the tooltip.
    component NavButton: M3IconButton {
        variant: "tonal"
        minimumSize: 52
        iconSize: 28
        focusPolicy: Qt.TabFocus
    }

    // The app bar's menu: the current zikr's copy, share, note and reset in
    // the pages, and always the day's reset of the whole list.
    component ReaderMenu: T.Popup {
        id: menu
        objectName: "readerMenu"
        parent: menuButton
        y: menuButton.height
        x: menuButton.LayoutMirroring.enabled ? 0 : menuButton.width - width
        width: Math.max(200, menuColumn.implicitWidth)
        implicitHeight: menuColumn.implicitHeight + topPadding + bottomPadding
        padding: 0
        topPadding: 8
        bottomPadding: 8
        modal: false
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

        enter: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 120
            }
        }
        exit: Transition {
            NumberAnimation {
                property: "opacity"
                to: 0
                duration: 80
            }
        }

        background: Item {
            // A low shadow lifts the menu off the card under it.
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 2
                anchors.bottomMargin: -3
                radius: 13
                color: Qt.alpha(Theme.shadow, Theme.dark ? 0.5 : 0.16)
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: Theme.dark ? Theme.surfaceContainerHigh : Theme.surfaceContainer
                border.width: 1
                border.color: Theme.outlineVariant
            }
        }

        contentItem: Column {
            id: menuColumn
            Repeater {
                model: readerState.menuItems

                T.ItemDelegate {
                    id: item
                    required property var modelData
                    objectName: "readerMenu_" + modelData.value
                    width: Math.max(menu.width, implicitWidth)
                    implicitWidth: itemRow.implicitWidth + 32
                    implicitHeight: 48
                    leftPadding: 16
                    rightPadding: 16
                    enabled: modelData.enabled
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    text: modelData.label
                    onClicked: {
                        menu.close();
                        readerState.triggerMenu(modelData.value);
                    }
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: text
                    Accessible.onPressAction: {
                        if (enabled)
                            clicked();
                    }

                    contentItem: Row {
                        id: itemRow
                        spacing: 12
                        readonly property color ink: item.enabled ? Theme.onSurface
                                                                  : Qt.alpha(Theme.onSurface, 0.38)
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: item.modelData.icon
                            size: 22
                            color: itemRow.ink
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: item.text
                            font: Theme.bodyLarge.font
                            color: itemRow.ink
                        }
                    }
                    background: Rectangle {
                        color: item.down ? Qt.alpha(Theme.onSurface, 0.12)
                             : item.hovered ? Qt.alpha(Theme.onSurface, 0.08) : "transparent"
                    }
                }
            }
        }
    }
}
