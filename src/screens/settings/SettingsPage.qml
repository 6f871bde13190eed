pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tazora

// The settings tab: every preference but the grid layout, written straight
// into the settings store (no save button), the reset of today's progress,
// the Hijri offset, and the rows about the app. What the controls show and
// do is decided by SettingsPageState; this file lays it out.
Rectangle {
    id: page

    readonly property alias pageState: pageState
    readonly property alias fontSheet: fontSheet
    readonly property alias resetDialog: resetDialog

    // Scrolls the list (or the font sheet) so that item is in view: a row
    // reached by the keyboard, or one a test is about to click.
    function reveal(item) {
        let flick = item.parent;
        while (flick && !(flick.hasOwnProperty("contentY") && flick.hasOwnProperty("flicking")))
            flick = flick.parent;
        FocusReveal.reveal(flick, item, 12);
    }

    color: Theme.pageBackground

    // Whatever the keyboard reaches in the list (rows, segments, the
    // slider, the offset buttons) is scrolled into view.
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            const item = page.Window.activeFocusItem;
            if (item && page.visible && FocusReveal.isInside(item, column))
                page.reveal(item);
        }
    }

    SettingsPageState {
        id: pageState
        onResetConfirmationRequested: resetDialog.open()
        onSnackBarRequested: text => {
            SnackBar.hideCurrent();
            SnackBar.show(text, "", null);
        }
    }

    AppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        title: "الإعدادات"
    }

    Flickable {
        id: list
        objectName: "settingsList"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // A centred column of at most 720 on a wide window.
        Column {
            id: column
            width: Math.min(list.width, 720)
            x: Math.round((list.width - width) / 2)
            leftPadding: 16
            rightPadding: 16
            bottomPadding: 24
            readonly property real innerWidth: width - leftPadding - rightPadding

            GroupTitle {
                text: "المظهر"
            }
            Group {
                Item {
                    width: parent.width
                    implicitHeight: themeSegments.height + 32
                    M3SegmentedButton {
                        id: themeSegments
                        objectName: "themeSegments"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.margins: 16
                        anchors.verticalCenter: parent.verticalCenter
                        segments: [
                            { label: "فاتح", iconName: "light_mode_outlined" },
                            { label: "تلقائي", iconName: "brightness_auto_outlined" },
                            { label: "داكن", iconName: "dark_mode_outlined" }
                        ]
                        currentIndex: pageState.themeIndex
                        onActivated: index => pageState.themeIndex = index
                        Accessible.name: "المظهر"
                    }
                }
            }

            GroupTitle {
                text: "القراءة"
            }
            Group {
                FontPreview {
                    objectName: "fontPreview"
                }
                Divider {}
                Tile {
                    objectName: "fontRow"
                    iconName: "font_download_outlined"
                    title: "خط الأذكار"
                    subtitle: pageState.readingFontLabel
                    trailing: AppIcon {
                        name: "chevron_right_rounded"
                        color: Theme.listTile.iconColor
                    }
                    onClicked: fontSheet.open()
                }
                Item {
                    width: parent.width
                    implicitHeight: 40
                    Caption {
                        anchors.left: parent.left
                        anchors.leftMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: "حجم الخط"
                    }
                    Text {
                        objectName: "fontSizeCaption"
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: pageState.fontSizeText
                        font.family: Theme.labelLarge.font.family
                        font.pixelSize: Theme.labelLarge.size
                        font.weight: Font.Bold
                        color: Theme.primary
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "حجم الخط " + text
                    }
                }
                FontSizeSlider {
                    objectName: "fontSizeSlider"
                    x: 12
                    width: parent.width - 24
                    value: pageState.fontSize
                    onChanged: size => pageState.fontSize = size
                }
                Item {
                    width: parent.width
                    implicitHeight: 40
                    Caption {
                        anchors.left: parent.left
                        anchors.leftMargin: 20
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 4
                        text: "طريقة العرض"
                    }
                }
                Item {
                    width: parent.width
                    implicitHeight: modeSelector.height + 24
                    ReadingModeSelector {
                        id: modeSelector
                        objectName: "readingModeSelector"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.margins: 16
                        y: 8
                        value: pageState.readingMode
                        onChanged: mode => pageState.readingMode = mode
                        Accessible.name: "طريقة العرض"
                    }
                }
                ReadingBackgroundRow {}
            }

            GroupTitle {
                text: "العدّاد"
            }
            Group {
                SwitchTile {
                    objectName: "tapToCountRow"
                    iconName: "touch_app_outlined"
                    title: "العدّ بالنقر على نص الذكر"
                    subtitle: "وليس بزر العدّاد فقط"
                    on: pageState.tapToCount
                    onToggledTo: on => pageState.tapToCount = on
                }
                SwitchTile {
                    objectName: "autoAdvanceRow"
                    iconName: "skip_next_rounded"
                    title: "الانتقال التلقائي"
                    subtitle: "إلى الذكر التالي عند إتمام العدد"
                    on: pageState.autoAdvance
                    onToggledTo: on => pageState.autoAdvance = on
                }
                SwitchTile {
                    objectName: "hapticsRow"
                    visible: pageState.hapticsAvailable
                    iconName: "vibration_rounded"
                    title: "الاهتزاز عند العدّ"
                    on: pageState.haptics
                    onToggledTo: on => pageState.haptics = on
                }
            }

            // Reminders: read and written straight on the settings store.
            GroupTitle {
                text: "التذكير"
            }
            Group {
                objectName: "reminderGroup"
                SwitchTile {
                    objectName: "morningReminderRow"
                    iconName: "wb_sunny_outlined"
                    title: "تذكير أذكار الصباح"
                    on: AppScope.settings.morningReminder
                    onToggledTo: on => AppScope.settings.morningReminder = on
                }
                TimeRow {
                    objectName: "morningTimeRow"
                    label: "أذكار الصباح"
                    minutes: AppScope.settings.morningReminderTime
                    firstHour: AppScope.settings.dayPeriod.morningFirstHour
                    hourCount: AppScope.settings.dayPeriod.morningHourCount
                    onPicked: m => AppScope.settings.morningReminderTime = m
                }
                SwitchTile {
                    objectName: "eveningReminderRow"
                    iconName: "nights_stay_outlined"
                    title: "تذكير أذكار المساء"
                    on: AppScope.settings.eveningReminder
                    onToggledTo: on => AppScope.settings.eveningReminder = on
                }
                TimeRow {
                    objectName: "eveningTimeRow"
                    label: "أذكار المساء"
                    minutes: AppScope.settings.eveningReminderTime
                    firstHour: AppScope.settings.dayPeriod.eveningFirstHour
                    hourCount: AppScope.settings.dayPeriod.eveningHourCount
                    onPicked: m => AppScope.settings.eveningReminderTime = m
                }
                SwitchTile {
                    objectName: "onlyIfIncompleteRow"
                    iconName: "task_alt_rounded"
                    title: "فقط إن لم أُتمّها"
                    subtitle: "لا تذكير بقسم أتممته اليوم"
                    on: AppScope.settings.reminderOnlyIfIncomplete
                    onToggledTo: on => AppScope.settings.reminderOnlyIfIncomplete = on
                }
                Text {
                    objectName: "reminderStatus"
                    visible: Reminders.controller !== null
                    x: Theme.listTile.paddingHorizontal
                    width: parent.width - 2 * Theme.listTile.paddingHorizontal
                    topPadding: 4
                    bottomPadding: 8
                    text: Reminders.controller ? Reminders.controller.status : ""
                    font: Theme.listTile.subtitleFont
                    color: Theme.listTile.subtitleColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            GroupTitle {
                text: "التاريخ الهجري"
            }
            Group {
                HijriOffsetTile {
                    objectName: "hijriOffsetTile"
                }
            }

            GroupTitle {
                text: "التقدّم"
            }
            Group {
                Tile {
                    objectName: "resetProgressRow"
                    iconName: "restart_alt_rounded"
                    title: "تصفير تقدّم اليوم"
                    subtitle: "يُحفظ تقدّمك تلقائيًا ويبدأ من جديد مع كل يوم."
                    onClicked: pageState.confirmResetProgress()
                }
            }

            GroupTitle {
                text: "النسخ الاحتياطي"
            }
            Group {
                Tile {
                    objectName: "exportBackupRow"
                    iconName: "backup"
                    title: "نسخ احتياطي"
                    subtitle: "أقسامك ومفضلتك وإعداداتك وسجلّك في ملف واحد"
                    onClicked: backupDialogs.exportBackup()
                }
                Tile {
                    objectName: "importBackupRow"
                    iconName: "settings_backup_restore"
                    title: "استعادة"
                    subtitle: "من ملف نسخة احتياطية"
                    onClicked: backupDialogs.restoreBackup()
                }
            }

            GroupTitle {
                text: "عن التطبيق"
            }
            Group {
                Tile {
                    objectName: "rateRow"
                    visible: pageState.hasStorePage
                    iconName: "star_outline_rounded"
                    title: "قيّم التطبيق"
                    subtitle: "رأيك يساعدنا كثيرًا"
                    onClicked: pageState.rate()
                }
                Tile {
                    objectName: "shareRow"
                    iconName: "share_rounded"
                    title: "شارك التطبيق"
                    subtitle: "الدالّ على الخير كفاعله"
                    onClicked: pageState.share()
                }
                Tile {
                    objectName: "versionRow"
                    iconName: "info_outlined"
                    title: "تازورا"
                    subtitle: pageState.versionText
                    // Says what it is; there is nothing to do with it.
                    inert: true
                }
            }
        }
    }

    BottomSheet {
        id: fontSheet
        objectName: "fontSheet"
        accessibleName: "خط الأذكار"
        allowTall: true
        // Follows its content, up to 80 % of the window.
        height: parent ? Math.min(parent.height * 0.8,
                                  _handleHeight + fontSheetContent.implicitHeight + bottomSpacing)
                       : 0

        Column {
            id: fontSheetContent
            width: parent.width

            Text {
                width: parent.width
                leftPadding: 24
                rightPadding: 24
                bottomPadding: 8
                text: "خط الأذكار"
                font: Theme.titleMedium.font
                color: Theme.titleMedium.color
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Repeater {
                model: pageState.fonts

                FontRow {
                    required property var modelData
                    objectName: "fontRow_" + modelData.family
                    family: modelData.family
                    label: modelData.label
                    current: pageState.readingFont === modelData.family
                    onClicked: {
                        pageState.readingFont = family;
                        fontSheet.close();
                    }
                }
            }
        }
    }

    BackupDialogs {
        id: backupDialogs
        objectName: "backupDialogs"
    }

    M3Dialog {
        id: resetDialog
        objectName: "resetDialog"
        title: "تصفير تقدّم اليوم؟"
        text: "سيُعاد عدّ جميع الأذكار في كل الأقسام لهذا اليوم."
        rejectText: "إلغاء"
        acceptText: "تصفير"
        onAccepted: pageState.answerResetProgress(true)
        onRejected: pageState.answerResetProgress(false)
    }

    // A caption above a group.
    component GroupTitle: Text {
        width: column.innerWidth
        leftPadding: 8
        rightPadding: 8
        topPadding: 20
        bottomPadding: 8
        font.family: Theme.labelLarge.font.family
        font.pixelSize: Theme.labelLarge.size
        font.weight: Font.Bold
        color: Theme.primary
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    // A card holding its rows stacked and stretched to its width.
    component Group: Rectangle {
        default property alias children: rows.data

        width: column.innerWidth
        implicitHeight: rows.implicitHeight
        radius: Theme.card.radius
        color: Theme.card.color
        border.width: Theme.card.borderWidth
        border.color: Theme.card.borderColor

        Column {
            id: rows
            width: parent.width
            topPadding: 4
            bottomPadding: 4
        }
    }

    component Caption: Text {
        font: Theme.titleSmall.font
        color: Theme.titleSmall.color
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    component Divider: Item {
        width: parent.width
        implicitHeight: 9
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
            anchors.verticalCenter: parent.verticalCenter
            height: 1
            color: Theme.divider.color
        }
    }

    // A sample of the reading font, in the current family and size.
    component FontPreview: Item {
        width: parent.width
        implicitHeight: panel.height + 24

        Rectangle {
            id: panel
            x: 12
            y: 12
            width: parent.width - 24
            height: sample.implicitHeight + 32
            radius: 16
            color: Theme.surfaceContainer

            Text {
                id: sample
                objectName: "fontPreviewText"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "سُبْحَانَ اللَّهِ وَبِحَمْدِهِ، سُبْحَانَ اللَّهِ الْعَظِيمِ"
                font.family: AppFonts.loaded(pageState.readingFont)
                font.pixelSize: pageState.fontSize
                lineHeight: 1.8
                color: Theme.onSurface
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    // A list row: icon, title, optional subtitle and a trailing item.
    component Tile: T.ItemDelegate {
        id: tile

        property string iconName: ""
        property string title: ""
        property string subtitle: ""
        property Item trailing: null
        // Shown like the others, but neither focusable nor pressable.
        property bool inert: false

        width: parent ? parent.width : 0
        implicitHeight: Math.max(subtitle !== "" ? 72 : 56, texts.implicitHeight + 16)
        leftPadding: Theme.listTile.paddingHorizontal
        rightPadding: Theme.listTile.paddingHorizontal
        spacing: 16
        hoverEnabled: !inert
        focusPolicy: inert ? Qt.NoFocus : Qt.StrongFocus
        text: title

        Keys.onReturnPressed: if (!inert) clicked()
        Keys.onEnterPressed: if (!inert) clicked()
        onTrailingChanged: if (trailing) trailing.parent = trailingSlot
        Component.onCompleted: if (trailing) trailing.parent = trailingSlot

        Accessible.role: inert ? Accessible.StaticText : Accessible.Button
        Accessible.name: title
        Accessible.description: subtitle
        Accessible.onPressAction: if (!inert) clicked()

        contentItem: Item {
            implicitHeight: texts.implicitHeight

            AppIcon {
                id: leading
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                name: tile.iconName
                color: Theme.listTile.iconColor
            }
            Column {
                id: texts
                anchors.left: leading.right
                anchors.leftMargin: tile.spacing
                anchors.right: trailingSlot.left
                anchors.rightMargin: trailingSlot.width > 0 ? tile.spacing : 0
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    width: parent.width
                    text: tile.title
                    font: Theme.listTile.titleFont
                    color: Theme.listTile.titleColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Text {
                    width: parent.width
                    visible: tile.subtitle !== ""
                    text: tile.subtitle
                    font: Theme.listTile.subtitleFont
                    lineHeight: Theme.listTile.subtitleLineHeight
                    color: Theme.listTile.subtitleColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
            Item {
                id: trailingSlot
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width
                height: childrenRect.height
            }
        }

        background: Item {
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                radius: 16
                color: Theme.onSurface
                opacity: tile.inert ? 0 : tile.down ? 0.12 : tile.hovered ? 0.08 : 0
            }
            FocusRing {
                visible: tile.visualFocus
                anchors.margins: 2
                shapeRadius: 16
            }
        }
    }

    // A row with a switch at its end. The row is what takes focus and
    // what a screen reader toggles; the switch only shows the state (a
    // tap on it toggles too).
    component SwitchTile: Tile {
        id: switchTile

        // The setting's value (what the row's own `checked` mirrors).
        property bool on: false
        signal toggledTo(bool on)

        function _flip() {
            toggledTo(!on);
        }

        onClicked: _flip()
        // Checkable so that a screen reader hears the setting's state; the
        // store decides, so a click's own flip is undone at once.
        checkable: true
        checked: on
        onToggled: checked = Qt.binding(() => on)
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: on
        Accessible.onToggleAction: _flip()

        trailing: M3Switch {
            objectName: "rowSwitch"
            focusPolicy: Qt.NoFocus
            checked: switchTile.on
            Accessible.ignored: true
            // The click's own flip does not break the binding above: the
            // store's value is what the switch shows.
            onToggled: switchTile.toggledTo(checked)
        }
    }

    // "الوقت" and a reminder's time picker at the row's end.
    component TimeRow: Item {
        id: timeRow
        property alias label: timeField.label
        property alias minutes: timeField.minutes
        property alias firstHour: timeField.firstHour
        property alias hourCount: timeField.hourCount
        signal picked(int minutes)

        width: parent.width
        implicitHeight: Math.max(56, timeField.implicitHeight + 8)
        Text {
            anchors.left: parent.left
            anchors.leftMargin: Theme.listTile.paddingHorizontal + 40
            anchors.verticalCenter: parent.verticalCenter
            text: "الوقت"
            font: Theme.listTile.subtitleFont
            color: Theme.listTile.subtitleColor
            Accessible.ignored: true
        }
        ReminderTimeField {
            id: timeField
            // The field is not mirrored (hours read first, left to right),
            // so its anchors are not either: "left" is the row's end here.
            anchors.left: parent.left
            anchors.leftMargin: Theme.listTile.paddingHorizontal
            anchors.verticalCenter: parent.verticalCenter
            minutes: 0
            firstHour: 0
            hourCount: 24
            onPicked: m => timeRow.picked(m)
        }
    }

    // The row that shifts the Hijri date a day or two either way.
    component HijriOffsetTile: Item {
        width: parent.width
        implicitHeight: note.y + note.implicitHeight + 16

        AppIcon {
            id: calendarIcon
            // Anchors, not x: only anchors follow the right-to-left layout.
            anchors.left: parent.left
            anchors.leftMargin: Theme.listTile.paddingHorizontal
            anchors.verticalCenter: dateTexts.verticalCenter
            name: "calendar_month_outlined"
            color: Theme.listTile.iconColor
        }
        Column {
            id: dateTexts
            anchors.left: calendarIcon.right
            anchors.leftMargin: 16
            anchors.right: buttons.left
            anchors.rightMargin: 8
            y: 12
            spacing: 2
            Accessible.role: Accessible.StaticText
            Accessible.name: hijriDate.text + "، " + offsetState.text

            Text {
                id: hijriDate
                objectName: "hijriDate"
                width: parent.width
                text: pageState.hijriDateText
                font: Theme.listTile.titleFont
                color: Theme.listTile.titleColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                id: offsetState
                objectName: "hijriOffsetState"
                width: parent.width
                text: pageState.hijriOffsetText
                font: Theme.listTile.subtitleFont
                lineHeight: Theme.listTile.subtitleLineHeight
                color: Theme.listTile.subtitleColor
                horizontalAlignment: Text.AlignLeft
            }
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: dateTexts.verticalCenter
            spacing: 8

            M3IconButton {
                objectName: "hijriMinus"
                variant: "tonal"
                iconName: "remove"
                tooltip: "إنقاص يوم"
                enabled: pageState.canDecreaseOffset
                onClicked: pageState.decreaseOffset()
            }
            M3IconButton {
                objectName: "hijriPlus"
                variant: "tonal"
                iconName: "add"
                tooltip: "زيادة يوم"
                enabled: pageState.canIncreaseOffset
                onClicked: pageState.increaseOffset()
            }
        }
        Text {
            id: note
            anchors.left: dateTexts.left
            anchors.right: parent.right
            anchors.rightMargin: Theme.listTile.paddingHorizontal
            y: Math.max(dateTexts.y + dateTexts.height, buttons.y + buttons.height) + 8
            text: "حسب تقويم أم القرى. عدّله إذا اختلف عن رؤية الهلال في بلدك."
            font: Theme.bodySmall.font
            lineHeight: Theme.bodySmall.lineHeight
            color: Theme.bodySmall.color
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // A font of the sheet: its label, and a sample drawn in the font.
    component FontRow: T.ItemDelegate {
        id: fontRow

        property string family: ""
        property string label: ""
        property bool current: false

        width: parent ? parent.width : 0
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        leftPadding: 24
        rightPadding: 24
        topPadding: 8
        bottomPadding: 8
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        text: label

        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onActiveFocusChanged: if (activeFocus) page.reveal(this)
        checkable: true
        checked: current
        onToggled: checked = Qt.binding(() => current)

        Accessible.role: Accessible.RadioButton
        Accessible.name: label
        Accessible.checkable: true
        Accessible.checked: current
        Accessible.onPressAction: clicked()

        contentItem: Item {
            implicitHeight: Math.max(fontTexts.implicitHeight, 24)

            Column {
                id: fontTexts
                anchors.left: parent.left
                anchors.right: check.left
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    width: parent.width
                    text: fontRow.label
                    font: Theme.listTile.titleFont
                    color: Theme.listTile.titleColor
                    horizontalAlignment: Text.AlignLeft
                }
                Text {
                    width: parent.width
                    text: "سُبْحَانَ اللَّهِ وَبِحَمْدِهِ"
                    font.family: AppFonts.loaded(fontRow.family)
                    font.pixelSize: 22
                    lineHeight: 1.7
                    color: Theme.listTile.subtitleColor
                    horizontalAlignment: Text.AlignLeft
                }
            }
            AppIcon {
                id: check
                objectName: "currentFontCheck"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: fontRow.current
                name: "check_circle"
                color: Theme.primary
            }
        }

        background: Rectangle {
            color: fontRow.down ? Qt.alpha(Theme.onSurface, 0.12)
                 : fontRow.hovered ? Qt.alpha(Theme.onSurface, 0.08) : "transparent"
            FocusRing {
                visible: fontRow.visualFocus
                anchors.margins: 2
            }
        }
    }
}
