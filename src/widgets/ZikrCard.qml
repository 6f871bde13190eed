pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tazora

// One zikr on a rounded card: a header of small tags, the text in the
// reading font, and either the note button (full page) or a footer with
// the count pill, the heart and the note button (list). It changes nothing
// itself except the favourite; taps and counts go to the reader.
Rectangle {
    id: card

    // The zikr and what the reader's model says of it.
    property var zikr
    property string zikrText: ""
    property int done: 0
    property int target: 1
    property bool complete: false
    // "التكرار: …" with repeat_rounded, or the section's title with
    // bookmark_border in the favourites reading.
    property string tagText: ""
    property string tagIcon: "repeat_rounded"
    property bool hasInfo: false
    property bool favorite: false
    property bool fullPage: true
    // A tap anywhere counts (tap-to-count on); otherwise a tap does nothing.
    property bool tapEnabled: false

    signal tapped()
    signal longPressed()
    signal countClicked()
    signal infoClicked()

    readonly property real textSize: AppScope.settings.fontSize * (fullPage ? 1 : 0.88)
    readonly property real _padding: fullPage ? 20 : 18

    implicitHeight: fullPage ? 400 : listColumn.implicitHeight + 2 * _padding
    radius: 26
    color: Theme.dark ? Qt.alpha(Theme.surfaceContainerLow, 0.92)
                      : Qt.alpha(Theme.surfaceContainerLowest, 0.94)
    border.width: 1
    border.color: complete ? Qt.alpha(Theme.primary, 0.45) : Theme.outlineVariant
    clip: true

    Accessible.role: Accessible.Button
    Accessible.name: zikrText
    Accessible.onPressAction: {
        if (card.tapEnabled)
            card.tapped();
    }

    function _tap() {
        if (tapEnabled)
            tapped();
    }

    // The card's gesture: the root handler and the scrolling text's own
    // one may both see the same press; the first to act wins, and a
    // release after a long press is no tap.
    property bool _acted: false
    function _gesturePressed() {
        _acted = false;
    }
    function _gestureTap() {
        if (_acted)
            return;
        _acted = true;
        _tap();
    }
    function _gestureLongPress() {
        if (_acted)
            return;
        _acted = true;
        longPressed();
    }

    CardTap {}

    // Full page: header, the text centred in what is left (scrolling when
    // long), then the note button.
    Item {
        anchors.fill: parent
        anchors.margins: card._padding
        anchors.bottomMargin: card.hasInfo ? 8 : card._padding
        visible: card.fullPage

        Header {
            id: pageHeader
            objectName: "zikrHeader"
            width: parent.width
        }
        Flickable {
            id: textFlick
            objectName: "zikrTextArea"
            anchors.top: pageHeader.bottom
            anchors.topMargin: 8
            anchors.bottom: infoButton.visible ? infoButton.top : parent.bottom
            width: parent.width
            contentWidth: width
            contentHeight: textBox.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            ScrollBar.vertical: ScrollBar {}

            Item {
                id: textBox
                width: textFlick.width
                height: Math.max(textFlick.height - 32, pageText.implicitHeight) + 32

                // The text scrolls, so presses on it go here first.
                CardTap {}
                ZikrText {
                    id: pageText
                    objectName: "zikrText"
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
        M3Button {
            id: infoButton
            objectName: "infoButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            visible: card.fullPage && card.hasInfo
            kind: "text"
            iconName: "lightbulb_outline"
            text: "فضل الذكر"
            onClicked: card.infoClicked()
        }
    }

    // List: header, text, footer in one column as wide as the card.
    // Heights are summed by hand rather than by a layout, so a card knows
    // its height as soon as it is made and the list can jump straight to
    // any card.
    Item {
        id: listColumn
        visible: !card.fullPage
        x: card._padding
        y: card._padding
        width: card.width - 2 * card._padding
        implicitHeight: listHeader.implicitHeight + 12 + listText.implicitHeight + 12
                        + footer.implicitHeight

        Header {
            id: listHeader
            objectName: "zikrHeader"
            width: parent.width
        }
        ZikrText {
            id: listText
            objectName: "zikrText"
            anchors.top: listHeader.bottom
            anchors.topMargin: 12
            width: parent.width
            horizontalAlignment: Text.AlignLeft
        }
        RowLayout {
            id: footer
            objectName: "zikrFooter"
            anchors.top: listText.bottom
            anchors.topMargin: 12
            width: parent.width
            implicitHeight: Math.max(pill.implicitHeight, 40)
            spacing: 4

            CountPill {
                id: pill
                objectName: "countPill"
            }
            Item {
                Layout.fillWidth: true
            }
            M3IconButton {
                objectName: "favoriteButton"
                iconName: card.favorite ? "favorite" : "favorite_border"
                iconColor: card.favorite ? Theme.error : Theme.onSurfaceVariant
                tooltip: card.favorite ? "إزالة من المفضلة" : "إضافة إلى المفضلة"
                // The list's heart toggles quietly; the app bar's one speaks.
                onClicked: AppScope.library.toggleFavorite(card.zikr.id)
            }
            M3IconButton {
                visible: card.hasInfo
                iconName: "lightbulb_outline"
                tooltip: "فضل الذكر"
                onClicked: card.infoClicked()
            }
        }
    }

    component CardTap: TapHandler {
        onPressedChanged: if (pressed) card._gesturePressed()
        onTapped: card._gestureTap()
        onLongPressed: card._gestureLongPress()
    }

    component ZikrText: Text {
        text: card.zikrText
        wrapMode: Text.Wrap
        font.family: AppFonts.loaded(AppScope.settings.readingFont)
        font.pixelSize: card.textSize
        lineHeight: 1.85
        color: card.complete ? Theme.onSurfaceVariant : Theme.onSurface
        Accessible.ignored: true
    }

    // The repetition (or section) tag at the start, "تمّ" at the end once
    // complete; a long title gives way before the "تمّ" tag does.
    component Header: RowLayout {
        implicitHeight: repeatTag.implicitHeight
        spacing: 8
        // Up to its own width, and narrower when the row is short.
        Tag {
            id: repeatTag
            objectName: "repeatTag"
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            label: card.tagText
            iconName: card.tagIcon
        }
        Item {
            Layout.fillWidth: true
        }
        Tag {
            id: doneTag
            visible: card.complete
            label: "تمّ"
            iconName: "check_rounded"
            background: Theme.primaryContainer
            foreground: Theme.onPrimaryContainer
        }
    }

    component Tag: Rectangle {
        id: tag
        property string label: ""
        property string iconName: ""
        property color background: Qt.alpha(Theme.secondaryContainer, 0.7)
        property color foreground: Theme.onSecondaryContainer

        implicitWidth: tagRow.implicitWidth + 20
        implicitHeight: Math.max(26, tagLabel.implicitHeight + 8)
        radius: 20
        color: background

        RowLayout {
            id: tagRow
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 4
            AppIcon {
                name: tag.iconName
                size: 15
                color: tag.foreground
            }
            Text {
                id: tagLabel
                Layout.fillWidth: true
                text: tag.label
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: 13 // 12.5, in whole pixels
                font.weight: Font.Medium
                color: tag.foreground
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    // Counts up where the counter button counts down: "4 من 33", then a
    // disabled "تمّ" in the container colours.
    component CountPill: M3Button {
        readonly property bool finished: card.done >= card.target
        kind: finished ? "tonal" : "filled"
        enabled: !finished
        iconName: finished ? "check_rounded" : "touch_app_rounded"
        text: finished ? "تمّ" : card.done + " من " + card.target
        containerColor: finished ? Theme.primaryContainer : Theme.primary
        contentColor: finished ? Theme.onPrimaryContainer : Theme.onPrimary
        minimumHeight: 40
        sidePadding: 16
        onClicked: card.countClicked()
    }
}
