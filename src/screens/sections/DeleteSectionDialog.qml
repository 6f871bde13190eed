import QtQuick
import Tazora

// Asks before a user section is deleted; the page state hears the answer
// once the dialog is gone.
M3Dialog {
    id: deleteDialog
    objectName: "deleteDialog"

    required property SectionsPageState pageState
    property string sectionType: ""
    property bool _yes: false
    title: deleteDialog.pageState.deleteTitle()
    rejectText: "إلغاء"
    acceptText: "حذف"
    destructive: true
    onAboutToShow: _yes = false
    onAccepted: _yes = true
    // Only once the dialog is gone, and only on yes.
    onClosed: {
        const yes = _yes;
        _yes = false;
        deleteDialog.pageState.answerDelete(sectionType, yes);
    }
}
