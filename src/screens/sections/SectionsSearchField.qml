import QtQuick
import QtQuick.Templates as T
import Tazora

// The field that searches the azkar: its text is the page state's query
// both ways; Escape or the clear button clears it.
Item {
    id: search

    required property SectionsPageState pageState
    readonly property alias field: searchInput

    // Escape in the field, or the clear button.
    signal cleared()

    height: searchBox.height + 8
    T.TextField {
        id: searchInput
        objectName: "searchField"
        x: 16
        width: parent.width - 32
        height: 52
        y: 0
        placeholderText: "ابحث في الأذكار…"
        placeholderTextColor: Theme.textField.hintColor
        font: Theme.bodyLarge.font
        color: Theme.onSurface
        selectionColor: Qt.alpha(Theme.primary, 0.35)
        selectedTextColor: Theme.onSurface
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: TextInput.AlignLeft
        // Room for the search icon at the start and the clear
        // button at the end; padding does not mirror by itself.
        readonly property real _startPadding: 48
        readonly property real _endPadding: clearButton.visible ? 48 : Theme.textField.paddingHorizontal
        leftPadding: LayoutMirroring.enabled ? _endPadding : _startPadding
        rightPadding: LayoutMirroring.enabled ? _startPadding : _endPadding
        inputMethodHints: Qt.ImhNoPredictiveText
        EnterKey.type: Qt.EnterKeySearch
        Accessible.role: Accessible.EditableText
        Accessible.name: "ابحث في الأذكار"
        Accessible.searchEdit: true

        // The query follows every change of the text, and the text
        // follows the query when it is cleared from elsewhere.
        onTextChanged: {
            // A new model makes the list focus its first row; the
            // one typing keeps the field.
            const typing = activeFocus;
            search.pageState.query = text;
            if (typing && !activeFocus)
                forceActiveFocus();
        }
        Connections {
            target: search.pageState
            function onQueryChanged() {
                if (searchInput.text !== search.pageState.query)
                    searchInput.text = search.pageState.query;
            }
        }
        // Escape in the field clears it and leaves the field, before
        // the window's back shortcut can see it.
        Keys.onShortcutOverride: event => event.accepted = (event.key === Qt.Key_Escape)
        Keys.onEscapePressed: search.cleared()

        background: Rectangle {
            id: searchBox
            implicitHeight: 52
            height: 52
            radius: Theme.textField.radius
            color: Theme.textField.fill
            border.width: searchInput.activeFocus ? Theme.textField.focusedBorderWidth
                                                  : Theme.textField.borderWidth
            border.color: searchInput.activeFocus ? Theme.textField.focusedBorderColor
                                                  : Theme.textField.borderColor
            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                color: Theme.onSurfaceVariant
            }
        }
        // The hint; the template field draws none of its own.
        Text {
            objectName: "searchHint"
            x: searchInput.leftPadding
            width: searchInput.width - searchInput.leftPadding - searchInput.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: searchInput.text === "" && !searchInput.preeditText
            text: searchInput.placeholderText
            font: searchInput.font
            color: searchInput.placeholderTextColor
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            Accessible.ignored: true
        }
        M3IconButton {
            id: clearButton
            objectName: "clearSearchButton"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: search.pageState.showClearButton
            iconName: "close"
            tooltip: "مسح البحث"
            onClicked: search.cleared()
        }
    }
}
