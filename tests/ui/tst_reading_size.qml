import QtQuick
import QtTest
import Tazora
import "tree.js" as Tree

// The reader at the largest reading size (2.5 times the default) at each
// width class, in the pages and in the list: the zikr text is laid out
// whole (never cut short, never wider than its box, all of it reachable
// where it scrolls), and nothing overlaps it or each other: the card's
// tags and buttons, the counter and its neighbours, the next card.
TestCase {
    id: testCase
    name: "ReadingSize"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    readonly property string morning: "أذكار الصباح"
    property real _storedSize: 0

    Component {
        id: frameComponent
        // Stands for the window: the shell takes its width from here.
        Item {
            property alias navigator: navigator
            NavigatorStack {
                id: navigator
                objectName: "navigator"
                anchors.fill: parent
                initialItem: HomeShell {}
            }
        }
    }

    function initTestCase() {
        _storedSize = AppScope.settings.fontSize;
    }
    function init() {
        AppScope.settings.fontSize = AppScope.settings.maxFontSize;
    }
    function cleanup() {
        AppScope.settings.fontSize = _storedSize;
        AppScope.settings.readingMode = ReadingMode.Horizontal;
        AppScope.progress.resetToday();
    }

    // Where an item lies in the frame.
    function box(item, frame) {
        return item.mapToItem(frame, 0, 0, item.width, item.height);
    }
    function describe(name, r) {
        return name + " (" + Math.round(r.x) + "," + Math.round(r.y) + " " + Math.round(r.width)
                + "x" + Math.round(r.height) + ")";
    }
    // Half a pixel either way for rounding.
    function overlaps(a, b) {
        const w = Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x);
        const h = Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y);
        return w > 0.5 && h > 0.5;
    }
    function within(inner, outer) {
        return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5
                && inner.x + inner.width <= outer.x + outer.width + 0.5
                && inner.y + inner.height <= outer.y + outer.height + 0.5;
    }
    function verifyApart(named, frame) {
        for (let i = 0; i < named.length; ++i) {
            for (let j = i + 1; j < named.length; ++j) {
                const a = box(named[i][1], frame);
                const b = box(named[j][1], frame);
                verify(!overlaps(a, b), describe(named[i][0], a) + " overlaps " + describe(named[j][0], b));
            }
        }
    }
    function verifyWithin(name, item, outerName, outer, frame) {
        const a = box(item, frame);
        const b = box(outer, frame);
        verify(within(a, b), describe(name, a) + " is not inside " + describe(outerName, b));
    }

    // The shown text of a card: at the card's size, every line inside its
    // box, nothing left out, as wide as the card leaves it (in the pages
    // it scrolls, so only its width is the card's).
    function verifyTextWhole(card, frame, position) {
        const at = "zikr " + (position + 1) + ": ";
        const text = Tree.find(card, it => it.objectName === "zikrText" && it.visible);
        verify(text, at + "zikr text");
        compare(text.text, card.zikrText);
        fuzzyCompare(text.font.pixelSize, card.textSize, 1);
        verify(!text.truncated, at + "the text is cut short");
        verify(text.height >= text.implicitHeight - 0.5,
               at + "the text takes " + text.implicitHeight + " but has " + text.height);
        // What is painted: the widest line, set from the aligned edge. A
        // glyph may hang a pixel or so past the text's box into the card's
        // padding; past the card it would be cut off.
        let paintedX = 0;
        if (text.effectiveHorizontalAlignment === Text.AlignRight)
            paintedX = text.width - text.contentWidth;
        else if (text.effectiveHorizontalAlignment === Text.AlignHCenter)
            paintedX = (text.width - text.contentWidth) / 2;
        const painted = text.mapToItem(frame, paintedX, 0, text.contentWidth, text.height);
        const outer = box(card, frame);
        verify(painted.x >= outer.x + 4 && painted.x + painted.width <= outer.x + outer.width - 4,
               at + describe("painted text", painted) + " reaches the edge of " + describe("card", outer));
        if (!card.fullPage)
            verifyWithin(at + "text", text, "card", card, frame);
        return text;
    }

    function test_largest_size_data() {
        const widths = [
            { name: "phone", width: 420, height: 860 },
            { name: "phone, short", width: 420, height: 560 },
            { name: "medium", width: 700, height: 900 },
            { name: "expanded", width: 1400, height: 900 }
        ];
        const modes = [
            { name: "pages", mode: ReadingMode.Horizontal },
            { name: "vertical pages", mode: ReadingMode.Vertical },
            { name: "list", mode: ReadingMode.List }
        ];
        const rows = [];
        for (const w of widths) {
            for (const m of modes)
                rows.push({ tag: w.name + ", " + m.name, width: w.width, height: w.height, mode: m.mode });
        }
        return rows;
    }
    function test_largest_size(data) {
        AppScope.settings.readingMode = data.mode;
        const frame = createTemporaryObject(frameComponent, testCase,
                                            { width: data.width, height: data.height });
        const shell = frame.navigator.currentItem;
        waitForRendering(shell);
        const section = AppScope.library.sectionByTypeVariant(morning);
        Tree.find(shell, "sectionsTab").pageState.openSection(morning);
        const pane = Tree.find(shell, "sectionsReaderPane");
        let reader = null;
        tryVerify(() => {
            if (pane.visible && pane.hasReader)
                reader = pane.reader;
            else if (frame.navigator.depth === 2 && !frame.navigator.busy)
                reader = frame.navigator.currentItem.view;
            return reader !== null;
        });
        compare(pane.visible, data.width >= 840);
        waitForRendering(reader);

        // The first zikr, the longest and the last.
        const azkar = section.azkar;
        let longest = 0;
        for (let i = 1; i < azkar.length; ++i) {
            if (azkar[i].text.length > azkar[longest].text.length)
                longest = i;
        }
        const positions = [0, longest, azkar.length - 1];
        if (data.mode === ReadingMode.List)
            checkList(frame, reader, positions);
        else
            checkPages(frame, reader, positions);
    }

    function checkPages(frame, reader, positions) {
        const pages = Tree.find(reader, "readerPages");
        const counter = Tree.find(reader, "counterButton");
        const previous = Tree.find(reader, "previousButton");
        const next = Tree.find(reader, "nextButton");
        const title = Tree.find(reader, "readerTitle");
        for (const position of positions) {
            reader.screenState.goTo(position);
            let card = null;
            tryVerify(() => {
                const page = pages.itemAtIndex(position);
                card = page ? Tree.find(page, "zikrCard") : null;
                return card !== null && !pages.parent.moving && pages.pageAtCentre() === position;
            }, 5000, "page " + (position + 1) + " never shown");
            waitForRendering(reader);
            const text = verifyTextWhole(card, frame, position);

            // The text scrolls in its area: all of it lies in what scrolls,
            // and scrolled to either end its first and last lines show.
            const area = Tree.find(card, "zikrTextArea");
            const inContent = text.mapToItem(area.contentItem, 0, 0, text.width, text.height);
            verify(inContent.y >= -0.5 && inContent.y + inContent.height <= area.contentHeight + 0.5,
                   describe("text", inContent) + " outside what scrolls, " + area.contentHeight);
            area.contentY = 0;
            verify(text.mapToItem(area, 0, 0).y >= -0.5, "the first line is above the area");
            area.contentY = Math.max(0, area.contentHeight - area.height);
            verify(text.mapToItem(area, 0, text.height).y <= area.height + 0.5,
                   "the last line is below the area");
            area.contentY = 0;

            const named = [["card", card], ["counter", counter], ["previous", previous], ["next", next]];
            verifyApart(named, frame);
            verifyApart([["text area", area], ["tags", Tree.find(card, "zikrHeader")],
                         ["note button", Tree.find(card, "infoButton")]].filter(n => n[1].visible), frame);
            verifyApart([["title", title], ["card", card]], frame);
            for (const n of named)
                verifyWithin(n[0], n[1], "reader", reader, frame);
            verifyWithin("text area", area, "card", card, frame);
        }
    }

    function checkList(frame, reader, positions) {
        const list = Tree.find(reader, "readerList");
        for (const position of positions) {
            list.positionViewAtIndex(position, ListView.Beginning);
            let card = null;
            tryVerify(() => (card = list.itemAtIndex(position)) !== null);
            waitForRendering(reader);
            const text = verifyTextWhole(card, frame, position);
            const header = Tree.find(card, "zikrHeader");
            const footer = Tree.find(card, "zikrFooter");
            verifyApart([["tags", header], ["text", text], ["footer", footer]], frame);
            verifyWithin("tags", header, "card", card, frame);
            verifyWithin("footer", footer, "card", card, frame);
            // The footer's own parts side by side.
            verifyApart([["count", Tree.find(footer, "countPill")],
                         ["heart", Tree.find(footer, "favoriteButton")]], frame);
            // The cards follow one another without touching.
            for (const other of [position - 1, position + 1]) {
                const neighbour = list.itemAtIndex(other);
                if (neighbour)
                    verifyApart([["card " + position, card], ["card " + other, neighbour]], frame);
            }
        }
    }
}
