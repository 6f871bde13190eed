pragma Singleton
import QtQuick

// The way to the reorder screen: ReorderSections.open(from) pushes it onto
// the navigator of the window that holds `from`.
QtObject {
    function open(from) {
        for (let it = from; it; it = it.parent) {
            if (it.objectName === "navigator")
                return it.push(Qt.resolvedUrl("ReorderSectionsScreen.qml"));
        }
        return null;
    }
}
