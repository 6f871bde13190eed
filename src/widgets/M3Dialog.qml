import QtQuick
import QtQuick.Templates as T
import Tazora

// A confirmation dialog: a title, a text and two answers, the text button
// saying no and the filled button saying yes. Tapping outside or Escape
// counts as no (rejected).
T.Dialog {
    id: dialog

    property string text: ""
    property string rejectText: ""
    property string acceptText: ""
    // The yes button in the error colour, for deletions.
    property bool destructive: false

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: parent ? Math.max(280, Math.min(parent.width - 48, 560)) : 320
    padding: 24
    // Title and text sit 16 apart; without a title the text starts at 24.
    topPadding: title !== "" ? 16 : 24
    bottomPadding: 20

    implicitHeight: implicitHeaderHeight + implicitContentHeight + implicitFooterHeight
                    + topPadding + bottomPadding

    // Where the keyboard starts: the "no" answer unless told otherwise. A
    // screen reader hears nothing of a popup that has the focus itself; a
    // button in it is read out with the dialog's title and text around it.
    property Item initialFocus: rejectButton.visible ? rejectButton : null
    onOpened: if (initialFocus) initialFocus.forceActiveFocus(Qt.OtherFocusReason)

    // Screen readers see the popup's own item: name it after the title.
    function _nameForScreenReaders() {
        const item = contentItem ? contentItem.parent : null;
        if (!item)
            return;
        item.Accessible.role = Accessible.AlertMessage;
        item.Accessible.name = title;
        item.Accessible.description = text;
    }
    onTitleChanged: _nameForScreenReaders()
    onTextChanged: _nameForScreenReaders()
    Component.onCompleted: _nameForScreenReaders()

    T.Overlay.modal: Rectangle {
        color: Qt.alpha(Theme.scrim, 0.32)
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
        NumberAnimation {
            property: "scale"
            from: 0.92
            to: 1
            duration: 150
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            to: 0
            duration: 100
        }
    }

    background: Rectangle {
        radius: Theme.dialog.radius
        color: Theme.dialog.background
    }

    header: Text {
        visible: dialog.title !== ""
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        text: dialog.title
        font: Theme.dialog.titleFont
        color: Theme.dialog.titleColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    contentItem: Text {
        text: dialog.text
        font: Theme.bodyMedium.font
        lineHeight: Theme.bodyMedium.lineHeight
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 20
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: 8
            // Buttons of different heights share one centre line.
            height: Math.max(rejectButton.implicitHeight, acceptButton.implicitHeight)

            M3Button {
                id: rejectButton
                objectName: "rejectButton"
                anchors.verticalCenter: parent.verticalCenter
                kind: "text"
                visible: dialog.rejectText !== ""
                text: dialog.rejectText
                onClicked: dialog.reject()
            }
            M3Button {
                id: acceptButton
                objectName: "acceptButton"
                anchors.verticalCenter: parent.verticalCenter
                kind: "filled"
                destructive: dialog.destructive
                visible: dialog.acceptText !== ""
                text: dialog.acceptText
                onClicked: dialog.accept()
            }
        }
    }
}
