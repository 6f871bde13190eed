pragma Singleton
import QtQuick
import Tazora

// The way into reading: Reader.open(from, azkar, index, title,
// showSectionNames) asks the navigator for a full-screen reader and gives
// back the screen pushed (null when no stack follows the navigator).
// `from` is the screen asking; one navigator serves the window, so it
// needs no more. index may be undefined to start at the first zikr not
// yet complete today. immediate skips the transition.
QtObject {
    function open(from, azkar, index, title, showSectionNames, immediate) {
        Navigator.openReader(azkar, index, title, showSectionNames === true, immediate === true);
        return Navigator.view ? Navigator.view.currentItem : null;
    }
}
