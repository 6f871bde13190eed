pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// "التقدّم": the reset of today's progress (the page asks first).
Column {
    id: group

    required property SettingsPageState pageState

    width: parent ? parent.width : 0

    SettingsGroupTitle {
        text: "التقدّم"
    }
    SettingsCard {
        SettingsTile {
            objectName: "resetProgressRow"
            iconName: "restart_alt_rounded"
            title: "تصفير تقدّم اليوم"
            subtitle: "يُحفظ تقدّمك تلقائيًا ويبدأ من جديد مع كل يوم."
            onClicked: group.pageState.confirmResetProgress()
        }
    }
}
