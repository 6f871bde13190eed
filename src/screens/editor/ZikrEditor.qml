pragma Singleton
import QtQuick
import Tazora

// The way into the zikr editor: ZikrEditor.open(from, zikr, onDone) asks
// the navigator for a ZikrEditorScreen on `zikr` (a Zikr) or, with null,
// on a new zikr. onDone(zikrOrNull) runs once the editor has closed: with
// the saved zikr (a new one has an empty id; an edited one keeps its id),
// or with null when it was left unsaved. Gives back the screen pushed
// (null when no stack follows the navigator).
QtObject {
    function open(from, zikr, onDone) {
        Navigator.openZikrEditor(zikr === undefined ? null : zikr,
                                 typeof onDone === "function" ? onDone : null);
        return Navigator.view ? Navigator.view.currentItem : null;
    }
}
