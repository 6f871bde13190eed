import QtQuick
import QtQuick.Controls
import Tazora

// The window's stack of screens, laid out after the Navigator: it pushes
// and pops what the navigator asks for, and tells it its depth and when a
// transition ends. One at a time follows the navigator: the newest made.
StackView {
    id: stack

    // The screens the navigator names, by address: a type name here would
    // tie the module's types into a cycle.
    readonly property var _screens: [
        "../reader/ReaderScreen.qml",
        "../editor/SectionEditorScreen.qml",
        "../editor/ZikrEditorScreen.qml",
        "../history/HistoryScreen.qml",
        "../sections/ReorderSectionsScreen.qml"
    ]

    // Where the keyboard was when each screen above the first was pushed
    // (the card that opened a reader, say): it goes back there once the
    // screen is popped and the transition is over.
    property var _openers: []
    property Item _refocus: null
    function _restoreFocus() {
        const item = _refocus;
        _refocus = null;
        if (item && item.visible && item.enabled)
            item.forceActiveFocus(Qt.OtherFocusReason);
    }

    Component.onCompleted: {
        Navigator.attachView(stack);
        Navigator.reportView(depth, busy);
    }
    Component.onDestruction: Navigator.detachView(stack)
    onDepthChanged: {
        // Screens popped some other way take their openers with them.
        while (_openers.length > Math.max(0, depth - 1))
            _openers.pop();
        if (Navigator.view === stack)
            Navigator.reportView(depth, busy);
    }
    onBusyChanged: {
        if (!busy)
            _restoreFocus();
        if (Navigator.view === stack)
            Navigator.reportView(depth, busy);
    }

    Connections {
        target: Navigator
        enabled: Navigator.view === stack
        function onPushRequested(page, properties, immediate) {
            stack._openers.push(stack.Window.activeFocusItem);
            stack.push(Qt.resolvedUrl(stack._screens[page]), properties,
                       immediate ? StackView.Immediate : StackView.PushTransition);
        }
        function onPopRequested(immediate) {
            stack._refocus = stack._openers.length > 0 ? stack._openers.pop() : null;
            stack.pop(immediate ? StackView.Immediate : StackView.PopTransition);
            if (!stack.busy)
                stack._restoreFocus();
        }
    }
}
