pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tazora

// The sections tab: the date header with the theme button, the search
// field, then either the search results or the now-card, the title row and
// the sections as cards in a list or a grid; a floating button makes a new
// section. SectionsPageState decides; this file lays it out.
//
// The page is one virtualised list. Its header holds everything above the
// cards (so the search field lives on while the list switches between
// sections, grid rows and results) and its footer the empty states and the
// room kept free for the floating button.
FocusScope {
    id: page

    readonly property alias pageState: sectionsState
    readonly property alias list: view
    readonly property alias optionsSheet: optionsSheet
    readonly property alias deleteDialog: deleteDialog
    readonly property bool gridMode: !sectionsState.searching && sectionsState.gridLayout
    // Grid tiles: as many columns as fit at most 230 wide, 12 apart.
    readonly property real _contentWidth: Math.max(0, view.width - 32)
    readonly property int gridColumns: Math.max(1, Math.ceil(_contentWidth / (230 + 12)))
    readonly property real tileWidth: (_contentWidth - 12 * (gridColumns - 1)) / gridColumns
    readonly property real tileHeight: sectionsState.gridTileHeight(1.0)
    // A row of tiles with the gap under it.
    readonly property real _gridRowHeight: tileHeight + 12
    // Set by the home shell from medium widths on.
    property bool wideWindow: false

    function searchField() {
        return listHeader.field;
    }
    function focusSearch() {
        view.positionViewAtBeginning();
        const field = searchField();
        if (field)
            field.forceActiveFocus(Qt.ShortcutFocusReason);
    }
    function clearSearch() {
        sectionsState.clearSearch();
        dropFocus();
    }
    // Takes the keyboard focus away from the search field.
    function dropFocus() {
        page.forceActiveFocus();
    }
    // Beside the list in a wide window, else over the whole window.
    function _openSection(section, index) {
        if (!Navigator.splitShown)
            dropFocus();
        Navigator.read(0, section.azkar, index, section.title, false);
    }
    function _showOptions(type) {
        optionsSheet.sectionType = type;
        optionsSheet.open();
    }
    function _addSection() {
        Navigator.openSectionEditor("");
    }
    function _editSection(type) {
        Navigator.openSectionEditor(type);
    }
    function _sharePdf(type) {
        PdfExport.share(type, error => sectionsState.pdfFinished(error ? String(error) : ""));
    }

    SectionsPageState {
        id: sectionsState
        darkInEffect: Theme.dark
        onOpenSectionRequested: (section, index) => page._openSection(section, index)
        onPdfRequested: type => page._sharePdf(type)
        onEditRequested: type => page._editSection(type)
        onDeleteConfirmationRequested: type => {
            deleteDialog.sectionType = type;
            deleteDialog.text = sectionsState.deleteText(type);
            deleteDialog.open();
        }
        onSnackBarRequested: (text, durationMs) => SnackBar.show(text, "", null, durationMs)
    }

    // Ctrl+F looks for azkar from anywhere on this tab.
    Shortcut {
        // The linter of Qt 6.4 does not see QtQuick's StandardKey.
        sequences: [StandardKey.Find] // qmllint disable unqualified
        enabled: page.visible
        onActivated: page.focusSearch()
    }

    // Ctrl+H opens "سجلّي", the days kept.
    Shortcut {
        sequences: ["Ctrl+H"]
        enabled: page.visible
        onActivated: Navigator.openHistory()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    ListView {
        id: view
        objectName: "sectionList"
        anchors.fill: parent
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.DragOverBounds
        // The grid's rows share out their own height and gap (see
        // gridTileComponent).
        spacing: page.gridMode ? 0 : 10
        // A grid row's items lie one under the other within the row while
        // its tiles are drawn at its top: the list makes and shows every
        // item of a row that reaches into view.
        displayMarginBeginning: page.gridMode ? page._gridRowHeight : 0
        displayMarginEnd: page.gridMode ? page._gridRowHeight : 0
        model: sectionsState.searching ? sectionsState.results : sectionsState.sections
        onMovementStarted: page.dropFocus()
        ScrollBar.vertical: ScrollBar {}

        // A tap outside the search field (and outside any card) takes the
        // focus from it.
        TapHandler {
            onTapped: page.dropFocus()
        }

        header: listSlot.holder
        footer: listSlot.holder
        // A card, a grid tile or a search result, as the model's rows are.
        // One delegate for all three, so that the list reuses its rows
        // when it turns from one model to another.
        delegate: BoundLoader {
            id: rowLoader
            required property int index
            required property var model
            // A row kept for reuse stays where it was with the card it last
            // showed: not drawn, but still shown to a screen reader (a
            // deleted section's card read out). Hidden until it is reused.
            property bool pooled: false
            ListView.onPooled: rowLoader.pooled = true
            ListView.onReused: rowLoader.pooled = false
            visible: !rowLoader.pooled

            width: view.width
            sourceComponent: sectionsState.searching ? resultComponent
                           : page.gridMode ? gridTileComponent : listCardComponent
        }
    }

    // Each kind of row is made in the list's BoundLoader (its parent),
    // whose model and index it shows.
    Component {
        id: listCardComponent
        Item {
            id: listRow
            readonly property var row: parent
            width: listRow.row.width
            implicitHeight: card.implicitHeight
            SectionCard {
                id: card
                objectName: "sectionCard"
                x: 16
                width: parent.width - 32
                // For a moment the old rows' model while the list
                // turns from grid to list.
                section: listRow.row.model.sectionData ?? null
                completed: listRow.row.model.completed ?? 0
                hasOptions: true
                onTapped: sectionsState.openSection(listRow.row.model.type)
                onOptionsRequested: page._showOptions(listRow.row.model.type)
            }
        }
    }

    // A grid tile: one section per item of the list, so that a tile stays
    // with its section when the window is resized to another count of
    // columns and only moves. The list lays its items out one under the
    // other, so the items of a row share out the row's height (the gap
    // under it included, but for the last row) and each draws its tile up
    // at the row's top. A count made in a section changes only its item's
    // roles, so the tile that opened the reader is still there when the
    // keyboard comes back to it.
    Component {
        id: gridTileComponent
        Item {
            id: gridCell
            readonly property var row: parent
            readonly property int _columns: page.gridColumns
            readonly property int _column: gridCell.row.index % _columns
            readonly property int _first: gridCell.row.index - _column
            readonly property int _inRow: Math.max(1, Math.min(_columns, view.count - _first))
            readonly property real _rowHeight: page.tileHeight + (_first + _columns < view.count ? 12 : 0)
            // Whole pixels; the row's last item takes the rest.
            readonly property real _share: Math.floor(_rowHeight / _inRow)
            // On a wide window filled from the start edge: a short last
            // row keeps its tiles under the first ones, at the right when
            // right to left. (The phone layout keeps its row at x 16.)
            readonly property bool _mirrored: gridCell.LayoutMirroring.enabled
            readonly property real _rowWidth: _inRow * page.tileWidth + (_inRow - 1) * 12
            readonly property real _rowX: page.wideWindow && _mirrored ? width - 16 - _rowWidth : 16
            width: gridCell.row.width
            implicitHeight: _column === _inRow - 1 ? _rowHeight - _share * _column : _share
            SectionCard {
                id: tile
                objectName: "sectionCard"
                x: gridCell._rowX + (page.tileWidth + 12)
                   * (gridCell._mirrored ? gridCell._inRow - 1 - gridCell._column : gridCell._column)
                y: -gridCell._share * gridCell._column
                width: page.tileWidth
                height: page.tileHeight
                grid: true
                // For a moment a search result's row while the list
                // turns back to the grid.
                section: gridCell.row.model.sectionData ?? null
                completed: gridCell.row.model.completed ?? 0
                hasOptions: true
                onTapped: sectionsState.openSection(gridCell.row.model.type)
                onOptionsRequested: page._showOptions(gridCell.row.model.type)
            }
        }
    }

    Component {
        id: resultComponent
        Item {
            id: resultRow
            readonly property var row: parent
            width: resultRow.row.width
            implicitHeight: resultCard.implicitHeight
            SearchResultCard {
                id: resultCard
                x: 16
                width: parent.width - 32
                hit: resultRow.row.model
                onTapped: {
                    page.dropFocus();
                    sectionsState.openHit(resultRow.row.index);
                }
            }
        }
    }

    ListSlot {
        id: listSlot
    }

    SectionsHeader {
        id: listHeader
        parent: view.headerItem
        width: view.width
        pageState: sectionsState
        list: view
        onSearchCleared: page.clearSearch()
    }

    SectionsListFooter {
        parent: view.footerItem
        width: view.width
        pageState: sectionsState
        list: view
    }

    // The floating "قسم جديد" button, only while the field is empty.
    T.Button {
        id: addButton
        objectName: "addSectionButton"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 16
        visible: sectionsState.showAddButton
        text: "قسم جديد"
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        leftPadding: 16
        rightPadding: 20
        implicitHeight: 56
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        onClicked: page._addSection()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: clicked()

        contentItem: Row {
            spacing: 8
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "add"
                color: Theme.fab.foreground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: addButton.text
                font: Theme.fab.extendedLabelFont
                color: Theme.fab.foreground
            }
        }
        background: Rectangle {
            radius: Theme.fab.radius
            color: Theme.fab.background
            // A soft shadow for the lifted button.
            Rectangle {
                z: -1
                anchors.fill: parent
                anchors.topMargin: addButton.down ? 3 : 2
                anchors.bottomMargin: addButton.down ? -3 : -2
                radius: parent.radius
                color: Qt.alpha(Theme.shadow, 0.18)
            }
            StateLayer {
                radius: parent.radius
                color: Theme.fab.foreground
                hovered: addButton.hovered
                pressed: addButton.down
            }
            FocusRing {
                visible: addButton.visualFocus
                shapeRadius: parent.radius
            }
        }
    }

    SectionOptionsSheet {
        id: optionsSheet
        pageState: sectionsState
    }

    DeleteSectionDialog {
        id: deleteDialog
        pageState: sectionsState
    }
}
