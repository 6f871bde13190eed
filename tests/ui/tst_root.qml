import QtQuick
import QtTest
import Tazora

// The root window shows the messages that actions raise on any screen, not
// only while the reader is on top.
TestCase {
    id: test
    name: "Root"
    when: windowShown
    visible: true

    Component {
        id: rootComponent
        Main {}
    }

    function init() {
        SnackBar.hideCurrent();
    }

    function test_zikrActionMessagesReachTheBar() {
        createTemporaryObject(rootComponent, null);
        const zikr = AppScope.library.sections[0].azkar[0];
        ZikrActions.copy(zikr, false);
        verify(SnackBar.current !== null, "copy shows a message with no reader open");
        const copied = SnackBar.current.message;
        verify(copied.length > 0);

        // A link with a scheme the app never opens fails at once.
        ZikrActions.openLink("javascript:alert(1)");
        compare(SnackBar.current.message, "تعذّر فتح الرابط");
    }

    function test_shareOfferIsShown() {
        createTemporaryObject(rootComponent, null);
        Platform.shareText("سُبْحَانَ اللَّهِ", "تازورا");
        verify(SnackBar.current !== null);
        compare(SnackBar.current.message, "نُسخ النص للمشاركة");
        compare(SnackBar.current.actionLabel, "البريد");
        verify(SnackBar.current.onAction !== null, "the offer's action opens the mail client");
    }

}
