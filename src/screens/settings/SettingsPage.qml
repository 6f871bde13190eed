pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tazora

// The settings tab: every preference but the grid layout, written straight
// into the settings store (no save button), the reset of today's progress,
// the Hijri offset, and the rows about the app. What the controls show and
// do is decided by SettingsPageState; each group of rows is a file of its
// own (*SettingsGroup.qml, built from SettingsCard, SettingsTile and the
// like) and this file stacks them, with the font sheet and the dialogs the
// rows open.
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

        // A centred column of at most 720 on a wide window. Each group is
        // a file of its own, stacked here in order.
        Column {
            id: column
            width: Math.min(list.width, 720) - 32
            x: Math.round((list.width - width - 32) / 2) + 16
            bottomPadding: 24

            AppearanceSettingsGroup {
                pageState: page.pageState
            }
            ReadingSettingsGroup {
                pageState: page.pageState
                onFontSheetRequested: fontSheet.open()
            }
            CounterSettingsGroup {
                pageState: page.pageState
            }
            ReminderSettingsGroup {
                pageState: page.pageState
            }
            PrayerSettingsGroup {
                width: column.width
            }
            HijriSettingsGroup {
                pageState: page.pageState
            }
            ProgressSettingsGroup {
                pageState: page.pageState
            }
            SyncSettingsGroup {
                objectName: "syncGroup"
                width: column.width
            }
            BackupSettingsGroup {
                onExportRequested: backupDialogs.exportBackup()
                onRestoreRequested: backupDialogs.restoreBackup()
            }
            AboutSettingsGroup {
                pageState: page.pageState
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

                ReadingFontRow {
                    id: fontRow
                    required property var modelData
                    objectName: "fontRow_" + modelData.family
                    family: modelData.family
                    label: modelData.label
                    current: pageState.readingFont === modelData.family
                    onActiveFocusChanged: if (activeFocus) page.reveal(fontRow)
                    onClicked: {
                        pageState.readingFont = fontRow.family;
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
}
