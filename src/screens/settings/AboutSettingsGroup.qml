pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// "عن التطبيق": rating (where the build has a store page), sharing, and
// the version.
Column {
    id: group

    required property SettingsPageState pageState

    width: parent ? parent.width : 0

    SettingsGroupTitle {
        text: "عن التطبيق"
    }
    SettingsCard {
        SettingsTile {
            objectName: "rateRow"
            visible: group.pageState.hasStorePage
            iconName: "star_outline_rounded"
            title: "قيّم التطبيق"
            subtitle: "رأيك يساعدنا كثيرًا"
            onClicked: group.pageState.rate()
        }
        SettingsTile {
            objectName: "shareRow"
            iconName: "share_rounded"
            title: "شارك التطبيق"
            subtitle: "الدالّ على الخير كفاعله"
            onClicked: group.pageState.share()
        }
        SettingsTile {
            objectName: "versionRow"
            iconName: "info_outlined"
            title: "تازورا"
            subtitle: group.pageState.versionText
            // Says what it is; there is nothing to do with it.
            inert: true
        }
    }
}
