pragma ComponentBehavior: Bound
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
    contentItem: BoundLoader {
        id: content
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

    Component {
        id: listForm

        SectionCardListForm {
            width: content.width
            height: content.height
            section: card.section
            title: card.title
            completed: card.completed
            total: card.total
            status: card.status
            isDone: card.isDone
            hasOptions: card.hasOptions
            onOptionsClicked: card._options()
        }
    }

    Component {
        id: gridForm

        SectionCardGridForm {
            width: content.width
            height: content.height
            section: card.section
            title: card.title
            completed: card.completed
            total: card.total
            status: card.status
            isDone: card.isDone
            hasOptions: card.hasOptions
            onOptionsClicked: card._options()
        }
    }
}
