import QtQuick
import QtQuick.Controls
import QtTest
import Tazora
import "tree.js" as Tree

// A page to look at: every reading font drawing vowelled Quranic text, the
// interface text styles, and the icons by name and by stored code point, in
// light and dark. Grabs go to <build>/screenshots/theme_*.png.
TestCase {
    id: testCase
    name: "ThemeGallery"
    when: windowShown
    visible: true
    width: 900
    height: 1400

    readonly property var samples: [
        "ذَٰلِكَ الْكِتَابُ لَا رَيْبَ ۛ فِيهِ ۛ هُدًى لِّلْمُتَّقِينَ",
        "اللّهُـمَّ إِنِّـي أَصْبَـحْتُ أُشْـهِدُك، بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ"
    ]
    readonly property var uiIcons: [
        "wb_sunny_rounded", "nights_stay_rounded", "check_rounded", "share_rounded",
        "search_off_rounded", "restart_alt_rounded", "content_copy_rounded", "copy_all_rounded",
        "done_all_rounded", "lightbulb_outline", "navigate_before_rounded", "navigate_next_rounded",
        "repeat_rounded", "replay_rounded", "text_decrease_rounded", "text_fields_rounded",
        "text_increase_rounded", "touch_app_rounded", "view_agenda_outlined", "view_carousel_outlined",
        "view_day_outlined", "auto_stories_outlined", "favorite", "favorite_border",
        "bookmark_border", "menu_book", "menu_book_outlined", "settings", "settings_outlined",
        "info_outline", "star_rounded", "search", "close", "add", "edit_outlined",
        "delete_outline", "drag_handle", "more_vert", "swap_vert", "grid_view_rounded",
        "view_list_rounded", "calendar_month_outlined", "picture_as_pdf_outlined",
        "play_arrow_rounded", "check_circle_rounded", "light_mode_outlined", "dark_mode_outlined",
        "brightness_auto_outlined", "font_download_outlined", "chevron_left", "skip_next_rounded",
        "vibration_rounded", "format_quote_rounded", "remove", "no_such_icon"
    ]
    readonly property var storedCodePoints: [
        0xF02AE, 0xF0008, 0xF5B8, 0xF553, 0xF0355, 0xF8B4, 0xF59C, 0xF029B, 0xF55C, 0xF0144,
        0xF738, 0xF016B, 0xF773, 0xF6B3, 0xF7F5, 0xF6D8, 0xF0108, 0xF03B4, 0xF025F, 0xF0823,
        0xF7DE, 0xF733, 0xF63C, 0xF012E, 0xF02C7, 0xF71C, 0xF012B, 0xF5E3, 0xF01D4, 0xF01AD,
        0xF004E, 0xF855, 0xE0EF, 0x12345
    ]

    // A glyph by UI name or by stored code point, flipped where it points
    // along the reading direction (the gallery draws right to left).
    component IconGlyph: Text {
        id: glyph
        property string name: ""
        property double codePoint: 0
        property real size: 24
        readonly property var icon: name !== "" ? Icons.forName(name) : Icons.forCodePoint(codePoint)
        readonly property bool known: icon.known

        objectName: "icon"
        text: icon.glyph
        font.family: icon.family
        font.pixelSize: size
        width: size
        height: size
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        transform: Scale {
            origin.x: glyph.width / 2
            xScale: glyph.icon.mirrored ? -1 : 1
        }
    }

    Component {
        id: fontsPage

        Rectangle {
            width: 900
            height: column.implicitHeight + 32
            color: Theme.pageBackground
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            Column {
                id: column
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 6

                Repeater {
                    model: AppFonts.families()
                    delegate: Column {
                        id: fontEntry
                        required property string modelData
                        width: column.width
                        Text {
                            text: AppFonts.label(fontEntry.modelData) + " — " + fontEntry.modelData
                            font: Theme.labelLarge.font
                            color: Theme.primary
                        }
                        Repeater {
                            model: testCase.samples
                            delegate: Text {
                                required property string modelData
                                objectName: "sample"
                                text: modelData
                                font.family: AppFonts.loaded(fontEntry.modelData)
                                font.pixelSize: 28
                                color: Theme.onSurface
                                width: column.width
                                // Mirrored: drawn at the right edge.
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                    }
                }

                Repeater {
                    model: ["headlineSmall", "titleLarge", "titleMedium", "titleSmall",
                        "bodyLarge", "bodyMedium", "bodySmall", "labelLarge"]
                    delegate: Text {
                        required property string modelData
                        text: modelData + ": أذكار الصباح والمساء، تصفير تقدّم اليوم 12"
                        font: Theme[modelData].font
                        color: Theme[modelData].color
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Theme[modelData].lineHeightPx
                    }
                }
            }
        }
    }

    Component {
        id: iconsPage

        Rectangle {
            width: 900
            height: grid.implicitHeight + stored.implicitHeight + 80
            color: Theme.pageBackground
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            Flow {
                id: grid
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8
                Repeater {
                    model: testCase.uiIcons
                    delegate: Column {
                        required property string modelData
                        width: 102
                        IconGlyph {
                            objectName: "icon"
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: parent.modelData
                            size: 32
                            color: Theme.onSurfaceVariant
                        }
                        Text {
                            width: parent.width
                            text: parent.modelData
                            font.pixelSize: 9
                            color: Theme.onSurfaceVariant
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideMiddle
                        }
                    }
                }
            }

            Flow {
                id: stored
                x: 16
                anchors.top: grid.bottom
                anchors.topMargin: 24
                width: parent.width - 32
                spacing: 8
                Repeater {
                    model: testCase.storedCodePoints
                    delegate: Rectangle {
                        required property double modelData
                        width: 48
                        height: 48
                        radius: 12
                        color: Theme.primary
                        IconGlyph {
                            objectName: "icon"
                            anchors.centerIn: parent
                            codePoint: parent.modelData
                            color: SectionStyle.onColor(Theme.primary)
                        }
                    }
                }
            }
        }
    }

    function test_gallery_data() {
        return [
            { tag: "light", mode: AppSettings.Light },
            { tag: "dark", mode: AppSettings.Dark }
        ]
    }

    function test_gallery(data) {
        // The singleton registers the interface face; touch it before any
        // text lays out. The fonts page registers the reading faces it shows.
        AppScope.settings.themeMode = data.mode
        Theme.finishAnimation()
        compare(Theme.dark, data.mode === AppSettings.Dark)
        // Component settings and text styles reach QML as value types.
        compare(Theme.card.radius, 20)
        compare(Theme.navigationBar.height, 68)
        compare(Theme.snackBar.background,
                data.mode === AppSettings.Dark ? Theme.surfaceContainerHighest : Qt.color("#1f3530"))
        compare(Theme.titleLarge.font.family, "IBMPlexSansArabic")
        compare(Theme.titleLarge.font.pixelSize, 22)
        fuzzyCompare(Theme.titleLarge.lineHeightPx, 28.6, 0.001)
        compare(Theme.bodySmall.color, Theme.onSurfaceVariant)
        compare(SectionStyle.onColor(Theme.primary),
                data.mode === AppSettings.Dark ? Qt.color("#1b2622") : Qt.color("#ffffff"))

        const fonts = createTemporaryObject(fontsPage, testCase)
        verify(fonts)
        waitForRendering(fonts)
        // Each sample is drawn in the face it asks for, not a substitute;
        // the two Thuluth keys name the one unmodified Thuluth face.
        const samples = Tree.findAll(fonts, "sample")
        compare(samples.length, AppFonts.families().length * testCase.samples.length)
        const thuluth = ["AM_Thulth", "DTHULUTH"]
        for (let i = 0; i < samples.length; ++i) {
            const asked = samples[i].font.family
            compare(samples[i].fontInfo.family, thuluth.includes(asked) ? "Tholoth" : asked)
        }
        // Saved next to the test binary, in the build folder.
        grabImage(fonts).save("theme_fonts_" + data.tag + ".png")

        const icons = createTemporaryObject(iconsPage, testCase)
        verify(icons)
        waitForRendering(icons)
        const drawn = Tree.findAll(icons, "icon")
        compare(drawn.length, testCase.uiIcons.length + testCase.storedCodePoints.length)
        for (let j = 0; j < drawn.length; ++j) {
            const known = drawn[j].name !== "no_such_icon" && drawn[j].codePoint !== 0x12345
            compare(drawn[j].known, known, drawn[j].name + " " + drawn[j].codePoint)
            compare(drawn[j].fontInfo.family, drawn[j].font.family)
        }
        const shot = grabImage(icons)
        shot.save("theme_icons_" + data.tag + ".png")
    }
}
