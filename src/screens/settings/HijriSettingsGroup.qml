pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// "التاريخ الهجري": today's Hijri date and its offset.
Column {
    id: group

    required property SettingsPageState pageState

    width: parent ? parent.width : 0

    SettingsGroupTitle {
        text: "التاريخ الهجري"
    }
    SettingsCard {
        HijriOffsetTile {
            objectName: "hijriOffsetTile"
            pageState: group.pageState
        }
    }
}
