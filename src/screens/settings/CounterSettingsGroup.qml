pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// "العدّاد": how a count is made and what follows it.
Column {
    id: group

    required property SettingsPageState pageState

    width: parent ? parent.width : 0

    SettingsGroupTitle {
        text: "العدّاد"
    }
    SettingsCard {
        SettingsSwitchTile {
            objectName: "tapToCountRow"
            iconName: "touch_app_outlined"
            title: "العدّ بالنقر على نص الذكر"
            subtitle: "وليس بزر العدّاد فقط"
            on: group.pageState.tapToCount
            onToggledTo: on => group.pageState.tapToCount = on
        }
        // For counting with a screen reader: after each count only the
        // number left is said, short enough to keep up with fast counting.
        SettingsSwitchTile {
            objectName: "shortSpokenCountsRow"
            iconName: "record_voice_over"
            title: "نطق مختصر للعدّ"
            subtitle: "يقول قارئ الشاشة بعد كل عدّة العدد المتبقي فقط"
            on: group.pageState.shortSpokenCounts
            onToggledTo: on => group.pageState.shortSpokenCounts = on
        }
        SettingsSwitchTile {
            objectName: "autoAdvanceRow"
            iconName: "skip_next_rounded"
            title: "الانتقال التلقائي"
            subtitle: "إلى الذكر التالي عند إتمام العدد"
            on: group.pageState.autoAdvance
            onToggledTo: on => group.pageState.autoAdvance = on
        }
        SettingsSwitchTile {
            objectName: "hapticsRow"
            visible: group.pageState.hapticsAvailable
            iconName: "vibration_rounded"
            title: "الاهتزاز عند العدّ"
            on: group.pageState.haptics
            onToggledTo: on => group.pageState.haptics = on
        }
    }
}
