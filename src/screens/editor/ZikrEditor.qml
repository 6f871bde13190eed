pragma Singleton
import QtQuick

// The way into the zikr editor: ZikrEditor.open(from, zikr, onDone) pushes a
// ZikrEditorScreen on the navigator of the window that holds `from`, on
// `zikr` (a Zikr) or, with null, on a new zikr. onDone(zikrOrNull) runs
// once the editor has closed: with the saved zikr (a new one has an empty
// id; an edited one keeps its id), or with null when it was left unsaved.
QtObject {
    function navigatorOf(item) {
        for (let it = item; it; it = it.parent) {
            if (it.objectName === "navigator")
                return it;
        }
        return null;
    }

    // Returns the screen pushed, or null when no navigator is above `from`.
    function open(from, zikr, onDone) {
        const navigator = navigatorOf(from);
        if (!navigator)
            return null;
        return navigator.push(Qt.resolvedUrl("ZikrEditorScreen.qml"), {
            initial: zikr === undefined ? null : zikr,
            doneCallback: typeof onDone === "function" ? onDone : null
        });
    }
}
