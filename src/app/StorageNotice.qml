import QtQuick
import QtQuick.Controls
import Tazora

// What the user must know of the stored data, over the whole window: a
// lasting banner while saving fails (with a retry), a notice when the
// stored file could not be read, and a question before a quit that would
// lose changes. The texts come from StorageNoticeState.
Item {
    id: notice

    required property ApplicationWindow appWindow
    // Room kept free at the bottom (the home shell's navigation bar).
    property real bottomInset: 0
    // Set once the user chose to quit anyway.
    property bool _quitting: false
    // A banner shows once the window is first active: a screen reader
    // reads a notification as it appears, and one shown before the window
    // is up (the unreadable file, found at start) would never be read.
    property bool _windowUp: false
    Connections {
        target: notice.appWindow
        enabled: !notice._windowUp
        function onActiveChanged() {
            if (notice.appWindow.active)
                notice._windowUp = true;
        }
    }
    Component.onCompleted: _windowUp = appWindow.active

    StorageNoticeState {
        id: noticeState
        store: AppScope.store
        onFolderOpenFailed: SnackBar.show("تعذّر فتح المجلد", "", null, 4000)
    }

    // A window close (the close button, Ctrl+Q, back from the first
    // screen) that would lose changes asks first.
    Connections {
        target: notice.appWindow
        function onClosing(close) {
            if (notice._quitting || !noticeState.quitNeedsConfirmation())
                return;
            close.accepted = false;
            if (!notice._quitDialog) {
                notice._quitDialog = quitDialogComponent.createObject(notice);
                notice._quitDialog.accepted.connect(notice._quitAnyway);
            }
            notice._quitDialog.open();
        }
    }

    // Made at the first quit that asks, not at start: made with the window
    // while it was being built, its height binding looped (a warning on
    // every start); made once the window is up it lays out once. A start
    // has no use for it anyway.
    property M3Dialog _quitDialog: null
    Component {
        id: quitDialogComponent
        M3Dialog {
            objectName: "unsavedQuitDialog"
            title: "الخروج دون حفظ؟"
            text: "لم تُحفظ بعض التغييرات، إذ تعذّرت الكتابة في مجلد البيانات؛ فإن خرجت الآن ضاعت هذه التغييرات."
            rejectText: "إلغاء"
            acceptText: "الخروج على أي حال"
            destructive: true
        }
    }
    function _quitAnyway() {
        _quitting = true;
        appWindow.close();
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        anchors.bottomMargin: 12 + notice.bottomInset
        spacing: 8

        Banner {
            objectName: "saveFailedBanner"
            visible: noticeState.saveFailing && notice._windowUp
            message: noticeState.saveMessage
            actions: [{ text: "إعادة المحاولة", run: () => noticeState.retry() }]
        }
        Banner {
            objectName: "unreadableStoreBanner"
            visible: noticeState.readNoticeShown && notice._windowUp
            message: noticeState.readMessage
            actions: [
                { text: "فتح المجلد", run: () => noticeState.openFolder() },
                { text: "إغلاق", run: () => noticeState.dismissReadNotice() }
            ]
        }
    }

    // A lasting message in the error colours, with its actions under it.
    component Banner: Rectangle {
        id: banner

        property string message: ""
        property var actions: []

        width: parent.width
        height: bannerColumn.implicitHeight + 24
        radius: 12
        color: Theme.errorContainer
        border.color: Theme.error
        border.width: 1
        // A notification, which a screen reader reads as it shows (Qt 6.4
        // on Linux drops the alert event).
        Accessible.role: Accessible.Notification
        Accessible.name: message

        // Taps on the banner do not reach the screen beneath.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: bannerColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 4

            Text {
                width: parent.width
                text: banner.message
                font: Theme.bodyMedium.font
                lineHeight: Theme.bodyMedium.lineHeight
                color: Theme.onErrorContainer
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Row {
                anchors.left: parent.left
                spacing: 8
                Repeater {
                    model: banner.actions
                    M3Button {
                        required property var modelData
                        kind: "text"
                        text: modelData.text
                        contentColor: Theme.onErrorContainer
                        onClicked: modelData.run()
                    }
                }
            }
        }
    }
}
