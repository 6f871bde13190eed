pragma Singleton
import QtQuick

// The way into "سجلّي": History.open(from) pushes the page on the navigator
// of the window that holds `from`, over the whole window in every layout.
QtObject {
    function navigatorOf(item) {
        for (let it = item; it; it = it.parent) {
            if (it.objectName === "navigator")
                return it;
        }
        return null;
    }

    // Returns the page pushed, or null when no navigator is above `from`.
    function open(from) {
        const navigator = navigatorOf(from);
        if (!navigator)
            return null;
        return navigator.push(Qt.resolvedUrl("HistoryScreen.qml"));
    }
}
