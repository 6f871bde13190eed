pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The reader's page modes: one zikr a page (right to left, the next to the
// left, or top to bottom), the counter under it between previous and next.
// The state decides; this follows its position and reports the page it
// settles on.
Item {
    id: pagesBody

    required property ReaderScreenState readerState
    // The widest the text column runs (the reader's reading measure).
    property real measure: 720

    readonly property bool moving: pageAnimation.running || pages.moving
    readonly property Item counter: counter

    // Long press and the note button of a card.
    signal menuRequested(var zikr)
    signal infoRequested(var zikr)
    // The layout changed under the current page: the reader shows it again.
    signal settleRequested()

    function showPosition(position, animate) {
        pages.showPosition(position, animate);
    }

    // Previous at the start edge, the counter in the middle, next at the
    // end edge. Before the pages in the file, and the counter first: Tab
    // goes from the text to the counter, then previous and next, then the
    // card's own buttons.
    Item {
        id: bottomRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        height: counter.height + 28

        CounterButton {
            id: counter
            objectName: "counterButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 8
            size: 104
            focusPolicy: Qt.TabFocus
            remaining: pagesBody.readerState.currentRemaining
            total: pagesBody.readerState.currentTarget
            longPressEnabled: pagesBody.readerState.canResetCurrent
            onTapped: pagesBody.readerState.count(pagesBody.readerState.index)
            onLongPressed: pagesBody.readerState.resetCurrent()
        }
        NavButton {
            objectName: "previousButton"
            anchors.left: parent.left
            anchors.verticalCenter: counter.verticalCenter
            tooltip: "الذكر السابق"
            iconName: "navigate_before_rounded"
            enabled: pagesBody.readerState.canGoPrevious
            onClicked: pagesBody.readerState.previous()
        }
        NavButton {
            objectName: "nextButton"
            anchors.right: parent.right
            anchors.verticalCenter: counter.verticalCenter
            tooltip: "الذكر التالي"
            iconName: "navigate_next_rounded"
            enabled: pagesBody.readerState.canGoNext
            onClicked: pagesBody.readerState.next()
        }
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
        model: sized ? pagesBody.readerState.azkarModel : null
        onModelChanged: if (model) positionViewAtIndex(pagesBody.readerState.index, ListView.Beginning)
        orientation: pagesBody.readerState.mode === ReadingMode.Vertical ? ListView.Vertical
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
                pagesBody.readerState.setPage(page);
        }
        onContentXChanged: if (pageAnimation.running || moving) follow()
        onContentYChanged: if (pageAnimation.running || moving) follow()
        onMovementEnded: follow()
        onOrientationChanged: Qt.callLater(pagesBody.settleRequested)
        onWidthChanged: Qt.callLater(pagesBody.settleRequested)
        onHeightChanged: Qt.callLater(pagesBody.settleRequested)

        NumberAnimation {
            id: pageAnimation
            property int page: 0
            target: pages
            duration: pagesBody.readerState.pageAnimationMs
            easing.type: Easing.OutCubic
            onFinished: pagesBody.readerState.setPage(pageAnimation.page)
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
                width: Math.min(parent.width - 32, pagesBody.measure + 2 * _padding)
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
                onTapped: pagesBody.readerState.count(page.index)
                onLongPressed: pagesBody.menuRequested(page.model.zikr)
                onInfoClicked: pagesBody.infoRequested(page.model.zikr)
            }
        }
    }

    // A tonal round button of 52 with a 28 icon; its label is the tooltip.
    component NavButton: M3IconButton {
        variant: "tonal"
        minimumSize: 52
        iconSize: 28
        focusPolicy: Qt.TabFocus
    }
}
