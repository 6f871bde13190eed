pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tazora

// The reader's list mode: every zikr of the section on a card in one
// scrolling list, each with its own count pill.
ListView {
    id: list
    objectName: "readerList"

    required property ReaderScreenState readerState
    // The widest the text column runs (the reader's reading measure).
    property real measure: 720

    readonly property bool moving: listAnimation.running || list.moving

    // Long press and the note button of a card.
    signal menuRequested(var zikr)
    signal infoRequested(var zikr)
    // Built: the reader shows its current zikr.
    signal settleRequested()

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

    Component.onCompleted: Qt.callLater(list.settleRequested)

    NumberAnimation {
        id: listAnimation
        target: list
        property: "contentY"
        duration: list.readerState.listScrollMs
        easing.type: Easing.OutCubic
    }

    delegate: ZikrCard {
        id: listCard
        required property int index
        required property var model
        objectName: "zikrCard"
        width: Math.min(list.width - list.leftMargin - list.rightMargin,
                        list.measure + 2 * _padding)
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
        onTapped: list.readerState.countInList(listCard.index)
        onCountClicked: list.readerState.countInList(listCard.index)
        onLongPressed: list.menuRequested(listCard.model.zikr)
        onInfoClicked: list.infoRequested(listCard.model.zikr)
    }
}
