pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tazora

// The city search: a field whose results come as one types, each with its
// region and country. Down and Up move through the results, Enter takes
// the one marked (the first when none is), and a tap takes any.
Column {
    id: search

    required property PrayerPlaceState placeState
    readonly property alias field: field
    readonly property alias results: resultList

    spacing: 4

    TextField {
        id: field
        objectName: "citySearchField"
        width: parent.width
        placeholderText: "ابحث عن مدينة بالعربية أو اللاتينية"
        horizontalAlignment: TextInput.AlignLeft
        inputMethodHints: Qt.ImhNoPredictiveText
        // Typed, pasted or put in by an input method alike.
        onTextChanged: {
            search.placeState.query = text;
            resultList.currentIndex = -1;
        }
        Keys.onDownPressed: resultList.currentIndex = Math.min(resultList.currentIndex + 1,
                                                               resultList.count - 1)
        Keys.onUpPressed: resultList.currentIndex = Math.max(resultList.currentIndex - 1, -1)
        Keys.onReturnPressed: search._take(Math.max(resultList.currentIndex, 0))
        Keys.onEnterPressed: search._take(Math.max(resultList.currentIndex, 0))
        Keys.onEscapePressed: search._reset()
        Accessible.name: "البحث عن مدينة"
    }

    Text {
        objectName: "citySearchNote"
        width: parent.width
        visible: text !== ""
        text: search.placeState.loading && field.text !== "" ? "جارٍ تحميل المدن…"
                                                             : search.placeState.emptyText
        font: Theme.listTile.subtitleFont
        color: Theme.listTile.subtitleColor
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    ListView {
        id: resultList
        objectName: "cityResults"
        width: parent.width
        height: Math.min(contentHeight, 5 * 56)
        clip: true
        interactive: contentHeight > height
        currentIndex: -1
        model: search.placeState.results
        // New results (typed, or come in once the list is read) mark none.
        onModelChanged: currentIndex = -1
        keyNavigationEnabled: false
        Accessible.role: Accessible.List
        Accessible.name: "المدن"

        delegate: ItemDelegate {
            id: row
            required property var modelData
            required property int index
            width: ListView.view.width
            highlighted: ListView.isCurrentItem
            focusPolicy: Qt.NoFocus
            contentItem: Column {
                Text {
                    width: parent.width
                    text: row.modelData.name
                    font: Theme.listTile.titleFont
                    color: Theme.listTile.titleColor
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: row.modelData.detail
                    font: Theme.listTile.subtitleFont
                    color: Theme.listTile.subtitleColor
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }
            }
            onClicked: search._take(index)
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            Accessible.onPressAction: search._take(index)
        }
    }

    function _take(index) {
        if (search.placeState.choose(index))
            _reset();
    }
    function _reset() {
        field.clear();
        search.placeState.query = "";
        resultList.currentIndex = -1;
    }
}
