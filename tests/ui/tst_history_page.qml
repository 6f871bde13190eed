import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// The real "سجلّي" page on three kept days before 15 December 2026: the
// streak texts, the calendar's cells by their names for a screen reader,
// the keys that move the focused day and the month, the buttons, and the
// Hijri date of the focused day.
TestCase {
    id: testCase
    name: "HistoryPage"
    when: windowShown
    visible: true
    width: 420
    height: 820

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: pageComponent
        HistoryScreen {
            anchors.fill: parent
        }
    }

    function openPage() {
        const page = createTemporaryObject(pageComponent, testCase);
        page.screenState.today = new Date(2026, 11, 15);
        page.calendar.forceActiveFocus();
        waitForRendering(page);
        return page;
    }
    function cells(page) {
        return Tree.findAll(page, it => it.objectName === "dayCell");
    }

    function test_streaks() {
        const page = openPage();
        const current = Tree.findAll(page, it => it.objectName === "currentStreak").map(t => t.text);
        const longest = Tree.findAll(page, it => it.objectName === "longestStreak").map(t => t.text);
        // The morning: 13, 14, 15 December; the evening only on the 14th,
        // and the 15th is not over yet.
        compare(current, ["السلسلة الحالية: 3 أيام", "السلسلة الحالية: يوم واحد"]);
        compare(longest, ["أطول سلسلة: 3 أيام", "أطول سلسلة: يوم واحد"]);
    }

    function test_cellsSayWhatWasDone() {
        const page = openPage();
        const all = cells(page);
        compare(all.length, 42);
        const byName = name => all.filter(c => c.Accessible.name.startsWith(name));
        compare(byName("الاثنين 14 ديسمبر 2026 م").length, 1);
        compare(byName("الاثنين 14 ديسمبر 2026 م")[0].Accessible.name,
                "الاثنين 14 ديسمبر 2026 م: أتممت أذكار الصباح، أتممت أذكار المساء");
        compare(byName("الثلاثاء 15 ديسمبر 2026 م")[0].Accessible.name,
                "الثلاثاء 15 ديسمبر 2026 م: أتممت أذكار الصباح، أذكار المساء 12 من 39");
        compare(byName("السبت 12 ديسمبر 2026 م")[0].Accessible.name, "السبت 12 ديسمبر 2026 م: لا شيء");
        // Saturday first, at the right: the first cell is right of the second.
        verify(all[0].mapToItem(page, 0, 0).x > all[1].mapToItem(page, 0, 0).x);
        compare(all[0].modelData.date, "2026-11-28");
        // The focused day holds the focus, and shows its Hijri date.
        const focused = all.filter(c => c.activeFocus);
        compare(focused.length, 1);
        compare(focused[0].modelData.date, "2026-12-15");
        compare(Tree.find(page, "hijriLine").text, "6 رجب 1448 هـ");
    }

    function test_keysMoveTheDayAndTheMonth() {
        const page = openPage();
        const state = page.screenState;
        keyClick(Qt.Key_Right); // back one day: the days run right to left
        compare(cells(page).filter(c => c.activeFocus)[0].modelData.date, "2026-12-14");
        compare(Tree.find(page, "hijriLine").text, "5 رجب 1448 هـ");
        keyClick(Qt.Key_Up);
        compare(cells(page).filter(c => c.activeFocus)[0].modelData.date, "2026-12-07");
        keyClick(Qt.Key_Left);
        compare(cells(page).filter(c => c.activeFocus)[0].modelData.date, "2026-12-08");
        keyClick(Qt.Key_PageUp);
        compare(Tree.find(page, "monthTitle").text, "نوفمبر 2026 م");
        compare(cells(page).filter(c => c.activeFocus)[0].modelData.date, "2026-11-08");
        const nov30 = cells(page).filter(c => c.modelData.date === "2026-11-30")[0];
        compare(nov30.modelData.kind, "morning");
        keyClick(Qt.Key_PageDown);
        compare(state.month, 12);
        keyClick(Qt.Key_PageDown); // nothing after this month
        compare(state.month, 12);
        keyClick(Qt.Key_Down); // nor after today
        compare(cells(page).filter(c => c.activeFocus)[0].modelData.date, "2026-12-15");
    }

    function test_monthButtons() {
        const page = openPage();
        const next = Tree.find(page, "nextMonthButton");
        const previous = Tree.find(page, "previousMonthButton");
        verify(!next.enabled);
        compare(previous.Accessible.name, "الشهر السابق");
        mouseClick(previous);
        compare(Tree.find(page, "monthTitle").text, "نوفمبر 2026 م");
        verify(next.enabled);
        mouseClick(next);
        compare(Tree.find(page, "monthTitle").text, "ديسمبر 2026 م");
    }

    function test_chartOfThirtyDays() {
        const page = openPage();
        const chart = Tree.find(page, "chart");
        const bars = Tree.findAll(chart, it => it.modelData !== undefined && it.Accessible.name !== "");
        compare(bars.length, 30);
        compare(bars[29].modelData.date, "2026-12-15");
        compare(bars[28].modelData.value, 1);
    }
}
