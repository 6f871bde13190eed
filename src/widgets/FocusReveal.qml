pragma Singleton
import QtQuick

// Keeps what the keyboard reaches in view: scrolls a flickable so that an
// item inside its content shows with a margin around it.
QtObject {
    function isInside(item, ancestor) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true;
        }
        return false;
    }

    function reveal(flick, item, margin) {
        if (!flick || !item || !flick.contentItem || !isInside(item, flick.contentItem))
            return;
        const top = item.mapToItem(flick.contentItem, 0, 0).y - margin;
        const bottom = top + item.height + 2 * margin;
        const lowest = flick.originY;
        const highest = Math.max(lowest, flick.originY + flick.contentHeight - flick.height);
        if (top < flick.contentY)
            flick.contentY = Math.max(lowest, top);
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(highest, bottom - flick.height);
    }
}
