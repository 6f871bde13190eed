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

    Component.onCompleted: {
        Navigator.attachView(stack);
        Navigator.reportView(depth, busy);
    }
    Component.onDestruction: Navigator.detachView(stack)
    onDepthChanged: if (Navigator.view === stack) Navigator.reportView(depth, busy)
    onBusyChanged: if (Navigator.view === stack) Navigator.reportView(depth, busy)

    Connections {
        target: Navigator
        enabled: Navigator.view === stack
        function onPushRequested(page, properties, immediate) {
            stack.push(Qt.resolvedUrl(stack._screens[page]), properties,
                       immediate ? StackView.Immediate : StackView.PushTransition);
        }
        function onPopRequested(immediate) {
            stack.pop(immediate ? StackView.Immediate : StackView.PopTransition);
        }
    }
}
