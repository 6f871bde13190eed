pragma Singleton
import QtQuick
import Tazora

// The way to the reorder screen: ReorderSections.open(from) asks the
// navigator for it and gives it back (null when no stack follows).
QtObject {
    function open(from) {
        Navigator.openReorderSections();
        return Navigator.view ? Navigator.view.currentItem : null;
    }
}
