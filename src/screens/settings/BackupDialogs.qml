import QtQuick
import QtQuick.Dialogs
import Tazora

// What the settings rows "نسخ احتياطي" and "استعادة" open: a save dialog
// that starts on "tazora-backup-<date>.json", an open dialog, and the
// question that says what a backup holds and offers "دمج", "استبدال" or
// cancelling.
Item {
    id: root

    readonly property alias backupState: backupState
    readonly property alias saveDialog: saveDialog
    readonly property alias openDialog: openDialog
    readonly property alias restoreDialog: restoreDialog

    function exportBackup() {
        saveDialog.currentFolder = Platform.saveFolder();
        saveDialog.selectedFile = Platform.suggestedSaveUrl(backupState.suggestedFileName);
        saveDialog.open();
    }
    function restoreBackup() {
        openDialog.currentFolder = Platform.saveFolder();
        openDialog.open();
    }

    BackupState {
        id: backupState
        onRestoreConfirmationRequested: restoreDialog.open()
        onSnackBarRequested: text => {
            SnackBar.hideCurrent();
            SnackBar.show(text, "", null, 6000);
        }
    }

    FileDialog {
        id: saveDialog
        objectName: "backupSaveDialog"
        title: "نسخ احتياطي"
        fileMode: FileDialog.SaveFile
        defaultSuffix: "json"
        nameFilters: ["JSON (*.json)"]
        onAccepted: backupState.exportTo(selectedFile)
    }

    FileDialog {
        id: openDialog
        objectName: "backupOpenDialog"
        title: "استعادة"
        fileMode: FileDialog.OpenFile
        nameFilters: ["JSON (*.json)", "* (*)"]
        onAccepted: backupState.inspect(selectedFile)
    }

    M3Dialog {
        id: restoreDialog
        objectName: "restoreDialog"
        title: "استعادة النسخة الاحتياطية؟"
        text: backupState.summary + "\n"
              + "«دمج» يضيف ما ليس عندك ويُبقي ما عندك، و«استبدال» يحلّ محلّ بياناتك بعد حفظ نسخة منها في مجلد التطبيق."
        onRejected: backupState.cancel()
        initialFocus: restoreCancel

        footer: Item {
            implicitHeight: buttons.implicitHeight + 20
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.top: parent.top
                spacing: 8
                M3Button {
                    id: restoreCancel
                    objectName: "restoreCancelButton"
                    kind: "text"
                    text: "إلغاء"
                    onClicked: restoreDialog.reject()
                }
                M3Button {
                    objectName: "restoreReplaceButton"
                    kind: "outlined"
                    text: "استبدال"
                    onClicked: {
                        restoreDialog.close();
                        backupState.replace();
                    }
                }
                M3Button {
                    objectName: "restoreMergeButton"
                    kind: "filled"
                    text: "دمج"
                    onClicked: {
                        restoreDialog.close();
                        backupState.merge();
                    }
                }
            }
        }
    }
}
