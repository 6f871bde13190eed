import QtQuick
import QtTest
import Tazora
import "tree.js" as Tree

// The shared controls driven by mouse and keyboard: what each one reports,
// and what it refuses to do.
TestCase {
    id: testCase
    name: "Widgets"
    when: windowShown
    visible: true
    width: 480
    height: 800

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component {
        id: buttonComponent
        M3Button {
            x: 40
            y: 40
            text: "حفظ"
        }
    }
    Component {
        id: iconComponent
        AppIcon {}
    }
    Component {
        id: iconButtonComponent
        M3IconButton {
            x: 40
            y: 40
            iconName: "favorite_border"
            tooltip: "إضافة إلى المفضلة"
        }
    }
    Component {
        id: segmentedComponent
        M3SegmentedButton {
            id: segmented
            x: 20
            y: 40
            width: 360
            segments: [{ label: "فاتح", iconName: "light_mode_outlined" },
                       { label: "تلقائي", iconName: "brightness_auto_outlined" },
                       { label: "داكن", iconName: "dark_mode_outlined" }]
            // The owner keeps the selection, as a settings page would.
            onActivated: index => currentIndex = index
        }
    }
    Component {
        id: chipComponent
        M3ChoiceChip {
            x: 40
            y: 40
            text: "نون"
            fontFamily: "ArbFONTS-Noon"
            fontSize: 16
        }
    }
    Component {
        id: sliderComponent
        M3Slider {
            x: 20
            y: 100
            width: 400
            from: 16
            to: 40
            stepSize: 1
            value: 16
        }
    }
    Component {
        id: switchComponent
        M3Switch {
            x: 40
            y: 40
        }
    }
    Component {
        id: navigationComponent
        M3NavigationBar {
            y: 600
            width: 480
            destinations: [{ label: "الأذكار", iconName: "menu_book_outlined", selectedIconName: "menu_book" },
                           { label: "المفضلة", iconName: "favorite_border", selectedIconName: "favorite" },
                           { label: "الإعدادات", iconName: "settings_outlined", selectedIconName: "settings" }]
        }
    }
    Component {
        id: dialogComponent
        M3Dialog {
            title: "حذف القسم؟"
            text: "سيُحذف القسم نهائيًا."
            rejectText: "إلغاء"
            acceptText: "حذف"
        }
    }
    Component {
        id: sheetComponent
        BottomSheet {
            Rectangle {
                width: parent.width
                height: 120
                color: "transparent"
            }
        }
    }
    Component {
        id: displaySheetComponent
        DisplaySheet {}
    }
    Component {
        id: hostComponent
        SnackBarHost {
            anchors.fill: parent
        }
    }
    // Stands in for the root window's back action.
    Shortcut {
        id: backShortcut
        sequences: ["Esc"]
        property int activations: 0
        onActivated: activations += 1
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName });
    }

    // The first item under item with this objectName, or a button with
    // this text.
    function byName(item, name) {
        return Tree.findBelow(item, name);
    }
    function byText(item, text) {
        return Tree.findBelow(item, child => child.text === text && child.visible && child.clicked !== undefined);
    }

    // Popups live in the window's overlay, outside this item: mirror the
    // whole window, as the app's root does.
    function initTestCase() {
        testCase.parent.LayoutMirroring.enabled = true;
        testCase.parent.LayoutMirroring.childrenInherit = true;
    }

    function cleanup() {
        SnackBar.hideCurrent();
        AppScope.settings.themeMode = AppSettings.Light;
        Theme.finishAnimation();
    }

    function test_button_activation_data() {
        return [
            { tag: "filled", component: buttonComponent, props: { kind: "filled" } },
            { tag: "tonal", component: buttonComponent, props: { kind: "tonal" } },
            { tag: "outlined", component: buttonComponent, props: { kind: "outlined" } },
            { tag: "text", component: buttonComponent, props: { kind: "text" } },
            { tag: "icon standard", component: iconButtonComponent, props: { variant: "standard" } },
            { tag: "icon tonal", component: iconButtonComponent, props: { variant: "tonal" } },
            { tag: "icon filled", component: iconButtonComponent, props: { variant: "filled" } }
        ];
    }

    function test_button_activation(data) {
        const button = createTemporaryObject(data.component, testCase, data.props);
        const clicks = spyOn(button, "clicked");
        mouseClick(button);
        compare(clicks.count, 1);

        // Keyboard: Tab brings the focus ring, Space acts like a click,
        // Enter too.
        testCase.forceActiveFocus();
        keyClick(Qt.Key_Tab);
        verify(button.activeFocus);
        verify(button.visualFocus);
        keyClick(Qt.Key_Space);
        compare(clicks.count, 2);
        keyClick(Qt.Key_Return);
        compare(clicks.count, 3);

        // Nothing comes from a disabled button, by mouse or by key.
        button.enabled = false;
        mouseClick(button);
        keyClick(Qt.Key_Return);
        compare(clicks.count, 3);
    }

    function test_button_sizes() {
        const filled = createTemporaryObject(buttonComponent, testCase, { kind: "filled" });
        compare(filled.height, 48);
        verify(filled.width >= 64);
        compare(filled.background.radius, filled.height / 2);
        const icon = createTemporaryObject(iconButtonComponent, testCase);
        compare(icon.width, 40);
        compare(icon.height, 40);
        // The tooltip is the accessible name, so a screen reader can say a
        // glyph-only button.
        compare(icon.Accessible.name, "إضافة إلى المفضلة");
    }

    function test_icon_mirroring_data() {
        return [
            { tag: "arrow turns with the layout", name: "arrow_back", mirrored: true, scale: -1 },
            { tag: "heart stays", name: "favorite", mirrored: false, scale: 1 }
        ];
    }

    function test_icon_mirroring(data) {
        const icon = createTemporaryObject(iconComponent, testCase, { name: data.name });
        compare(icon.mirrored, data.mirrored);
        compare(icon.transform[0].xScale, data.scale);
        verify(icon.text.length > 0);
        // A stored section code point draws without a name.
        const stored = createTemporaryObject(iconComponent, testCase, { codePoint: 0xF02AE });
        verify(stored.glyphInfo.known);
        verify(stored.text.length > 0);
    }

    function test_icon_button_tooltip() {
        const button = createTemporaryObject(iconButtonComponent, testCase);
        mouseMove(button, button.width / 2, button.height / 2);
        let tip = null;
        // Made on the first hover, and kept by the button.
        for (let i = 0; i < button.data.length; ++i) {
            if (button.data[i].delay !== undefined)
                tip = button.data[i];
        }
        if (!tip && button._tip && button._tip.delay !== undefined)
            tip = button._tip;
        verify(tip);
        compare(tip.text, "إضافة إلى المفضلة");
        tryCompare(tip, "opened", true, 2000);
        mouseMove(testCase, 400, 700);
        tryCompare(tip, "visible", false, 2000);
    }

    // The focus ring and the hover layer draw their shapes once they show
    // (they are made only then): the ring around the button from the
    // keyboard, the layer over it while the pointer is on it.
    function test_icon_button_feedback_shows() {
        const button = createTemporaryObject(iconButtonComponent, testCase);
        const parts = button.background.children;
        let ring = null;
        let layer = null;
        for (let i = 0; i < parts.length; ++i) {
            if (parts[i].shapeRadius !== undefined)
                ring = parts[i];
            else if (parts[i].hovered !== undefined)
                layer = parts[i];
        }
        verify(ring && layer);
        const shapeOf = part => Tree.findBelow(part, it => it.border !== undefined);
        verify(!ring.visible);
        compare(layer.opacity, 0);

        button.forceActiveFocus(Qt.TabFocusReason);
        verify(button.visualFocus);
        verify(ring.visible);
        const ringShape = shapeOf(ring);
        verify(ringShape && ringShape.visible);
        compare(ringShape.border.width, 3);
        verify(Qt.colorEqual(ringShape.border.color, Theme.secondary));
        // Just outside the button, round like it.
        const box = ringShape.mapToItem(button, 0, 0, ringShape.width, ringShape.height);
        compare(box.x, -5);
        compare(box.width, button.width + 10);
        compare(ringShape.radius, button.background.radius + 5);

        mouseMove(button, button.width / 2, button.height / 2);
        tryVerify(() => layer.opacity > 0.07);
        const layerShape = shapeOf(layer);
        verify(layerShape && layerShape.visible);
        verify(Qt.colorEqual(layerShape.color, button.iconColor));
        compare(layerShape.width, button.width);
        compare(layerShape.radius, button.background.radius);
        mouseMove(testCase, 400, 700);
        tryCompare(layer, "opacity", 0);
    }

    function test_segmented_never_empties() {
        const control = createTemporaryObject(segmentedComponent, testCase);
        const activations = spyOn(control, "activated");
        waitForRendering(control);
        compare(control.currentIndex, 0);

        // The segments lie right to left: the first one is at the right.
        const first = byText(control, "فاتح");
        const third = byText(control, "داكن");
        verify(first.mapToItem(control, 0, 0).x > third.mapToItem(control, 0, 0).x);

        const thirdChanges = spyOn(third, "checkedChanged");
        mouseClick(third);
        compare(activations.count, 1);
        compare(activations.signalArguments[0][0], 2);
        compare(control.currentIndex, 2);
        // Its state changed once (a screen reader reads out each change).
        compare(thirdChanges.count, 1);

        // Choosing the selected segment again changes nothing: one stays
        // selected.
        mouseClick(third);
        compare(activations.count, 1);
        compare(control.currentIndex, 2);

        // By keyboard.
        const firstChanges = spyOn(first, "checkedChanged");
        first.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        compare(activations.count, 2);
        compare(control.currentIndex, 0);
        compare(firstChanges.count, 1);
        keyClick(Qt.Key_Space);
        compare(activations.count, 2);
    }

    function test_chip() {
        const chip = createTemporaryObject(chipComponent, testCase);
        const clicks = spyOn(chip, "clicked");
        const plainWidth = chip.width;
        mouseClick(chip);
        compare(clicks.count, 1);
        // The owner decides; a click alone does not select.
        verify(!chip.selected);
        chip.selected = true;
        // The selected chip carries a check mark in front of its label.
        tryVerify(() => chip.width > plainWidth);
        chip.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        compare(clicks.count, 2);
        compare(chip.contentItem.children[0].children[1].font.family, "ArbFONTS-Noon");
    }

    function test_slider_reports_every_step_data() {
        return [
            { tag: "slow drag", stepsPerMove: 1 },
            { tag: "fast drag", stepsPerMove: 5 },
            { tag: "one jump", stepsPerMove: 24 }
        ];
    }

    function test_slider_reports_every_step(data) {
        const slider = createTemporaryObject(sliderComponent, testCase);
        const values = [];
        slider.stepped.connect(v => values.push(v));
        const moves = spyOn(slider, "moved");
        waitForRendering(slider);

        // 16 is at the right end in a right-to-left layout.
        const y = slider.height / 2;
        const span = slider.availableWidth - slider.handle.width;
        const xAt = v => slider.leftPadding + slider.handle.width / 2 + span * (1 - (v - 16) / 24);
        mousePress(slider, xAt(16), y);
        const bubble = byName(slider, "valueLabel");
        verify(bubble.visible);
        for (let v = 16 + data.stepsPerMove; v <= 40; v += data.stepsPerMove)
            mouseMove(slider, xAt(v), y);
        mouseMove(slider, xAt(40), y);
        compare(bubble.children[0].text, "40");
        mouseRelease(slider, xAt(40), y);
        verify(!bubble.visible);

        compare(slider.value, 40);
        const expected = [];
        for (let v = 17; v <= 40; ++v)
            expected.push(v);
        compare(values, expected);
        verify(moves.count >= 1);

        // Keys move it a step at a time; Left raises it when right to left.
        values.length = 0;
        slider.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Right);
        compare(values, [39]);
    }

    function test_switch() {
        const control = createTemporaryObject(switchComponent, testCase);
        const toggles = spyOn(control, "toggled");
        mouseClick(control);
        verify(control.checked);
        compare(toggles.count, 1);
        control.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        verify(!control.checked);
        keyClick(Qt.Key_Return);
        verify(control.checked);
        compare(toggles.count, 3);
    }

    function test_navigation_bar() {
        const bar = createTemporaryObject(navigationComponent, testCase);
        compare(bar.height, 68);
        const chosen = spyOn(bar, "selected");
        mouseClick(byText(bar, "الإعدادات"));
        compare(chosen.count, 1);
        compare(chosen.signalArguments[0][0], 2);
        // Only the owner moves the selection.
        compare(bar.currentIndex, 0);
    }

    function test_dialog_answers_data() {
        return [
            { tag: "accept button", answer: "accepted" },
            { tag: "reject button", answer: "rejected" },
            { tag: "escape", answer: "rejected" },
            { tag: "tap outside", answer: "rejected" }
        ];
    }

    function test_dialog_answers(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase);
        const accepted = spyOn(dialog, "accepted");
        const rejected = spyOn(dialog, "rejected");
        backShortcut.activations = 0;
        dialog.open();
        tryCompare(dialog, "opened", true);
        compare(dialog.background.radius, 24);
        compare(dialog.contentItem.parent.Accessible.name, "حذف القسم؟");

        if (data.tag === "accept button")
            mouseClick(byName(dialog.footer, "acceptButton"));
        else if (data.tag === "reject button")
            mouseClick(byName(dialog.footer, "rejectButton"));
        else if (data.tag === "escape")
            keyClick(Qt.Key_Escape);
        else
            mouseClick(testCase, 10, 10);

        tryCompare(dialog, "visible", false);
        compare(backShortcut.activations, 0);
        compare(accepted.count, data.answer === "accepted" ? 1 : 0);
        compare(rejected.count, data.answer === "rejected" ? 1 : 0);
    }

    function test_snack_bar_replaces_and_acts() {
        const host = createTemporaryObject(hostComponent, testCase);
        const bar = byName(host, "snackBar");
        let undone = 0;
        SnackBar.show("  حُذف الذكر  ", "تراجع", () => undone += 1);
        tryCompare(bar, "opacity", 1);
        compare(byName(host, "snackBarText").text, "حُذف الذكر");
        const firstSerial = host.shown.serial;

        // A second message first takes the first one away.
        SnackBar.show("تمّ تصفير التقدّم", "", null);
        compare(host.shown.serial, firstSerial);
        tryVerify(() => host.shown && host.shown.serial !== firstSerial);
        compare(byName(host, "snackBarText").text, "تمّ تصفير التقدّم");
        verify(!byName(host, "snackBarAction").visible);
        compare(undone, 0);

        // The action runs its callback once and takes the bar away.
        SnackBar.show("حُذف الذكر", "تراجع", () => undone += 1);
        tryVerify(() => host.shown && host.shown.actionLabel === "تراجع" && bar.opacity === 1);
        mouseClick(byName(host, "snackBarAction"));
        compare(undone, 1);
        compare(SnackBar.current, null);
        tryCompare(host, "shown", null);
        compare(undone, 1);
    }

    function test_snack_bar_times_out() {
        const host = createTemporaryObject(hostComponent, testCase);
        SnackBar.show("تعذّر فتح الرابط", "", null, 150);
        verify(host.shown !== null);
        tryCompare(host, "shown", null, 2000);
        compare(SnackBar.current, null);
    }

    function test_bottom_sheet_closes_data() {
        return [
            { tag: "escape" },
            { tag: "tap outside" },
            { tag: "drag down" }
        ];
    }

    function test_bottom_sheet_closes(data) {
        const sheet = createTemporaryObject(sheetComponent, testCase);
        const closed = spyOn(sheet, "closed");
        backShortcut.activations = 0;
        sheet.open();
        tryCompare(sheet, "opened", true);
        // At the bottom edge, at most half the window (the content is small).
        compare(sheet.y + sheet.height, testCase.height);
        verify(sheet.height < testCase.height / 2);
        if (data.tag === "escape") {
            keyClick(Qt.Key_Escape);
        } else if (data.tag === "drag down") {
            // A short pull springs back; a long one closes.
            const handle = sheet.contentItem.children[0];
            mouseDrag(handle, handle.width / 2, 10, 0, 12);
            tryCompare(sheet, "_offset", 0);
            verify(sheet.opened);
            mouseDrag(handle, handle.width / 2, 10, 0, sheet.height / 2);
        } else {
            mouseClick(testCase, testCase.width / 2, 20);
        }
        tryCompare(closed, "count", 1);
        verify(!sheet.visible);
        // Escape closed the sheet only: the window's back action, a
        // shortcut on the same key, did not run as well.
        compare(backShortcut.activations, 0);
        // With the sheet gone, Escape is the window's again.
        testCase.forceActiveFocus();
        keyClick(Qt.Key_Escape);
        compare(backShortcut.activations, 1);
    }

    function test_display_sheet_edits_settings() {
        const settings = AppScope.settings;
        settings.readingMode = ReadingMode.Horizontal;
        settings.fontSize = 24;
        settings.readingFont = "ArbFONTS-Amiri";
        const sheet = createTemporaryObject(displaySheetComponent, testCase);
        sheet.open();
        tryCompare(sheet, "opened", true);
        const content = sheet.contentItem;
        // What a screen reader calls the sheet.
        compare(content.parent.Accessible.name, "إعدادات العرض");

        const selector = byName(content, "readingModeSelector");
        compare(selector.currentIndex, 0);
        mouseClick(byText(selector, "قائمة"));
        compare(settings.readingMode, ReadingMode.List);
        compare(selector.currentIndex, 2);
        // A change made elsewhere shows in the open sheet.
        settings.readingMode = ReadingMode.Vertical;
        compare(selector.currentIndex, 1);

        // One chip per catalogue font, each in its own face; exactly the
        // current font is selected.
        const chips = byName(content, "fontChips");
        const families = AppFonts.families();
        const chipItems = [];
        for (let i = 0; i < chips.children.length; ++i) {
            if (chips.children[i].selected !== undefined)
                chipItems.push(chips.children[i]);
        }
        compare(chipItems.length, families.length);
        for (let j = 0; j < chipItems.length; ++j) {
            compare(chipItems[j].text, AppFonts.label(families[j]));
            compare(chipItems[j].fontFamily, families[j]);
            compare(chipItems[j].fontSize, 16);
            compare(chipItems[j].selected, families[j] === "ArbFONTS-Amiri");
        }
        const noon = chipItems[families.indexOf("ArbFONTS-Noon")];
        mouseClick(noon);
        compare(settings.readingFont, "ArbFONTS-Noon");
        verify(noon.selected);
        compare(chipItems.filter(chip => chip.selected).length, 1);

        // The size follows the slider step by step.
        const slider = byName(byName(content, "fontSizeSlider"), "fontSizeSlider");
        const sizes = [];
        const listen = () => sizes.push(settings.fontSize);
        settings.changed.connect(listen);
        slider.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Left);
        keyClick(Qt.Key_Left);
        settings.changed.disconnect(listen);
        compare(sizes, [25, 26]);
        compare(slider.value, 26);
    }
}
