import QtQuick
import Tazora

// Shown when the whole list is done: a congratulation and two answers,
// back (true) or stay (false). Dismissing by a drag or a tap outside
// answers stay.
BottomSheet {
    id: sheet

    property string title: ""
    property string text: ""
    property string backText: ""
    property string stayText: ""
    property bool _answered: false

    signal answered(bool goBack)

    function _answer(goBack) {
        if (_answered)
            return;
        _answered = true;
        close();
        answered(goBack);
    }

    accessibleName: title
    onAboutToShow: _answered = false
    // The keyboard starts on "back": a screen reader then reads the sheet
    // with it, and Tab and Space work in the sheet at once.
    onOpened: backButton.forceActiveFocus(Qt.OtherFocusReason)
    onClosed: _answer(false)

    Column {
        x: 24
        width: parent.width - 48
        spacing: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: 36
            color: Theme.primaryContainer
            AppIcon {
                anchors.centerIn: parent
                name: "done_all_rounded"
                size: 38
                color: Theme.onPrimaryContainer
            }
        }
        Text {
            width: parent.width
            text: sheet.title
            font: Theme.titleLarge.font
            lineHeight: Theme.titleLarge.lineHeight
            color: Theme.titleLarge.color
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: sheet.text
            font: Theme.bodyLarge.font
            lineHeight: Theme.bodyLarge.lineHeight
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item {
            width: 1
            height: 4
        }
        M3Button {
            id: backButton
            objectName: "completionBack"
            width: parent.width
            kind: "filled"
            text: sheet.backText
            onClicked: sheet._answer(true)
        }
        M3Button {
            objectName: "completionStay"
            width: parent.width
            kind: "text"
            text: sheet.stayText
            onClicked: sheet._answer(false)
        }
    }
}
