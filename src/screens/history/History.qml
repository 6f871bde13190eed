pragma Singleton
import QtQuick
import Tazora

// The way into "سجلّي": History.open(from) asks the navigator for the page,
// over the whole window in every layout, and gives it back (null when no
// stack follows the navigator).
QtObject {
    function open(from) {
        Navigator.openHistory();
        return Navigator.view ? Navigator.view.currentItem : null;
    }
}
