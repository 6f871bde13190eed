import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The group "الموقع ومواقيت الصلاة" on its own, over the real city list:
// a city chosen by keyboard alone (typed in Arabic or Latin letters, the
// arrows, Enter) reaches preferences.json with its zone and its country's
// method; a place by hand says what is wrong with it and keeps the place
// before; the method and the reminder after Fajr reach the store.
TestCase {
    id: testCase
    name: "PrayerSettings"
    when: windowShown
    visible: true
    width: 420
    height: 820

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: groupComponent
        Flickable {
            anchors.fill: parent
            contentHeight: group.implicitHeight
            property alias group: group
            PrayerSettingsGroup {
                id: group
                width: parent.width
            }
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
        Prayers.settings.clearPlace();
        for (let i = 0; i < 6; ++i)
            Prayers.settings.setAdjustment(i, 0);
        Prayers.settings.setMorningAfterPrayer(false);
        Prayers.settings.setMorningMinutesAfter(20);
        Prayers.settings.setEveningAfterPrayer(false);
        Prayers.settings.setEveningMinutesAfter(20);
        Prayers.settings.setAfterPrayerReminder(false);
        Prayers.settings.setAfterPrayerMinutes(20);
        Prayers.settings.setMethod("muslim-world-league");
    }

    function expectAdjustments(values) {
        const want = JSON.stringify(values.map(String));
        tryVerify(() => JSON.stringify(stored().prayerAdjustments) === want, 3000,
                  "adjustments stored as " + want + ", file has "
                  + JSON.stringify(stored().prayerAdjustments));
    }

    function openGroup() {
        const view = createTemporaryObject(groupComponent, testCase);
        waitForRendering(view);
        return view.group;
    }

    // Letter by letter: key presses for Latin letters; Arabic ones, which
    // the test's key table lacks, go in as an input method puts them.
    function type(field, text) {
        for (const c of text) {
            if (c.charCodeAt(0) < 128)
                keyClick(c);
            else
                field.insert(field.cursorPosition, c);
        }
    }

    // Types `text` into the focused city field and waits for its results.
    function search(group, text) {
        const field = Tree.find(group, "citySearchField");
        field.forceActiveFocus(Qt.TabFocusReason);
        field.selectAll();
        keyClick(Qt.Key_Delete);
        type(field, text);
        tryVerify(() => !group.placeState.loading, 20000, "the city list was read");
        tryVerify(() => group.placeState.results.length > 0, 3000, "results for " + text);
        return field;
    }

    function test_makkah_typed_in_arabic_chosen_by_keyboard() {
        const group = openGroup();
        compare(Tree.find(group, "placeText").text, "المكان: لم يُحدَّد مكان");
        const field = search(group, "مكة");
        const first = group.placeState.results[0];
        compare(first.name, "مكة المكرمة");
        verify(first.detail.indexOf("المملكة العربية السعودية") >= 0, first.detail);
        const list = Tree.find(group, "cityResults");
        compare(list.currentIndex, -1);
        keyClick(Qt.Key_Down);
        compare(list.currentIndex, 0);
        keyClick(Qt.Key_Return);

        expectStored("prayerTimeZone", "Asia/Riyadh");
        expectStored("prayerMethod", "umm-al-qura");
        expectStored("prayerCountry", "SA");
        verify(stored().prayerPlaceName.startsWith("مكة المكرمة، "), stored().prayerPlaceName);
        verify(Math.abs(stored().prayerLatitude - 21.43) < 0.05, stored().prayerLatitude);
        // The search is cleared; the place shows above it.
        compare(field.text, "");
        compare(group.placeState.results.length, 0);
        verify(Tree.find(group, "placeText").text.indexOf("مكة المكرمة") > 0);
        compare(Tree.find(group, "methodChoice").current, 0);
    }

    function test_latin_letters_and_the_arrows() {
        const group = openGroup();
        search(group, "cairo");
        compare(group.placeState.results[0].name, "القاهرة");
        const list = Tree.find(group, "cityResults");
        // Down twice, up once: the first again.
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Up);
        compare(list.currentIndex, 0);
        keyClick(Qt.Key_Enter);
        expectStored("prayerTimeZone", "Africa/Cairo");
        expectStored("prayerMethod", "egyptian");
    }

    function test_escape_clears_without_choosing() {
        const group = openGroup();
        const field = search(group, "لندن");
        keyClick(Qt.Key_Escape);
        compare(field.text, "");
        compare(group.placeState.results.length, 0);
        verify(!group.placeState.hasPlace);
    }

    function test_nothing_found_says_so() {
        const group = openGroup();
        const field = Tree.find(group, "citySearchField");
        field.forceActiveFocus(Qt.TabFocusReason);
        type(field, "zzqx");
        tryVerify(() => !group.placeState.loading, 20000);
        tryCompare(Tree.find(group, "citySearchNote"), "text", "لا مدينة بهذا الاسم");
        keyClick(Qt.Key_Return); // nothing to take
        verify(!group.placeState.hasPlace);
    }

    function test_place_by_hand() {
        const group = openGroup();
        const lat = Tree.find(group, "latitudeField");
        const lon = Tree.find(group, "longitudeField");
        const zone = Tree.find(group, "timeZoneField");
        const button = Tree.find(group, "manualPlaceButton");
        const error = Tree.find(group, "manualError");
        // A method chosen before, which a place by hand (no country) keeps.
        Prayers.settings.setMethod("umm-al-qura");

        lat.text = "95";
        lon.text = "39.8";
        zone.text = "Asia/Riyadh";
        mouseClick(button);
        compare(error.text, "خط العرض رقم من -90 إلى 90");
        verify(!group.placeState.hasPlace);

        lat.text = "21.4225";
        zone.text = "Riyadh";
        mouseClick(button);
        compare(error.text, "منطقة زمنية غير معروفة (مثل Asia/Riyadh)");

        zone.text = "Asia/Riyadh";
        mouseClick(button);
        compare(error.text, "");
        expectStored("prayerLatitude", 21.4225);
        expectStored("prayerTimeZone", "Asia/Riyadh");
        expectStored("prayerMethod", "umm-al-qura");
    }

    // The fields of a place by hand start from the saved place (a chosen
    // city fills them); what is being typed stays until a place is taken.
    function test_manual_fields_show_the_place() {
        const group = openGroup();
        const lat = Tree.find(group, "latitudeField");
        const lon = Tree.find(group, "longitudeField");
        const zone = Tree.find(group, "timeZoneField");
        compare(lat.text, "");
        compare(lon.text, "");
        compare(zone.text, group.placeState.defaultTimeZone);
        // An empty field is named by its placeholder; a filled one keeps its
        // name in the caption above it.
        compare(Tree.find(group, "latitudeCaption").opacity, 0);
        compare(Tree.find(group, "timeZoneCaption").opacity, 1);
        compare(Tree.find(group, "timeZoneCaption").text, zone.placeholderText);

        search(group, "مكة");
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        expectStored("prayerTimeZone", "Asia/Riyadh");
        compare(zone.text, "Asia/Riyadh");
        fuzzyCompare(Number(lat.text), stored().prayerLatitude, 1e-6);
        fuzzyCompare(Number(lon.text), stored().prayerLongitude, 1e-6);
        verify(/^[-0-9.]+$/.test(lat.text + lon.text), lat.text + " " + lon.text);
        for (const name of ["latitudeCaption", "longitudeCaption", "timeZoneCaption"])
            compare(Tree.find(group, name).opacity, 1, name);

        // Opened again later: the saved place. (Put out of the pointer's
        // way, it goes on following the place.)
        const againView = createTemporaryObject(groupComponent, testCase);
        waitForRendering(againView);
        const again = againView.group;
        compare(Tree.find(again, "timeZoneField").text, "Asia/Riyadh");
        compare(Tree.find(again, "latitudeField").text, lat.text);
        againView.visible = false;

        // A wrong latitude typed is kept, with what is wrong with it.
        lat.forceActiveFocus(Qt.TabFocusReason);
        lat.selectAll();
        keyClick(Qt.Key_Delete);
        keyClick(Qt.Key_9);
        keyClick(Qt.Key_5);
        mouseClick(Tree.find(group, "manualPlaceButton"));
        compare(Tree.find(group, "manualError").text, "خط العرض رقم من -90 إلى 90");
        compare(lat.text, "95");
        compare(zone.text, "Asia/Riyadh");

        // A place by hand in Arabic-Indic digits shows as stored.
        lat.remove(0, lat.text.length);
        lat.insert(0, "٥١٫٥");
        lon.remove(0, lon.text.length);
        lon.insert(0, "-0.1278");
        zone.remove(0, zone.text.length);
        zone.insert(0, "Europe/London");
        mouseClick(Tree.find(group, "manualPlaceButton"));
        expectStored("prayerTimeZone", "Europe/London");
        compare(lat.text, "51.5");
        compare(Tree.find(again, "latitudeField").text, "51.5");
        compare(Tree.find(again, "longitudeField").text, "-0.1278");

        // Cleared: nothing, and the computer's zone.
        group.placeState.clearPlace();
        compare(lat.text, "");
        compare(lon.text, "");
        compare(zone.text, group.placeState.defaultTimeZone);
    }

    function test_method_and_reminder_after_fajr() {
        const group = openGroup();
        group.placeState.setManualPlace("21.4225", "39.8262", "Asia/Riyadh");
        const methods = Tree.find(group, "methodChoice");
        const box = Tree.findBelow(methods, it => it instanceof ComboBox);
        verify(box);
        compare(box.displayText, "رابطة العالم الإسلامي");
        box.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Up);
        expectStored("prayerMethod", "umm-al-qura");
        compare(box.displayText, "أم القرى");

        const morning = Tree.find(group, "morningAfterFajr");
        const toggle = Tree.find(morning, "afterSwitch");
        toggle.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        expectStored("morningReminderAfterPrayer", true);
        const minutes = Tree.find(morning, "minutesBox");
        tryVerify(() => minutes.visible);
        compare(minutes.value, 20);
        minutes.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Up);
        expectStored("morningReminderMinutesAfter", 21);
    }

    // Each reminder row's switch and minutes reach their own keys, and only
    // those: the row after each prayer is not one of the others.
    function test_reminder_rows_data() {
        return [
            { tag: "evening after Asr", row: "eveningAfterAsr",
              on: "eveningReminderAfterPrayer", minutes: "eveningReminderMinutesAfter",
              label: "تذكير أذكار المساء بعد العصر" },
            { tag: "after each of the five", row: "afterEachPrayer",
              on: "afterPrayerReminder", minutes: "afterPrayerReminderMinutes",
              label: "تذكير أذكار بعد الصلاة عقب الصلوات الخمس" },
        ];
    }

    function test_reminder_rows(data) {
        const group = openGroup();
        group.placeState.setManualPlace("21.4225", "39.8262", "Asia/Riyadh");
        const row = Tree.find(group, data.row);
        const toggle = Tree.find(row, "afterSwitch");
        compare(toggle.title, data.label);
        const minutes = Tree.find(row, "minutesBox");
        verify(!minutes.visible, "the minutes show only with the switch on");
        toggle.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        expectStored(data.on, true);
        tryVerify(() => minutes.visible);
        compare(minutes.value, 20);
        minutes.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Down);
        expectStored(data.minutes, 19);
        for (const other of ["morningReminderAfterPrayer", "eveningReminderAfterPrayer",
                             "afterPrayerReminder"]) {
            if (other !== data.on)
                verify(stored()[other] !== true, other + " stays off");
        }
        toggle.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        expectStored(data.on, false);
        tryVerify(() => !minutes.visible);
    }

    // Each step is stored at once, and the box stepped is still the one
    // with the focus, so the arrow keys go on working.
    function test_adjustment_keeps_focus_while_stepped() {
        const group = openGroup();
        const row = Tree.find(group, "adjustment3");
        const box = Tree.find(row, "minutesBox");
        box.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Up);
        expectAdjustments([0, 0, 0, 1, 0, 0]);
        compare(Tree.find(group, "adjustment3"), row);
        verify(box.activeFocus, "the box stepped keeps the focus");
        keyClick(Qt.Key_Up);
        expectAdjustments([0, 0, 0, 2, 0, 0]);
        compare(box.value, 2);
    }

    // The boxes write Western digits, as every number in the app does,
    // and read typed Arabic-Indic ones.
    function test_minutes_in_western_digits() {
        const group = openGroup();
        Prayers.settings.setMorningAfterPrayer(true);
        const minutes = Tree.find(Tree.find(group, "morningAfterFajr"), "minutesBox");
        tryVerify(() => minutes.visible);
        compare(minutes.displayText, "20");

        Prayers.settings.setAdjustment(3, -5);
        const asr = Tree.find(Tree.find(group, "adjustment3"), "minutesBox");
        compare(asr.displayText, "-5");

        asr.forceActiveFocus(Qt.TabFocusReason);
        asr.contentItem.selectAll();
        keyClick(Qt.Key_Backspace);
        asr.contentItem.insert(0, "−١٢");
        keyClick(Qt.Key_Return);
        expectAdjustments([0, 0, 0, -12, 0, 0]);
        compare(asr.displayText, "-12");
    }
}
