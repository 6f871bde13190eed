import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The settings group "المزامنة بين أجهزتك": an empty folder is taken at
// once; a folder with another device's data says what it holds and merges
// only when told; "إيقاف المزامنة" stops and keeps what is here.
TestCase {
    id: testCase
    name: "SyncSettings"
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

    function test_typedNameStaysThroughAMerge() {
        const page = createTemporaryObject(pageComponent, testCase);
        const group = Tree.find(page, "syncGroup");
        const state = group.syncState;
        const field = Tree.find(group, "syncDeviceName");
        const stored = state.deviceName;
        compare(field.text, stored);
        page.reveal(field);
        mouseClick(field);
        verify(field.activeFocus);
        field.cursorPosition = field.length;
        keyClick(Qt.Key_X);
        keyClick(Qt.Key_Y);
        compare(field.text, stored + "xy");
        // Choosing a folder merges and tells everything that shows sync.
        state.chooseFolder("file://" + testEmptySyncFolder);
        verify(state.enabled);
        compare(field.text, stored + "xy");
        compare(state.deviceName, stored);
        // Enter stores what was typed.
        keyClick(Qt.Key_Return);
        compare(state.deviceName, stored + "xy");
        field.text = stored;
        keyClick(Qt.Key_Return);
        compare(state.deviceName, stored);
        state.stop();
        verify(!state.enabled);
    }

    // The field always holds a name (the host name until the user gives
    // one), so its placeholder never shows: the caption above it is what
    // says what it is, and it must stay in sight beside the filled field.
    function test_filledNameFieldKeepsItsLabel() {
        const page = createTemporaryObject(pageComponent, testCase);
        const group = Tree.find(page, "syncGroup");
        const field = Tree.find(group, "syncDeviceName");
        const label = Tree.find(group, "syncDeviceNameLabel");
        field.text = "حاسوب البيت";
        page.reveal(field);
        waitForRendering(field);
        compare(label.text, "اسم هذا الجهاز");
        compare(field.Accessible.name, "اسم هذا الجهاز");
        verify(label.visible && label.height > 0 && label.implicitWidth > 0);
        verify(label.opacity > 0 && label.color.a > 0);
        // Just above the field, apart from it.
        const labelBox = label.mapToItem(group, 0, 0, label.width, label.height);
        const fieldBox = field.mapToItem(group, 0, 0, field.width, field.height);
        verify(labelBox.y + labelBox.height <= fieldBox.y, `${labelBox.y}+${labelBox.height} > ${fieldBox.y}`);
        verify(fieldBox.y - (labelBox.y + labelBox.height) < 24, `${labelBox.y + labelBox.height} .. ${fieldBox.y}`);
    }

    function test_folderChoiceAsksBeforeMerging() {
        const page = createTemporaryObject(pageComponent, testCase);
        const group = Tree.find(page, "syncGroup");
        verify(group.visible);
        const state = group.syncState;
        const stopButton = Tree.find(group, "syncStopButton");
        const status = Tree.find(group, "syncStatus");
        compare(status.text, "المزامنة متوقفة، وبياناتك محفوظة على هذا الجهاز");
        verify(!stopButton.visible);

        // An empty folder: taken at once, nothing to ask.
        state.chooseFolder("file://" + testEmptySyncFolder);
        verify(!group.mergeDialog.opened);
        verify(state.enabled);
        compare(status.text, "تعمل المزامنة");
        compare(state.deviceRows.length, 1);
        verify(state.deviceRows[0].isThis);
        verify(stopButton.visible);
        compare(stopButton.text, "إيقاف المزامنة");
        const sectionsBefore = AppScope.library.sections.length;
        page.reveal(stopButton);
        mouseClick(stopButton);
        verify(!state.enabled);
        compare(AppScope.library.sections.length, sectionsBefore);

        // Another device's data: described, and cancelling merges nothing.
        state.chooseFolder("file://" + testOtherSyncFolder);
        tryVerify(() => group.mergeDialog.opened);
        verify(group.mergeDialog.text.startsWith("في هذا المجلد بيانات من أجهزة أخرى: الأجهزة: 1، الأقسام: 0، الأيام: 1."),
               group.mergeDialog.text);
        mouseClick(Tree.find(group.mergeDialog.footer, "rejectButton"));
        tryVerify(() => !group.mergeDialog.visible);
        verify(!state.enabled);

        state.chooseFolder("file://" + testOtherSyncFolder);
        tryVerify(() => group.mergeDialog.opened);
        mouseClick(Tree.find(group.mergeDialog.footer, "acceptButton"));
        tryVerify(() => state.enabled);
        compare(state.deviceRows.length, 2);
        const names = state.deviceRows.map(r => r.name);
        verify(names.indexOf("حاسوب المكتب") >= 0, names.join("|"));
        verify(state.deviceRows.find(r => r.name === "حاسوب المكتب").detail.startsWith("آخر تغيير: 2025-"),
               state.deviceRows.map(r => r.detail).join("|"));
        state.stop();
        verify(!state.enabled);
    }
}
