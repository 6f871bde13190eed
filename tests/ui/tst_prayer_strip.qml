import QtQuick
import QtTest
import Tazora
import "tree.js" as Tree

// Today's times under the date: with no place one quiet line offers to set
// it (the city search opens in place) and goes for good when dismissed;
// with a place, six times each named for a screen reader, the next marked
// with the time left, three to a row on a phone and six on a wide window.
TestCase {
    id: testCase
    name: "PrayerStrip"
    when: windowShown
    visible: true
    width: 420
    height: 820

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: stripComponent
        PrayerTimesStrip {}
    }

    function stored() {
        const request = new XMLHttpRequest();
        request.open("GET", "file://" + testDataDir + "/preferences.json", false);
        request.send(null);
        const text = request.status === 0 || request.status === 200 ? request.responseText : "";
        return text === "" ? ({}) : JSON.parse(text);
    }

    function open(width) {
        const strip = createTemporaryObject(stripComponent, testCase, { width: width });
        waitForRendering(strip);
        return strip;
    }

    PrayerPlaceState {
        id: place
    }

    // The search the offer opens goes with the offer: a place chosen
    // unloads it, and a place cleared later brings the offer back closed.
    // Opened and closed again before it could take the keyboard, nothing
    // throws.
    function test_0_search_goes_with_the_offer() {
        Prayers.settings.clearPlace();
        failOnWarning(/TypeError/);
        const strip = open(420);
        const button = Tree.find(strip, "setPlaceButton");
        const search = Tree.find(strip, "placeSearch");
        button.clicked();
        verify(search.item !== null);
        button.clicked();
        compare(search.item, null);
        waitForRendering(strip);

        button.clicked();
        tryVerify(() => search.item !== null && search.item.field.activeFocus);
        verify(place.setManualPlace("21.4225", "39.8262", "Asia/Riyadh"));
        tryVerify(() => strip.showsTimes);
        compare(search.item, null);

        Prayers.settings.clearPlace();
        tryVerify(() => strip.showsHint);
        compare(search.item, null);
        verify(!search.visible);
    }

    function test_1_no_place_offers_it_then_goes_for_good() {
        Prayers.settings.clearPlace();
        const strip = open(420);
        const hint = Tree.find(strip, "placeHint");
        verify(hint.visible);
        verify(!Tree.find(strip, "prayerTimes").visible);

        // "تحديد" opens the city search, with the keyboard in its field.
        mouseClick(Tree.find(strip, "setPlaceButton"));
        const search = Tree.find(strip, "placeSearch");
        tryVerify(() => search.item !== null && search.visible);
        tryVerify(() => search.item.field.activeFocus);
        // The column lays the search out below the offer at its next polish;
        // a click before it would land on the search.
        waitForItemPolished(strip);

        mouseClick(Tree.find(strip, "dismissPlaceHint"));
        tryVerify(() => !strip.visible);
        tryVerify(() => stored().prayerPlaceHintDismissed === true, 3000);
    }

    function test_2_six_times_and_the_next() {
        verify(place.setManualPlace("21.4225", "39.8262", "Asia/Riyadh"));
        const strip = open(420);
        tryVerify(() => strip.showsTimes);
        verify(!Tree.find(strip, "placeHint").visible);
        const rows = Prayers.day.rows;
        compare(rows.length, 6);
        const names = ["الفجر", "الشروق", "الظهر", "العصر", "المغرب", "العشاء"];
        let marked = 0;
        for (let i = 0; i < 6; ++i) {
            compare(rows[i].name, names[i]);
            verify(/^\d\d:\d\d$/.test(rows[i].time), rows[i].time);
            verify(rows[i].accessibleName.startsWith(names[i] + " " + rows[i].time),
                   rows[i].accessibleName);
            if (rows[i].next) {
                ++marked;
                verify(rows[i].accessibleName.indexOf("التالية") > 0);
            }
        }
        compare(marked, 1);
        const next = Tree.find(strip, "nextPrayer");
        verify(/^(الفجر|الشروق|الظهر|العصر|المغرب|العشاء) بعد \d+:\d\d$/.test(next.text), next.text);

        // A chip for each time, named as its row; three to a row on a phone.
        const chips = [];
        const flow = Tree.find(strip, "prayerTimes");
        for (let i = 0; i < flow.children.length; ++i)
            if (flow.children[i].Accessible.name !== "")
                chips.push(flow.children[i]);
        compare(chips.length, 6);
        // The next one's chip also says the time left.
        for (let i = 0; i < 6; ++i) {
            if (rows[i].next) {
                compare(chips[i].Accessible.name, Prayers.day.nextSpoken);
                verify(/، التالية، بعد \d+:\d\d$/.test(chips[i].Accessible.name),
                       chips[i].Accessible.name);
                verify(chips[i].Accessible.name.startsWith(rows[i].accessibleName));
            } else {
                compare(chips[i].Accessible.name, rows[i].accessibleName);
            }
        }
        compare(chips[3].y > chips[2].y, true);
        strip.width = 900;
        waitForRendering(strip);
        compare(chips[5].y, chips[0].y);
    }
}
