pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Tazora

// The settings group "المزامنة بين أجهزتك": the folder a file-sync service
// keeps in step, this device's name, the devices seen there, files that were
// not read, and "إيقاف المزامنة". What each row says and does is
// SyncSettingsState's.
Column {
    id: group

    readonly property alias syncState: syncState
    readonly property alias folderDialog: folderDialog
    readonly property alias mergeDialog: mergeDialog

    visible: syncState.available

    SyncSettingsState {
        id: syncState
        onMergeConfirmationRequested: mergeDialog.open()
    }

    SettingsGroupTitle {
        text: "المزامنة بين أجهزتك"
    }

    SettingsCard {
        Column {
            id: rows
            width: parent.width
            padding: 16
            spacing: 12

            ItemDelegate {
                id: folderRow
                objectName: "syncFolderRow"
                width: rows.width - 32
                // Its texts line up with the rows under it, not inset by the
                // style's own padding.
                horizontalPadding: 0
                text: "مجلد المزامنة"
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.description: syncState.folderText
                Accessible.onPressAction: folderRow.clicked()
                onClicked: folderDialog.open()
                contentItem: Column {
                    spacing: 2
                    Text {
                        width: parent.width
                        text: folderRow.text
                        font: Theme.listTile.titleFont
                        color: Theme.listTile.titleColor
                        horizontalAlignment: Text.AlignLeft
                    }
                    Text {
                        width: parent.width
                        text: syncState.folderText
                        font: Theme.listTile.subtitleFont
                        color: Theme.listTile.subtitleColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }

            Text {
                objectName: "syncStatus"
                width: rows.width - 32
                text: syncState.statusText
                font: Theme.listTile.subtitleFont
                color: Theme.listTile.subtitleColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            // The field's own label: its placeholder is gone once it holds
            // a name, which it always does. The field carries the name for
            // a screen reader, so the caption is not read twice.
            SettingsCaption {
                objectName: "syncDeviceNameLabel"
                width: rows.width - 32
                text: "اسم هذا الجهاز"
                horizontalAlignment: Text.AlignLeft
                Accessible.ignored: true
            }

            TextField {
                id: nameField
                objectName: "syncDeviceName"
                width: rows.width - 32
                placeholderText: "اسم هذا الجهاز"
                horizontalAlignment: TextInput.AlignLeft
                Accessible.name: "اسم هذا الجهاز"
                onEditingFinished: syncState.renameDevice(nameField.text)
                // Set, not bound: what is being typed is not put back to the
                // stored name when it changes meanwhile.
                Component.onCompleted: nameField.text = syncState.deviceName

                Connections {
                    target: syncState
                    function onDeviceNameChanged() {
                        if (!nameField.activeFocus)
                            nameField.text = syncState.deviceName;
                    }
                }
            }

            Repeater {
                model: syncState.deviceRows
                delegate: Column {
                    id: deviceRow
                    required property var modelData
                    width: rows.width - 32
                    Accessible.role: Accessible.StaticText
                    Accessible.name: deviceRow.modelData.name + "، " + deviceRow.modelData.detail
                    Text {
                        width: parent.width
                        text: deviceRow.modelData.name
                        font: Theme.listTile.titleFont
                        color: Theme.listTile.titleColor
                        horizontalAlignment: Text.AlignLeft
                    }
                    Text {
                        width: parent.width
                        text: deviceRow.modelData.detail
                        font: Theme.listTile.subtitleFont
                        color: Theme.listTile.subtitleColor
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }

            Text {
                objectName: "syncSkipped"
                width: rows.width - 32
                visible: text !== ""
                text: syncState.skippedText
                font: Theme.listTile.subtitleFont
                color: Theme.error
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            M3Button {
                objectName: "syncStopButton"
                visible: syncState.enabled
                kind: "outlined"
                text: "إيقاف المزامنة"
                onClicked: syncState.stop()
            }
        }
    }

    FolderDialog {
        id: folderDialog
        objectName: "syncFolderDialog"
        title: "مجلد المزامنة"
        onAccepted: syncState.chooseFolder(folderDialog.selectedFolder)
    }

    M3Dialog {
        id: mergeDialog
        objectName: "syncMergeDialog"
        title: "دمج بيانات الأجهزة الأخرى؟"
        text: syncState.mergeQuestion
        rejectText: "إلغاء"
        acceptText: "دمج"
        onAccepted: syncState.confirmMerge()
        onRejected: syncState.cancelMerge()
    }
}
