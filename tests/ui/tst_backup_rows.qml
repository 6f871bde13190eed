import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The settings rows "نسخ احتياطي" and "استعادة": each opens its file
// dialog (the save one on the offered name); a backup chosen for restoring
// is described in a dialog with "دمج", "استبدال" and "إلغاء", and
// cancelling it changes nothing.
TestCase {
    id: testCase
    name: "BackupRows"
    when: windowShown
    visible: true
    width: 420
    height: 820

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: pageComponent
        SettingsPage {
            anchors.fill: parent
        }
    }

    function test_rowsOpenTheirDialogs() {
        const page = createTemporaryObject(pageComponent, testCase);
        const dialogs = Tree.find(page, "backupDialogs");
        const exportRow = Tree.find(page, "exportBackupRow");
        const importRow = Tree.find(page, "importBackupRow");
        compare(exportRow.Accessible.name, "نسخ احتياطي");
        compare(importRow.Accessible.name, "استعادة");
        exportRow.Accessible.pressAction();
        tryVerify(() => dialogs.saveDialog.visible);
        verify(String(dialogs.saveDialog.selectedFile).match(/tazora-backup-\d{4}-\d\d-\d\d\.json$/),
               String(dialogs.saveDialog.selectedFile));
        dialogs.saveDialog.reject();
        importRow.Accessible.pressAction();
        tryVerify(() => dialogs.openDialog.visible);
        dialogs.openDialog.reject();
    }

    function test_restoreAsksMergeReplaceOrCancel() {
        const page = createTemporaryObject(pageComponent, testCase);
        const dialogs = Tree.find(page, "backupDialogs");
        const file = "file://" + testDataDir + "/ui-backup.json";
        verify(dialogs.backupState.exportTo(file));
        const sectionsBefore = AppScope.library.sections.length;
        verify(dialogs.backupState.inspect(file));
        const dialog = dialogs.restoreDialog;
        tryVerify(() => dialog.opened);
        // The history page's three days are in the store under test.
        verify(dialog.text.startsWith("الأقسام: 0، المفضلة: 0، أيام السجلّ: 4"), dialog.text);
        const buttons = ["restoreMergeButton", "restoreReplaceButton", "restoreCancelButton"]
            .map(n => Tree.find(dialog.footer, n));
        compare(buttons.map(b => b.text), ["دمج", "استبدال", "إلغاء"]);
        mouseClick(buttons[2]);
        tryVerify(() => !dialog.visible);
        verify(!dialogs.backupState.pending);
        compare(AppScope.library.sections.length, sectionsBefore);
    }
}
