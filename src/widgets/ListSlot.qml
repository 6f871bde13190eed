import QtQuick

// Room for a list's header or footer whose content the page declares as a
// plain item with its inputs, then puts in with `parent: list.headerItem`
// (or footerItem). Qt 6.4 cannot build a list's header or footer from a
// component of a file under "pragma ComponentBehavior: Bound", the pragma
// that lets such content reach the page's ids; so the list builds this
// empty holder instead, from a component of this file, which needs none.
// The holder takes the size of what is put in it.
QtObject {
    // For the list's `header` or `footer`.
    readonly property Component holder: Component {
        Item {
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
