import QtQuick

// Drag-to-reorder for a ListView of cards of any height. A delegate starts
// a drag with start() (from its handle at once, or after a long press),
// feeds the pointer to moveTo() and ends with finish(); the dragged card
// follows the pointer while the others make room, and the list scrolls
// near its edges. Nothing moves in the model until the drop, reported as
// the old position and the gap it landed in, counted before the card was
// taken out (dropped). Delegates read shiftFor(index) and draggedOffset
// for their transform.
QtObject {
    id: drag

    property Item view: null
    property int dragIndex: -1
    property int targetIndex: -1
    readonly property bool active: dragIndex >= 0
    // The dragged card: its height and its top, in content coordinates.
    property real dragHeight: 0
    property real dragTop: 0
    property real _grabOffset: 0
    property real _pointerInView: 0
    readonly property real _step: dragHeight + (view ? view.spacing : 0)

    signal dropped(int oldIndex, int newIndex)

    // item: the delegate; yInItem: where the pointer holds it.
    function start(index, item, yInItem) {
        if (!view || index < 0)
            return;
        dragIndex = index;
        targetIndex = index;
        dragHeight = item.height;
        _grabOffset = yInItem;
        dragTop = item.y;
        _pointerInView = item.y + yInItem - view.contentY;
        scroller.running = true;
    }
    // pointerInView: the pointer's y in the list's own coordinates.
    function moveTo(pointerInView) {
        if (!active)
            return;
        _pointerInView = pointerInView;
        _update();
    }
    function finish() {
        if (!active)
            return;
        const from = dragIndex;
        const to = targetIndex;
        _reset();
        if (to !== from)
            dropped(from, to > from ? to + 1 : to);
    }
    function cancel() {
        _reset();
    }
    function _reset() {
        scroller.running = false;
        dragIndex = -1;
        targetIndex = -1;
    }
    // How far a card that is not dragged moves aside.
    function shiftFor(index) {
        if (!active || index === dragIndex)
            return 0;
        if (dragIndex < targetIndex && index > dragIndex && index <= targetIndex)
            return -_step;
        if (targetIndex < dragIndex && index >= targetIndex && index < dragIndex)
            return _step;
        return 0;
    }
    function _update() {
        dragTop = _pointerInView + view.contentY - _grabOffset;
        // The card goes where its middle is, measured on the cards' places
        // before the drag (they only move by their transforms).
        const middle = dragTop + dragHeight / 2;
        const at = view.indexAt(view.width / 2, middle);
        if (at >= 0) {
            targetIndex = at;
        } else if (view.count > 0) {
            const first = view.itemAtIndex(0);
            if (first && middle < first.y)
                targetIndex = 0;
            const last = view.itemAtIndex(view.count - 1);
            if (last && middle > last.y + last.height)
                targetIndex = view.count - 1;
        }
    }

    // Scrolls while the pointer is near the top or bottom edge.
    property Timer scroller: Timer {
        interval: 16
        repeat: true
        onTriggered: {
            const v = drag.view;
            const edge = 56;
            let delta = 0;
            if (drag._pointerInView < edge)
                delta = -Math.min(12, edge - drag._pointerInView);
            else if (drag._pointerInView > v.height - edge)
                delta = Math.min(12, drag._pointerInView - (v.height - edge));
            if (delta === 0)
                return;
            const top = v.originY - v.topMargin;
            const bottom = Math.max(top, v.originY + v.contentHeight + v.bottomMargin - v.height);
            const next = Math.max(top, Math.min(bottom, v.contentY + delta));
            if (next !== v.contentY) {
                v.contentY = next;
                drag._update();
            }
        }
    }
}
