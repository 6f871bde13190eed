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
        // No country: the Muslim World League.
        expectStored("prayerMethod", "muslim-world-league");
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

    // The minute boxes write Western digits under the Arabic locale, and
    // read the Arabic-Indic ones an Arabic keyboard types.
    function test_minutes_in_western_digits() {
        Prayers.settings.setAdjustment(0, 0);
        const group = openGroup();
        // Found afresh each time: a stored change rebuilds the rows.
        const fajr = () => Tree.find(Tree.find(group, "adjustment0"), "minutesBox");
        verify(fajr());
        compare(fajr().contentItem.text, "0");
        fajr().forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Down);
        tryVerify(() => (stored().prayerAdjustments || [])[0] === "-1", 3000,
                  "Fajr's adjustment stored as -1");
        compare(fajr().contentItem.text, "-1");

        // Typed, as the field takes it: Arabic-Indic digits, then Enter.
        fajr().forceActiveFocus(Qt.TabFocusReason);
        fajr().contentItem.text = "-٥";
        keyClick(Qt.Key_Return);
        tryVerify(() => (stored().prayerAdjustments || [])[0] === "-5", 3000,
                  "Fajr's adjustment stored as -5");
        compare(fajr().value, -5);
        compare(fajr().contentItem.text, "-5");

        // Not a number: the box keeps the value it had.
        fajr().forceActiveFocus(Qt.TabFocusReason);
        fajr().contentItem.text = "-";
        keyClick(Qt.Key_Return);
        compare(fajr().value, -5);
        compare(Prayers.settings.adjustment(0), -5);
        Prayers.settings.setAdjustment(0, 0);
    }
}
