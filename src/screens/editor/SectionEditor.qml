pragma Singleton
import QtQuick

// The way into the section editor: SectionEditor.open(from, sectionType)
// pushes a SectionEditorScreen on the navigator of the window that holds
// `from`: empty for a new section when sectionType is "", else on the user
// section of that type. The screen saves through the library itself and
// closes; its `closed` signal tells the opener, with no result.
QtObject {
    function navigatorOf(item) {
        for (let it = item; it; it = it.parent) {
            if (it.objectName === "navigator")
                return it;
        }
        return null;
    }

    // Returns the screen pushed, or null when no navigator is above `from`.
    function open(from, sectionType) {
        const navigator = navigatorOf(from);
        if (!navigator)
            return null;
        return navigator.push(Qt.resolvedUrl("SectionEditorScreen.qml"), {
            sectionType: sectionType ? String(sectionType) : ""
        });
    }
}
