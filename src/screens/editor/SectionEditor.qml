pragma Singleton
import QtQuick
import Tazora

// The way into the section editor: SectionEditor.open(from, sectionType)
// asks the navigator for a SectionEditorScreen: empty for a new section
// when sectionType is "", else on the user section of that type. The
// screen saves through the library itself and closes; its `closed` signal
// tells the opener, with no result. Gives back the screen pushed (null
// when no stack follows the navigator).
QtObject {
    function open(from, sectionType) {
        Navigator.openSectionEditor(sectionType ? String(sectionType) : "");
        return Navigator.view ? Navigator.view.currentItem : null;
    }
}
