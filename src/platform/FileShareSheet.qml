import QtQuick
import QtQuick.Dialogs
import Tazora

// The desktop's stand-in for a share sheet when a file is shared: the
// share text and the file's name, "save as…" (a real file dialog that
// starts on the file's name) and "open" in the system's viewer. One lives
// in the root window and answers Platform.fileOffered.
Item {
    id: root

    property url fileUrl
    property string fileName: ""
    property string shareText: ""
    readonly property alias sheet: sheet
    readonly property alias saveDialog: saveDialog

    function offer(file, name, text) {
        fileUrl = file;
        fileName = name;
        shareText = text;
        sheet.open();
    }

    function save(target) {
        const error = Platform.saveFileAs(root.fileUrl, target);
        if (error !== "") {
            console.warn("Saving the shared file failed: " + error);
            SnackBar.show("تعذّر حفظ الملف", "", null, 4000);
            return false;
        }
        sheet.close();
        return true;
    }

    Connections {
        target: Platform
        function onFileOffered(file, name, text) {
            root.offer(file, name, text);
        }
        function onUrlOpened(url, opened) {
            if (!opened && url === root.fileUrl)
                SnackBar.show("تعذّر فتح الملف", "", null, 4000);
        }
    }

    BottomSheet {
        id: sheet
        objectName: "fileShareSheet"
        accessibleName: root.fileName

        Item {
            width: parent.width
            implicitHeight: body.implicitHeight + 8

            Column {
                id: body
                x: 20
                width: parent.width - 40
                spacing: 16

                Row {
                    width: parent.width
                    spacing: 12

                    Rectangle {
                        id: badge
                        width: 40
                        height: 40
                        radius: 12
                        color: Theme.secondaryContainer
                        AppIcon {
                            anchors.centerIn: parent
                            name: "picture_as_pdf"
                            size: 22
                            color: Theme.onSecondaryContainer
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - badge.width - parent.spacing
                        spacing: 2

                        Text {
                            objectName: "fileShareText"
                            width: parent.width
                            text: root.shareText
                            font: Theme.titleMedium.font
                            color: Theme.titleMedium.color
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Text {
                            objectName: "fileShareName"
                            width: parent.width
                            text: root.fileName
                            font: Theme.bodyMedium.font
                            color: Theme.onSurfaceVariant
                            elide: Text.ElideMiddle
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }

                Row {
                    spacing: 8
                    anchors.left: parent.left

                    M3Button {
                        objectName: "fileSaveButton"
                        kind: "filled"
                        iconName: "download"
                        text: "حفظ باسم…"
                        onClicked: {
                            saveDialog.currentFolder = Platform.saveFolder();
                            saveDialog.selectedFile = Platform.suggestedSaveUrl(root.fileName);
                            saveDialog.open();
                        }
                    }
                    M3Button {
                        objectName: "fileOpenButton"
                        kind: "tonal"
                        iconName: "open_in_new"
                        text: "فتح"
                        onClicked: {
                            sheet.close();
                            Platform.openUrl(root.fileUrl);
                        }
                    }
                }
            }
        }
    }

    FileDialog {
        id: saveDialog
        objectName: "fileSaveDialog"
        title: "حفظ باسم…"
        fileMode: FileDialog.SaveFile
        defaultSuffix: "pdf"
        nameFilters: ["PDF (*.pdf)"]
        onAccepted: root.save(selectedFile)
    }
}
