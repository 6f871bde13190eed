import QtQuick
import QtTest
import Tazora
import "tree.js" as Tree

// The section card's status line, done rule and bar, its tap, long press,
// keys and options; the avatar's picture and its glyph fallback; the empty
// state's optional button.
TestCase {
    id: testCase
    name: "SectionCard"
    when: windowShown
    visible: true
    width: 420
    height: 1300

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // A draft section as the editor holds it: a plain object, not in the
    // library.
    function draft(props) {
        const base = {
            title: "أذكار السفر",
            iconType: SectionIconType.Icon,
            iconCodePoint: 0xF773,
            imagePath: "",
            iconColor: "#FFFFFFFF",
            color: "#FF3F4A9E",
            textColor: "#FF000000",
            azkar: []
        };
        return Object.assign(base, props || {});
    }
    function azkarOf(n) {
        const list = [];
        for (let i = 0; i < n; ++i)
            list.push({ id: "custom_1#" + i, text: "ذكر " + i, count: 1, info: "" });
        return list;
    }

    Component {
        id: cardComponent
        SectionCard {
            width: 380
        }
    }
    Component {
        id: avatarComponent
        SectionAvatar {}
    }
    Component {
        id: emptyComponent
        EmptyState {
            width: 380
            height: 500
        }
    }
    SignalSpy {
        id: tapSpy
        signalName: "tapped"
    }
    SignalSpy {
        id: optionsSpy
        signalName: "optionsRequested"
    }

    function makeCard(props) {
        const card = createTemporaryObject(cardComponent, testCase, props);
        verify(card);
        tapSpy.clear();
        optionsSpy.clear();
        tapSpy.target = card;
        optionsSpy.target = card;
        waitForRendering(card);
        return card;
    }

    function init() {
        AppScope.settings.themeMode = AppSettings.Light;
        Theme.finishAnimation();
    }

    function test_status_data() {
        const rows = [];
        for (const grid of [false, true]) {
            const form = grid ? "grid " : "list ";
            rows.push({ tag: form + "no azkar", grid: grid, total: 0, completed: 0,
                        status: "لا توجد أذكار", done: false, fill: 0 });
            rows.push({ tag: form + "no azkar, a stale count", grid: grid, total: 0, completed: 2,
                        status: "أتممت 2 من 0", done: false, fill: 0 });
            rows.push({ tag: form + "none yet", grid: grid, total: 7, completed: 0,
                        status: "7 أذكار", done: false, fill: 0 });
            rows.push({ tag: form + "two of five", grid: grid, total: 5, completed: 2,
                        status: "أتممت 2 من 5", done: false, fill: 0.4 });
            rows.push({ tag: form + "all", grid: grid, total: 5, completed: 5,
                        status: "اكتمل اليوم", done: true, fill: 1 });
            rows.push({ tag: form + "one zikr", grid: grid, total: 1, completed: 1,
                        status: "اكتمل اليوم", done: true, fill: 1 });
        }
        return rows;
    }

    function test_status(data) {
        const card = makeCard({ section: draft({ azkar: azkarOf(data.total) }),
                                completed: data.completed, grid: data.grid });
        compare(card.total, data.total);
        compare(card.isDone, data.done);
        compare(card.status, data.status);

        const status = Tree.find(card, "statusText");
        verify(status);
        compare(status.text, data.status);
        compare(Tree.find(card, "doneCheck").visible, data.done);
        verify(Qt.colorEqual(status.color, data.done ? Theme.primary : Theme.onSurfaceVariant));
        compare(status.font.weight, data.done ? Font.Medium : Theme.bodySmall.weight);

        const track = Tree.find(card, "progressTrack");
        const fill = Tree.find(card, "progressFill");
        fuzzyCompare(fill.width, track.width * data.fill, 0.5);
        compare(card.Accessible.name, "أذكار السفر، " + data.status);
    }

    // The library's own value type: its azkarCount is the total.
    function test_library_section() {
        const morning = AppScope.library.sections[0];
        const card = makeCard({ section: morning, completed: 0 });
        verify(morning.azkarCount > 2);
        compare(card.total, morning.azkarCount);
        compare(card.status, Labels.azkarCount(morning.azkarCount));
        compare(Tree.find(card, "sectionTitle").text, morning.title.trim());
        card.completed = morning.azkarCount;
        compare(Tree.find(card, "statusText").text, "اكتمل اليوم");
    }

    function test_titles_cut_data() {
        return [
            { tag: "list: one line", grid: false, lines: 1 },
            { tag: "grid: two lines", grid: true, lines: 2 }
        ];
    }

    function test_titles_cut(data) {
        const longTitle = "أذكار " + "طويلة جدًا ".repeat(30);
        const props = { section: draft({ title: longTitle }), grid: data.grid };
        if (data.grid) {
            props.width = 180;
            props.height = 190;
        }
        const card = makeCard(props);
        const title = Tree.find(card, "sectionTitle");
        compare(title.lineCount, data.lines);
        verify(title.truncated);
    }

    function test_options_data() {
        return [
            { tag: "list without options", grid: false, options: false },
            { tag: "list with options", grid: false, options: true },
            { tag: "grid without options", grid: true, options: false },
            { tag: "grid with options", grid: true, options: true }
        ];
    }

    function test_options(data) {
        const props = { section: draft({ azkar: azkarOf(3) }), grid: data.grid,
                        hasOptions: data.options };
        if (data.grid) {
            props.width = 180;
            props.height = 180;
        }
        const card = makeCard(props);
        const button = Tree.find(card, "optionsButton");
        verify(button);
        compare(button.visible, data.options);
        if (data.options) {
            compare(button.tooltip, "خيارات القسم");
            mouseClick(button);
            compare(optionsSpy.count, 1);
            compare(tapSpy.count, 0);
        }

        // A tap on the card itself (away from the button).
        const area = Tree.find(card, "cardTapArea");
        mouseClick(area, area.width / 2, area.height - 6);
        compare(tapSpy.count, 1);
        const optionsBefore = optionsSpy.count;

        // A long press opens the options; without them it is only a slow tap.
        mousePress(area, area.width / 2, area.height - 6);
        wait(area.pressAndHoldInterval + 200);
        mouseRelease(area, area.width / 2, area.height - 6);
        compare(optionsSpy.count, optionsBefore + (data.options ? 1 : 0));
        compare(tapSpy.count, data.options ? 1 : 2);
    }

    function test_keys_data() {
        return [
            { tag: "enter", key: Qt.Key_Return, modifiers: Qt.NoModifier, options: true, taps: 1, opens: 0 },
            { tag: "space", key: Qt.Key_Space, modifiers: Qt.NoModifier, options: false, taps: 1, opens: 0 },
            { tag: "menu key", key: Qt.Key_Menu, modifiers: Qt.NoModifier, options: true, taps: 0, opens: 1 },
            { tag: "shift+f10", key: Qt.Key_F10, modifiers: Qt.ShiftModifier, options: true, taps: 0, opens: 1 },
            { tag: "menu key without options", key: Qt.Key_Menu, modifiers: Qt.NoModifier, options: false, taps: 0, opens: 0 },
            { tag: "f10 alone", key: Qt.Key_F10, modifiers: Qt.NoModifier, options: true, taps: 0, opens: 0 }
        ];
    }

    function test_keys(data) {
        const card = makeCard({ section: draft(), hasOptions: data.options });
        card.forceActiveFocus(Qt.TabFocusReason);
        verify(card.activeFocus);
        verify(card.visualFocus);
        keyClick(data.key, data.modifiers);
        compare(tapSpy.count, data.taps);
        compare(optionsSpy.count, data.opens);
    }

    function test_screen_reader_press() {
        const card = makeCard({ section: draft() });
        card.Accessible.pressAction();
        compare(tapSpy.count, 1);
    }

    // The editor's live preview: same look, no input.
    function test_preview_takes_no_input() {
        const card = makeCard({ section: draft({ title: "قسم جديد" }), enabled: false });
        mouseClick(card);
        keyClick(Qt.Key_Return);
        compare(tapSpy.count, 0);
        compare(card.activeFocus, false);
        compare(Tree.find(card, "sectionTitle").text, "قسم جديد");
    }

    // A picture file on disk: a flat colour with a white disc in the middle
    // of its left half (off the centre, so a crop shows).
    function writePicture(name, color) {
        const swatch = createTemporaryQmlObject(
            "import QtQuick; Rectangle { width: 80; height: 60; color: '" + color + "';"
            + " Rectangle { x: 6; y: 16; width: 28; height: 28; radius: 14; color: 'white' } }",
            testCase);
        const path = testDataDir + "/" + name;
        waitForRendering(swatch);
        grabImage(swatch).save(path);
        swatch.destroy();
        return path;
    }

    function test_avatar_picture_or_glyph_data() {
        return [
            { tag: "image file", file: "present.png", iconType: SectionIconType.Image, picture: true },
            { tag: "image type as stored text", file: "present.png", iconType: "image", picture: true },
            { tag: "image file deleted", file: "", iconType: SectionIconType.Image, picture: false },
            { tag: "icon type with a file", file: "present.png", iconType: SectionIconType.Icon, picture: false }
        ];
    }

    function test_avatar_picture_or_glyph(data) {
        let path = testDataDir + "/missing.png";
        if (data.file === "present.png")
            path = writePicture(data.file, "#FFD32F2F");

        const avatar = createTemporaryObject(avatarComponent, testCase, {
            section: draft({ iconType: data.iconType, imagePath: path }), size: 50
        });
        compare(avatar.showsImage, data.picture);
        const picture = Tree.find(avatar, "avatarPicture");
        const glyph = Tree.find(avatar, "avatarGlyph");
        if (data.picture) {
            tryCompare(picture, "status", Image.Ready);
            verify(picture.visible);
            verify(!glyph.visible);
            // The picture covers the square, centred: 80x60 is scaled to
            // 67x50 and 8 pixels cut off each side, which brings the disc
            // to the left edge and leaves the middle in the flat colour.
            waitForRendering(avatar);
            const grab = grabImage(avatar);
            verify(Qt.colorEqual(grab.pixel(25, 25), "#FFD32F2F"), String(grab.pixel(25, 25)));
            verify(Qt.colorEqual(grab.pixel(8, 25), "white"), String(grab.pixel(8, 25)));
        } else {
            verify(!picture.visible);
            verify(glyph.visible);
            compare(glyph.codePoint, 0xF773);
            compare(glyph.size, 27);
        }
    }

    function test_avatar_glyph_colour_and_gradient() {
        const avatar = createTemporaryObject(avatarComponent, testCase, {
            section: draft({ color: "#FF3F4A9E", iconColor: "#FFF5E7BF" }), size: 100
        });
        waitForRendering(avatar);
        verify(Qt.colorEqual(Tree.find(avatar, "avatarGlyph").color, "#FFF5E7BF"));
        const square = Tree.find(avatar, "avatarSquare");
        compare(square.status, Image.Ready);
        // Right to left: lightest at the top right, the colour itself at the
        // bottom left.
        const grab = grabImage(avatar);
        const topEnd = grab.pixel(88, 12);
        const bottomStart = grab.pixel(12, 88);
        verify(topEnd.r > bottomStart.r + 0.05, topEnd + " vs " + bottomStart);
    }

    function test_empty_state_data() {
        return [
            { tag: "no action", actionText: "" },
            { tag: "browse action", actionText: "تصفّح الأذكار" }
        ];
    }

    function test_empty_state(data) {
        const empty = createTemporaryObject(emptyComponent, testCase, {
            iconName: "favorite_border",
            title: "  لا توجد أذكار مفضلة بعد ",
            message: "أثناء القراءة اضغط على زر القلب لإضافة الذكر هنا، ثم اقرأ مفضلتك كلها معًا.",
            actionText: data.actionText,
            actionIconName: "auto_stories_outlined"
        });
        const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'actionClicked' }",
                                             testCase);
        spy.target = empty;
        waitForRendering(empty);
        compare(Tree.find(empty, "emptyTitle").text, "لا توجد أذكار مفضلة بعد");
        const button = Tree.find(empty, "emptyAction");
        compare(button.visible, data.actionText !== "");
        if (button.visible) {
            compare(button.text, data.actionText);
            mouseClick(button);
            compare(spy.count, 1);
        }
    }
}
