import QtQuick
import QtTest
import Tazora

// On a phone-sized window the sheets stay sheets: along the bottom edge,
// as wide as the window; the wide window's dialogs are in
// tst_window_widths.qml.
TestCase {
    id: testCase
    name: "SheetsCompact"
    when: windowShown
    visible: true
    width: 420
    height: 820

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: displaySheet
        DisplaySheet {}
    }
    Component {
        id: noteSheet
        NoteSheet {}
    }

    function test_sheet_along_the_bottom_data() {
        return [
            { tag: "display", component: displaySheet },
            { tag: "note", component: noteSheet }
        ];
    }
    function test_sheet_along_the_bottom(data) {
        const sheet = createTemporaryObject(data.component, testCase);
        sheet.open();
        tryVerify(() => sheet.opened);
        verify(!sheet.dialogMode);
        compare(sheet.width, testCase.width);
        compare(sheet.x, 0);
        fuzzyCompare(sheet.y + sheet.height, testCase.height, 0.5);
        sheet.close();
        tryVerify(() => !sheet.visible);
    }
}
