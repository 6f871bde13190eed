pragma Singleton
import QtQuick
import QtQuick.Controls

// The way into reading: Reader.open(from, azkar, index, title,
// showSectionNames) pushes a ReaderScreen onto the navigator of the window
// that holds `from` (any item of the calling screen). index may be
// undefined to start at the first zikr not yet complete today. immediate
// skips the transition (the window narrowed with a reader in its pane).
QtObject {
    // The root StackView, found up the item tree.
    function navigatorOf(item) {
        for (let it = item; it; it = it.parent) {
            if (it.objectName === "navigator")
                return it;
        }
        return null;
    }

    // Returns the screen pushed, or null when no navigator is above `from`.
    function open(from, azkar, index, title, showSectionNames, immediate) {
        const navigator = navigatorOf(from);
        if (!navigator)
            return null;
        // By URL: a singleton naming the screen's type would tie the
        // module's types into a cycle.
        return navigator.push(Qt.resolvedUrl("ReaderScreen.qml"), {
            azkar: azkar,
            startIndex: index,
            title: title,
            showSectionNames: showSectionNames === true
        }, immediate === true ? StackView.Immediate : StackView.PushTransition);
    }
}
