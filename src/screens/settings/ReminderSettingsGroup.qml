pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// "التذكير": the morning and evening reminders, each on or off with its
// time inside its time of day (or, while it follows its prayer, what that
// rule gives), and whether a finished section still gets
// one; under them, how the desktop delivers them.
Column {
    id: group

    required property SettingsPageState pageState

    width: parent ? parent.width : 0

    SettingsGroupTitle {
        text: "التذكير"
    }
    SettingsCard {
        objectName: "reminderGroup"
        SettingsSwitchTile {
            objectName: "morningReminderRow"
            iconName: "wb_sunny_outlined"
            title: "تذكير أذكار الصباح"
            on: group.pageState.morningReminder
            onToggledTo: on => group.pageState.morningReminder = on
        }
        ReminderTimeRow {
            objectName: "morningTimeRow"
            label: "أذكار الصباح"
            minutes: group.pageState.morningReminderTime
            firstHour: group.pageState.dayPeriod.morningFirstHour
            hourCount: group.pageState.dayPeriod.morningHourCount
            ruleText: group.pageState.morningRuleText
            onPicked: m => group.pageState.morningReminderTime = m
        }
        SettingsSwitchTile {
            objectName: "eveningReminderRow"
            iconName: "nights_stay_outlined"
            title: "تذكير أذكار المساء"
            on: group.pageState.eveningReminder
            onToggledTo: on => group.pageState.eveningReminder = on
        }
        ReminderTimeRow {
            objectName: "eveningTimeRow"
            label: "أذكار المساء"
            minutes: group.pageState.eveningReminderTime
            firstHour: group.pageState.dayPeriod.eveningFirstHour
            hourCount: group.pageState.dayPeriod.eveningHourCount
            ruleText: group.pageState.eveningRuleText
            onPicked: m => group.pageState.eveningReminderTime = m
        }
        SettingsSwitchTile {
            objectName: "onlyIfIncompleteRow"
            iconName: "task_alt_rounded"
            title: "فقط إن لم أُتمّها"
            subtitle: "لا تذكير بقسم أتممته اليوم"
            on: group.pageState.reminderOnlyIfIncomplete
            onToggledTo: on => group.pageState.reminderOnlyIfIncomplete = on
        }
        Text {
            objectName: "reminderStatus"
            visible: Reminders.controller !== null
            x: Theme.listTile.paddingHorizontal
            width: parent.width - 2 * Theme.listTile.paddingHorizontal
            topPadding: 4
            bottomPadding: 8
            text: Reminders.controller ? Reminders.controller.status : ""
            font: Theme.listTile.subtitleFont
            color: Theme.listTile.subtitleColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
