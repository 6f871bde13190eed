import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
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
    // Set by the home shell from medium widths on.
    property bool wideWindow: false

    function searchField() {
        return view.headerItem ? view.headerItem.field : null;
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

    SectionRowsModel {
        id: gridRows
        source: sectionsState.sections
        columns: page.gridColumns
    }

    // Ctrl+F looks for azkar from anywhere on this tab.
    Shortcut {
        sequences: [StandardKey.Find]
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
        spacing: page.gridMode ? 12 : 10
        model: sectionsState.searching ? sectionsState.results
             : page.gridMode ? gridRows : sectionsState.sections
        onMovementStarted: page.dropFocus()
        ScrollBar.vertical: ScrollBar {}

        // A tap outside the search field (and outside any card) takes the
        // focus from it.
        TapHandler {
            onTapped: page.dropFocus()
        }

        header: PageHeader {
            width: view.width
        }
        footer: Item {
            width: view.width
            readonly property bool showEmpty: sectionsState.searching ? sectionsState.results.count === 0
                                                                      : !sectionsState.hasSections
            height: (showEmpty ? Math.max(emptyState.implicitHeight,
                                          view.height - (view.headerItem ? view.headerItem.height : 0) - 96)
                               : 0) + 96
            EmptyState {
                id: emptyState
                objectName: "sectionsEmptyState"
                visible: parent.showEmpty
                width: parent.width
                height: parent.height - 96
                iconName: sectionsState.searching ? "search_off_rounded" : "auto_stories_outlined"
                title: sectionsState.searching ? "لا توجد نتائج" : "لا توجد أقسام بعد"
                message: sectionsState.searching ? "جرّب كلمة أخرى؛ البحث لا يتأثر بالتشكيل أو الهمزات."
                                                 : "أنشئ قسماً وأضف إليه أذكارك."
            }
        }

        delegate: Loader {
            id: row
            required property int index
            required property var model
            width: view.width
            sourceComponent: sectionsState.searching ? resultComponent
                           : page.gridMode ? gridRowComponent : listCardComponent
        }
    }

    Component {
        id: listCardComponent
        Item {
            readonly property var rowModel: parent ? parent.model : null
            implicitHeight: card.implicitHeight
            SectionCard {
                id: card
                objectName: "sectionCard"
                x: 16
                width: parent.width - 32
                section: rowModel ? rowModel.sectionData : null
                completed: rowModel ? rowModel.completed : 0
                hasOptions: true
                onTapped: sectionsState.openSection(rowModel.type)
                onOptionsRequested: page._showOptions(rowModel.type)
            }
        }
    }

    Component {
        id: gridRowComponent
        Item {
            readonly property var rowModel: parent ? parent.model : null
            implicitHeight: page.tileHeight
            // On a wide window filled from the start edge: a short last
            // row keeps its tiles under the first ones, at the right when
            // right to left. (The phone layout keeps its row at x 16.)
            Row {
                x: page.wideWindow && LayoutMirroring.enabled ? parent.width - 16 - width : 16
                spacing: 12
                Repeater {
                    model: rowModel ? rowModel.cells : []
                    SectionCard {
                        objectName: "sectionCard"
                        required property var modelData
                        width: page.tileWidth
                        height: page.tileHeight
                        grid: true
                        section: modelData.sectionData
                        completed: modelData.completed
                        hasOptions: true
                        onTapped: sectionsState.openSection(modelData.type)
                        onOptionsRequested: page._showOptions(modelData.type)
                    }
                }
            }
        }
    }

    Component {
        id: resultComponent
        Item {
            readonly property var rowModel: parent ? parent.model : null
            readonly property int rowIndex: parent ? parent.index : -1
            implicitHeight: resultCard.implicitHeight
            SearchResultCard {
                id: resultCard
                x: 16
                width: parent.width - 32
                hit: rowModel
                onTapped: sectionsState.openHit(rowIndex)
            }
        }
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

    // ---- options sheet and delete dialog -----------------------------------

    BottomSheet {
        id: optionsSheet
        objectName: "optionsSheet"

        property string sectionType: ""
        readonly property var section: sectionType !== ""
                                       ? AppScope.library.sectionByTypeVariant(sectionType)
                                       : undefined
        readonly property var items: sectionType !== "" && visible
                                     ? sectionsState.optionsFor(sectionType) : []

        accessibleName: section ? section.title : ""
        bottomSpacing: 12

        Row {
            width: parent.width
            leftPadding: 20
            rightPadding: 20
            bottomPadding: 12
            spacing: 14
            SectionAvatar {
                anchors.verticalCenter: parent.verticalCenter
                section: optionsSheet.section ? optionsSheet.section : null
                size: 44
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 44 - 14 - 40
                Text {
                    width: parent.width
                    text: optionsSheet.section ? optionsSheet.section.title : ""
                    font: Theme.titleMedium.font
                    color: Theme.titleMedium.color
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Text {
                    width: parent.width
                    text: optionsSheet.section ? Labels.azkarCount(optionsSheet.section.azkarCount) : ""
                    font: Theme.bodySmall.font
                    color: Theme.bodySmall.color
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
        Rectangle {
            width: parent.width
            height: Theme.divider.thickness
            color: Theme.divider.color
        }
        Repeater {
            model: optionsSheet.items
            OptionRow {
                required property var modelData
                objectName: "option_" + modelData.value
                width: optionsSheet.width
                text: modelData.text
                iconName: modelData.icon
                destructive: modelData.destructive
                onClicked: {
                    const type = optionsSheet.sectionType;
                    optionsSheet.close();
                    sectionsState.triggerOption(type, modelData.value);
                }
            }
        }
    }

    M3Dialog {
        id: deleteDialog
        objectName: "deleteDialog"
        property string sectionType: ""
        property bool _yes: false
        title: sectionsState.deleteTitle()
        rejectText: "إلغاء"
        acceptText: "حذف"
        destructive: true
        onAboutToShow: _yes = false
        onAccepted: _yes = true
        // Only once the dialog is gone, and only on yes.
        onClosed: {
            const yes = _yes;
            _yes = false;
            sectionsState.answerDelete(sectionType, yes);
        }
    }

    // ---- pieces ------------------------------------------------------------

    component OptionRow: T.ItemDelegate {
        id: option
        property string iconName: ""
        property bool destructive: false
        readonly property color _ink: destructive ? Theme.error : Theme.onSurface

        implicitHeight: 52
        leftPadding: Theme.listTile.paddingHorizontal
        rightPadding: Theme.listTile.paddingHorizontal
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.role: Accessible.MenuItem
        Accessible.name: text
        Accessible.onPressAction: clicked()

        contentItem: Row {
            spacing: 16
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: option.iconName
                color: option.destructive ? Theme.error : Theme.listTile.iconColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: option.text
                font: Theme.listTile.titleFont
                color: option.destructive ? Theme.error : Theme.listTile.titleColor
            }
        }
        background: Item {
            StateLayer {
                color: option._ink
                hovered: option.hovered
                pressed: option.down
            }
            FocusRing {
                visible: option.visualFocus
                anchors.margins: 2
            }
        }
    }

    // Everything above the cards.
    component PageHeader: Column {
        id: header
        property alias field: searchInput

        spacing: 0

        // A Column lays itself out after the list has placed it, so the
        // header grows under a list that already counts from its old top;
        // with enough sections the page would open scrolled down. A list
        // that stood at its top stays there.
        property real _placedHeight: 0
        onHeightChanged: {
            const wasAtTop = view.contentY <= -_placedHeight + 0.5;
            _placedHeight = height;
            if (wasAtTop && !view.moving)
                view.positionViewAtBeginning();
        }

        // Date header with the theme button.
        Item {
            width: parent.width
            height: dates.implicitHeight + 24
            Column {
                id: dates
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.right: themeButton.left
                anchors.top: parent.top
                anchors.topMargin: 16
                Text {
                    width: parent.width
                    text: sectionsState.appName
                    font: Theme.headlineSmall.font
                    color: Theme.headlineSmall.color
                    horizontalAlignment: Text.AlignLeft
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Item {
                    width: 1
                    height: 6
                }
                Row {
                    width: parent.width
                    spacing: 6
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "calendar_today_outlined"
                        size: 17
                        color: Theme.primary
                    }
                    Text {
                        objectName: "dateLine"
                        width: parent.width - 23
                        anchors.verticalCenter: parent.verticalCenter
                        text: sectionsState.dateLine
                        Accessible.name: text
                        font: Theme.titleSmall.font
                        color: Theme.primary
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Text {
                    objectName: "gregorianLine"
                    visible: text !== ""
                    width: parent.width
                    // Lines up with the text after the calendar icon.
                    leftPadding: LayoutMirroring.enabled ? 0 : 23
                    rightPadding: LayoutMirroring.enabled ? 23 : 0
                    text: sectionsState.gregorianLine
                    Accessible.name: text
                    font: Theme.bodySmall.font
                    color: Theme.bodySmall.color
                    horizontalAlignment: Text.AlignLeft
                }
            }
            M3IconButton {
                id: themeButton
                objectName: "themeButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: dates.verticalCenter
                iconName: sectionsState.themeIcon
                tooltip: sectionsState.themeTooltip
                minimumSize: 48
                onClicked: sectionsState.toggleTheme()
            }
        }

        // The search field.
        Item {
            width: parent.width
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
                    sectionsState.query = text;
                    if (typing && !activeFocus)
                        forceActiveFocus();
                }
                Connections {
                    target: sectionsState
                    function onQueryChanged() {
                        if (searchInput.text !== sectionsState.query)
                            searchInput.text = sectionsState.query;
                    }
                }
                // Escape in the field clears it and leaves the field, before
                // the window's back shortcut can see it.
                Keys.onShortcutOverride: event => event.accepted = (event.key === Qt.Key_Escape)
                Keys.onEscapePressed: page.clearSearch()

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
                    visible: sectionsState.showClearButton
                    iconName: "close"
                    tooltip: "مسح البحث"
                    onClicked: page.clearSearch()
                }
            }
        }

        // Results: the count line.
        Text {
            objectName: "resultsCount"
            visible: sectionsState.searching && sectionsState.results.count > 0
            width: parent.width
            leftPadding: 20
            rightPadding: 20
            topPadding: 8
            bottomPadding: 10
            text: sectionsState.results.countText
            font: Theme.bodySmall.font
            color: Theme.bodySmall.color
            horizontalAlignment: Text.AlignLeft
            // Read out as text; every new count changes the name, which goes
            // out as a name change (Qt 6.4 has no announcement to send).
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        // Sections: the now-card and the title row.
        Item {
            visible: !sectionsState.searching && sectionsState.hasNowCard
            width: parent.width
            height: visible ? nowCard.height + 16 : 0
            NowCard {
                id: nowCard
                x: 16
                y: 8
                width: parent.width - 32
            }
        }
        Item {
            visible: !sectionsState.searching
            width: parent.width
            height: visible ? 56 : 0
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.right: titleButtons.left
                anchors.verticalCenter: parent.verticalCenter
                text: "الأقسام"
                font: Theme.titleMedium.font
                color: Theme.titleMedium.color
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Row {
                id: titleButtons
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                M3IconButton {
                    objectName: "historyButton"
                    iconName: "calendar_month"
                    tooltip: "سجلّي"
                    minimumSize: 48
                    onClicked: Navigator.openHistory()
                }
                M3IconButton {
                    objectName: "reorderButton"
                    iconName: "swap_vert"
                    tooltip: "ترتيب الأقسام"
                    minimumSize: 48
                    onClicked: Navigator.openReorderSections()
                }
                M3IconButton {
                    objectName: "layoutButton"
                    iconName: sectionsState.layoutIcon
                    tooltip: sectionsState.layoutTooltip
                    minimumSize: 48
                    onClicked: sectionsState.toggleLayout()
                }
            }
        }
    }

    // The card that suggests the section of the hour.
    component NowCard: T.AbstractButton {
        id: now
        objectName: "nowCard"
        readonly property color _deep: Theme.dark ? "#0D302A" : "#0A4C42"
        readonly property color _light: Theme.dark ? "#17574B" : "#12806D"

        implicitHeight: Math.max(nowColumn.implicitHeight, 88) + 40
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        onClicked: sectionsState.openNowSection()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: sectionsState.nowCaption + "، " + sectionsState.nowTitle + "، "
                         + sectionsState.nowStatus
        Accessible.onPressAction: clicked()

        background: Item {
            // Diagonal, from the top-start corner (top right, right to
            // left) to the bottom-end corner.
            Shape {
                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4
                ShapePath {
                    strokeWidth: -1
                    fillGradient: LinearGradient {
                        x1: now.LayoutMirroring.enabled ? now.width : 0
                        y1: 0
                        x2: now.LayoutMirroring.enabled ? 0 : now.width
                        y2: now.height
                        GradientStop { position: 0; color: now._light }
                        GradientStop { position: 1; color: now._deep }
                    }
                    readonly property real r: 26
                    startX: r
                    startY: 0
                    PathLine { x: now.width - 26; y: 0 }
                    PathArc { x: now.width; y: 26; radiusX: 26; radiusY: 26 }
                    PathLine { x: now.width; y: now.height - 26 }
                    PathArc { x: now.width - 26; y: now.height; radiusX: 26; radiusY: 26 }
                    PathLine { x: 26; y: now.height }
                    PathArc { x: 0; y: now.height - 26; radiusX: 26; radiusY: 26 }
                    PathLine { x: 0; y: 26 }
                    PathArc { x: 26; y: 0; radiusX: 26; radiusY: 26 }
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 26
                color: "white"
                opacity: now.down ? 0.10 : now.hovered ? 0.05 : 0
            }
            FocusRing {
                visible: now.visualFocus
                shapeRadius: 26
            }
        }

        contentItem: Item {
            Column {
                id: nowColumn
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.right: ring.left
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    text: sectionsState.nowCaption
                    font: Theme.bodySmall.font
                    color: Qt.rgba(1, 1, 1, 0.75)
                    horizontalAlignment: Text.AlignLeft
                }
                Text {
                    objectName: "nowTitle"
                    width: parent.width
                    text: sectionsState.nowTitle
                    font: Theme.titleLarge.font
                    color: "white"
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Text {
                    objectName: "nowStatus"
                    width: parent.width
                    text: sectionsState.nowStatus
                    font: Theme.bodyMedium.font
                    color: Qt.rgba(1, 1, 1, 0.9)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Item {
                    width: 1
                    height: 14
                }
                M3Button {
                    objectName: "nowButton"
                    kind: "filled"
                    text: sectionsState.nowButtonText
                    iconName: sectionsState.nowButtonIcon
                    containerColor: "white"
                    contentColor: "#0A4C42"
                    minimumHeight: 42
                    sidePadding: 18
                    onClicked: sectionsState.openNowSection()
                }
            }
            Item {
                id: ring
                objectName: "nowRing"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                width: 88
                height: 88
                RingPainter {
                    anchors.fill: parent
                    progress: sectionsState.nowProgress
                    strokeWidth: 6
                    trackColor: Qt.rgba(1, 1, 1, 0.18)
                    color: "#E6C467"
                }
                AppIcon {
                    anchors.centerIn: parent
                    name: sectionsState.nowRingIcon
                    size: 34
                    color: "#E6C467"
                }
            }
        }
    }

    // One search hit: its section, the excerpt with the matches in the gold
    // pair; a tap opens the reader at the zikr.
    component SearchResultCard: T.AbstractButton {
        id: result
        objectName: "searchResultCard"
        // The row's model object; while the list swaps models it can stand
        // without its roles for a moment.
        property var hit: null
        signal tapped()

        implicitHeight: resultColumn.implicitHeight + 28
        padding: 14
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        onClicked: {
            page.dropFocus();
            tapped();
        }
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: hit ? hit.sectionTitle + "، " + excerpt.shownText : ""
        Accessible.onPressAction: clicked()

        background: Rectangle {
            radius: Theme.card.radius
            color: Theme.card.color
            border.width: Theme.card.borderWidth
            border.color: Theme.card.borderColor
            StateLayer {
                radius: parent.radius
                color: Theme.onSurface
                hovered: result.hovered
                pressed: result.down
            }
            FocusRing {
                visible: result.visualFocus
                shapeRadius: parent.radius
            }
        }
        contentItem: Item {
            Column {
                id: resultColumn
                width: parent.width
                spacing: 10
                Item {
                    width: parent.width
                    height: 24
                    SectionAvatar {
                        id: hitAvatar
                        anchors.left: parent.left
                        section: result.hit ? result.hit.sectionData : null
                        size: 24
                    }
                    Text {
                        anchors.left: hitAvatar.right
                        anchors.leftMargin: 8
                        anchors.right: chevron.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: result.hit ? result.hit.sectionTitle ?? "" : ""
                        font: Theme.labelLarge.font
                        color: Theme.primary
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppIcon {
                        id: chevron
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        // Points along the reading direction: to the left.
                        name: "chevron_right"
                        color: Theme.onSurfaceVariant
                    }
                }
                HighlightedText {
                    id: excerpt
                    objectName: "excerpt"
                    width: parent.width
                    height: implicitHeight
                    text: result.hit ? result.hit.excerpt ?? "" : ""
                    highlights: result.hit ? result.hit.highlights ?? [] : []
                    font.family: AppFonts.loaded(AppScope.settings.readingFont)
                    font.pixelSize: 18
                    lineHeight: 1.8
                    maximumLineCount: 3
                    color: Theme.onSurface
                    highlightColor: Theme.secondaryContainer
                    highlightTextColor: Theme.onSecondaryContainer
                }
            }
        }
    }
}
