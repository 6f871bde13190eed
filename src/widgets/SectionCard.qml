import QtQuick
import QtQuick.Templates as T
import Tazora

// One section with its progress of the day, as a list row or a grid tile.
// It reads nothing from the services: the section and today's completed
// count are passed in.
//
// API
//   section: var        an AzkarSection as QML sees it, or a plain object
//                       with title, color, iconColor, iconCodePoint,
//                       imagePath, isImage or iconType, and azkarCount or
//                       azkar (see SectionAvatar)
//   completed: int      the section's azkar complete today
//   grid: bool          grid tile instead of list row
//   hasOptions: bool    shows the options button; long press, the menu key
//                       and Shift+F10 then emit optionsRequested
//   signal tapped()             tap, Enter, Space, screen reader press
//   signal optionsRequested()
//   readonly total: int, isDone: bool, status: string
// Set enabled: false for a preview that looks the same and takes no input.
//
// A button rather than a plain Control: Qt 6.4 takes a Control's
// accessible role from its type, not from Accessible.role, and a screen
// reader should hear a button. Taps, long presses and keys stay the card's
// own (tapArea and Keys below).
T.AbstractButton {
    id: card

    property var section: null
    property int completed: 0
    property bool grid: false
    property bool hasOptions: false

    signal tapped()
    signal optionsRequested()

    readonly property string title: section && section.title ? String(section.title).trim() : ""
    readonly property int total: !section ? 0
                                 : section.azkarCount !== undefined ? section.azkarCount
                                 : section.azkar ? section.azkar.length : 0
    readonly property bool isDone: SectionCardRules.isDone(completed, total)
    readonly property string status: SectionCardRules.status(completed, total)

    function _activate() {
        if (enabled)
            tapped();
    }
    function _options() {
        if (enabled && hasOptions)
            optionsRequested();
    }

    implicitWidth: grid ? 180 : 360
    implicitHeight: (contentItem ? contentItem.implicitHeight : 0) + topPadding + bottomPadding
    padding: 14
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            if (!event.isAutoRepeat)
                card._activate();
            event.accepted = true;
        } else if (card.hasOptions && (event.key === Qt.Key_Menu
                       || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)))) {
            card._options();
            event.accepted = true;
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: title + "، " + status
    Accessible.onPressAction: _activate()

    background: Rectangle {
        radius: Theme.card.radius
        color: Theme.card.color
        border.width: Theme.card.borderWidth
        border.color: Theme.card.borderColor

        StateLayer {
            radius: parent.radius
            color: Theme.onSurface
            hovered: card.hovered && card.enabled
            pressed: tapArea.pressed
        }
        FocusRing {
            visible: card.visualFocus
            shapeRadius: parent.radius
        }
    }

    // The content stays inside the padding, which lies within the rounded
    // corners, so the card needs no clip of its own (one would also cut off
    // the focus ring drawn outside it).
    contentItem: Loader {
        // Over the tap area, so the options button takes its own presses.
        z: 1
        sourceComponent: card.grid ? gridForm : listForm
    }

    // The pointer's way in: above the button itself, which would take the
    // press first from a background, and under the content.
    MouseArea {
        id: tapArea
        objectName: "cardTapArea"
        anchors.fill: parent
        pressAndHoldInterval: 500
        onClicked: card._activate()
        // Without options a long press is just a slow tap.
        onPressAndHold: (mouse) => {
            if (card.hasOptions)
                card._options();
            else
                mouse.accepted = false;
        }
    }

    // Inline components don't see this file's ids: the uses below wire
    // them to the card.
    component OptionsButton: M3IconButton {
        objectName: "optionsButton"
        iconName: "more_vert"
        tooltip: "خيارات القسم"
        iconColor: Theme.onSurfaceVariant
        minimumSize: 40
    }

    component Title: Text {
        objectName: "sectionTitle"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        wrapMode: Text.Wrap
        font: Theme.titleMedium.font
        lineHeight: Theme.titleMedium.lineHeight
        color: Theme.titleMedium.color
    }

    // The status line and bar under the title.
    component ProgressLine: Column {
        id: line

        property int done: 0
        property int total: 0
        property string label: ""
        property bool isDone: false

        objectName: "progressLine"
        spacing: 8

        Item {
            width: line.width
            height: statusText.implicitHeight

            AppIcon {
                id: check
                objectName: "doneCheck"
                anchors.left: parent.left
                anchors.verticalCenter: statusText.verticalCenter
                visible: line.isDone
                name: "check_circle_rounded"
                size: 16
                color: Theme.primary
            }
            Text {
                id: statusText
                objectName: "statusText"
                anchors.left: line.isDone ? check.right : parent.left
                anchors.leftMargin: line.isDone ? 4 : 0
                anchors.right: parent.right
                text: line.label
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: Theme.bodySmall.font.family
                font.pixelSize: Theme.bodySmall.size
                font.weight: line.isDone ? Font.Medium : Theme.bodySmall.weight
                color: line.isDone ? Theme.primary : Theme.onSurfaceVariant
            }
        }

        Rectangle {
            objectName: "progressTrack"
            width: line.width
            height: 6
            radius: 3
            color: Theme.progressIndicator.trackColor

            Rectangle {
                objectName: "progressFill"
                anchors.left: parent.left
                width: parent.width * SectionCardRules.progress(line.done, line.total)
                height: parent.height
                radius: parent.radius
                color: Theme.progressIndicator.color
                visible: width > 0
            }
        }
    }

    Component {
        id: listForm

        Item {
            implicitHeight: Math.max(50, textColumn.implicitHeight)

            SectionAvatar {
                id: avatar
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                section: card.section
                size: 50
            }
            Column {
                id: textColumn
                anchors.left: avatar.right
                anchors.leftMargin: 14
                anchors.right: card.hasOptions ? options.left : parent.right
                anchors.rightMargin: card.hasOptions ? 0 : 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Title {
                    width: parent.width
                    text: card.title
                    maximumLineCount: 1
                }
                ProgressLine {
                    width: parent.width
                    done: card.completed
                    total: card.total
                    label: card.status
                    isDone: card.isDone
                }
            }
            // Pulled into the padding so its glyph sits near the edge.
            OptionsButton {
                id: options
                anchors.right: parent.right
                anchors.rightMargin: -8
                anchors.verticalCenter: parent.verticalCenter
                visible: card.hasOptions
                onClicked: card._options()
            }
        }
    }

    Component {
        id: gridForm

        Item {
            implicitHeight: 46 + 12 + gridTitle.implicitHeight + 12 + gridLine.implicitHeight

            SectionAvatar {
                id: avatar
                anchors.left: parent.left
                anchors.top: parent.top
                section: card.section
                size: 46
            }
            OptionsButton {
                anchors.right: parent.right
                anchors.rightMargin: -8
                anchors.verticalCenter: avatar.verticalCenter
                visible: card.hasOptions
                onClicked: card._options()
            }
            Title {
                id: gridTitle
                text: card.title
                anchors.top: avatar.bottom
                anchors.topMargin: 12
                anchors.left: parent.left
                anchors.right: parent.right
                maximumLineCount: 2
            }
            ProgressLine {
                id: gridLine
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                done: card.completed
                total: card.total
                label: card.status
                isDone: card.isDone
            }
        }
    }
}
