import QtQuick
import Tazora

// A tab whose screen is not built yet: its app bar and an empty page.
Rectangle {
    property alias title: appBar.title

    color: Theme.pageBackground

    AppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
    }
}
