import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The settings tab's "التذكير" group on the real page: the switches and the
// two times reach preferences.json; each time field works by keyboard
// (arrows, typing) and by pointer (its − and + buttons), offers only the
// hours of its section's time of day, and writes its digits in Western
// form, hours first.
TestCase {
    id: testCase
    name: "ReminderSettings"
    when: windowShown
    visible: true
    width: 420
    height: 820

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // Sets the place as the prayer group does.
    PrayerPlaceState {
        id: placeState
    }

    Component {
        id: pageComponent
        SettingsPage {
            anchors.fill: parent
        }
    }

    function stored() {
        const request = new XMLHttpRequest();
        request.open("GET", "file://" + testDataDir + "/preferences.json", false);
        request.send(null);
        const text = request.status === 0 || request.status === 200 ? request.responseText : "";
        return text === "" ? ({}) : JSON.parse(text);
    }

    function expectStored(key, value) {
        tryVerify(() => stored()[key] === value, 3000,
                  key + " stored as " + JSON.stringify(value) + ", file has "
                  + JSON.stringify(stored()[key]));
    }

    function init() {
        const s = AppScope.settings;
        s.morningReminder = false;
        s.eveningReminder = false;
        s.reminderOnlyIfIncomplete = true;
        s.morningReminderTime = 6 * 60;
        s.eveningReminderTime = 17 * 60;
        Prayers.settings.setMorningAfterPrayer(false);
        Prayers.settings.setEveningAfterPrayer(false);
        Prayers.settings.clearPlace();
    }

    function openPage(rowName) {
        const page = createTemporaryObject(pageComponent, testCase);
        waitForRendering(page);
        const row = Tree.find(page, rowName);
        verify(row, rowName);
        page.reveal(row);
        waitForRendering(page);
        return [page, row];
    }

    function test_switches_reach_the_store() {
        const [page, morning] = openPage("morningReminderRow");
        compare(morning.on, false);
        mouseClick(morning);
        expectStored("morningReminder", true);

        const evening = Tree.find(page, "eveningReminderRow");
        page.reveal(evening);
        waitForRendering(page);
        mouseClick(Tree.find(evening, "rowSwitch"));
        expectStored("eveningReminder", true);

        const only = Tree.find(page, "onlyIfIncompleteRow");
        compare(only.on, true); // on unless the user says otherwise
        only.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        expectStored("reminderOnlyIfIncomplete", false);
    }

    function test_time_by_keyboard() {
        const [page, row] = openPage("morningTimeRow");
        const hour = Tree.find(row, "hourField");
        const minute = Tree.find(row, "minuteField");
        compare(hour.displayText, "06");
        compare(minute.displayText, "00");

        hour.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Up);
        expectStored("morningReminderTime", 7 * 60);
        compare(hour.displayText, "07");

        // The minutes wrap around: one below 00 is 59 of the same hour.
        minute.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Down);
        expectStored("morningReminderTime", 7 * 60 + 59);
        compare(minute.displayText, "59");

        // Typed: the hour field takes the digits and Enter.
        hour.forceActiveFocus(Qt.TabFocusReason);
        hour.contentItem.selectAll();
        keyClick(Qt.Key_9);
        keyClick(Qt.Key_Return);
        expectStored("morningReminderTime", 9 * 60 + 59);
        // A field emptied and left keeps its hour.
        hour.contentItem.selectAll();
        keyClick(Qt.Key_Backspace);
        keyClick(Qt.Key_Return);
        compare(hour.displayText, "09");
        compare(AppScope.settings.morningReminderTime, 9 * 60 + 59);

        // The morning ends at 11: no later hour is offered.
        keyClick(Qt.Key_PageUp);
        keyClick(Qt.Key_Up);
        keyClick(Qt.Key_Up);
        keyClick(Qt.Key_Up);
        compare(hour.displayText, "11");
        expectStored("morningReminderTime", 11 * 60 + 59);
    }

    // An Arabic keyboard types Arabic-Indic (or Persian) digits; the fields
    // take them as the count field does, and show the time in Western ones.
    function test_time_typed_in_arabic_indic_digits() {
        const [page, row] = openPage("morningTimeRow");
        const hour = Tree.find(row, "hourField");
        const minute = Tree.find(row, "minuteField");

        hour.forceActiveFocus(Qt.TabFocusReason);
        hour.contentItem.remove(0, hour.contentItem.text.length);
        hour.contentItem.insert(0, "\u0660\u0669");
        compare(hour.contentItem.text, "\u0660\u0669");
        keyClick(Qt.Key_Return);
        expectStored("morningReminderTime", 9 * 60);
        compare(hour.displayText, "09");

        minute.forceActiveFocus(Qt.TabFocusReason);
        minute.contentItem.remove(0, minute.contentItem.text.length);
        minute.contentItem.insert(0, "\u06F4\u06F5");
        keyClick(Qt.Key_Return);
        expectStored("morningReminderTime", 9 * 60 + 45);
        compare(minute.displayText, "45");

        // Past the hour's or the minute's end, the field keeps its value.
        minute.contentItem.remove(0, minute.contentItem.text.length);
        minute.contentItem.insert(0, "\u0667\u0660");
        keyClick(Qt.Key_Return);
        compare(minute.displayText, "45");
        compare(AppScope.settings.morningReminderTime, 9 * 60 + 45);
    }

    function test_evening_time_by_pointer_runs_past_midnight() {
        AppScope.settings.eveningReminderTime = 23 * 60 + 30;
        const [page, row] = openPage("eveningTimeRow");
        const hour = Tree.find(row, "hourField");
        compare(hour.displayText, "23");
        mouseClick(hour.up.indicator);
        expectStored("eveningReminderTime", 30); // 00:30, still the evening
        compare(hour.displayText, "00");
        mouseClick(hour.up.indicator);
        mouseClick(hour.up.indicator);
        mouseClick(hour.up.indicator); // 02 is the last evening hour
        compare(hour.displayText, "02");
        expectStored("eveningReminderTime", 2 * 60 + 30);
        verify(!hour.up.indicator.enabled);
        mouseClick(hour.down.indicator);
        expectStored("eveningReminderTime", 60 + 30);
    }

    function test_hours_then_minutes_left_to_right() {
        const [page, row] = openPage("morningTimeRow");
        const hour = Tree.find(row, "hourField");
        const minute = Tree.find(row, "minuteField");
        // The page is mirrored; the time itself is not.
        verify(hour.mapToItem(row, 0, 0).x < minute.mapToItem(row, 0, 0).x);
        // At the row's end, which right to left is its left side, and
        // inside the row on a phone-sized page.
        const left = hour.mapToItem(row, 0, 0).x;
        verify(left < row.width / 2);
        verify(left >= 0, "starts at " + left);
        verify(minute.mapToItem(row, minute.width, 0).x <= row.width);
    }

    // While the morning reminder follows Fajr the row says so, with today's
    // time, in place of the hours it would not use; the evening keeps its
    // fixed time; the rule turned off, the fixed time is back.
    function test_time_rows_follow_the_prayer_rule() {
        verify(placeState.setManualPlace("21.4225", "39.8262", "Asia/Riyadh"));
        Prayers.settings.setMorningAfterPrayer(true);
        Prayers.settings.setMorningMinutesAfter(20);
        const [page, row] = openPage("morningTimeRow");
        const rule = Tree.find(row, "ruleText");
        const hour = Tree.find(row, "hourField");
        verify(rule.visible);
        verify(/^بعد الفجر بـ 20 دقيقة \(اليوم \d\d:\d\d\)$/.test(rule.text), rule.text);
        verify(!hour.visible, "no fixed hour while the rule holds");

        const evening = Tree.find(page, "eveningTimeRow");
        verify(!Tree.find(evening, "ruleText").visible);
        verify(Tree.find(evening, "hourField").visible);

        Prayers.settings.setMorningMinutesAfter(0);
        verify(/^مع الفجر \(اليوم \d\d:\d\d\)$/.test(rule.text), rule.text);

        Prayers.settings.setMorningAfterPrayer(false);
        verify(!rule.visible);
        verify(hour.visible);
        compare(hour.displayText, "06");
        hour.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Up);
        expectStored("morningReminderTime", 7 * 60);
    }
}
