pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// "النسخ الاحتياطي": two rows; the page's backup dialogs do the work.
Column {
    id: group

    signal exportRequested
    signal restoreRequested

    width: parent ? parent.width : 0

    SettingsGroupTitle {
        text: "النسخ الاحتياطي"
    }
    SettingsCard {
        SettingsTile {
            objectName: "exportBackupRow"
            iconName: "backup"
            title: "نسخ احتياطي"
            subtitle: "أقسامك ومفضلتك وإعداداتك وسجلّك في ملف واحد"
            onClicked: group.exportRequested()
        }
        SettingsTile {
            objectName: "importBackupRow"
            iconName: "settings_backup_restore"
            title: "استعادة"
            subtitle: "من ملف نسخة احتياطية"
            onClicked: group.restoreRequested()
        }
    }
}
