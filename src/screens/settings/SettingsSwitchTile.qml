pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// A row with a switch at its end. The row is what takes focus and what a
// screen reader toggles; the switch only shows the state (a tap on it
// toggles too).
SettingsTile {
    id: switchTile

    // The setting's value (what the row's own `checked` mirrors).
    property bool on: false
    signal toggledTo(bool on)

    function _flip() {
        toggledTo(!on);
    }

    onClicked: _flip()
    // Checkable so that a screen reader hears the setting's state; the
    // store decides, so a click's own flip is undone at once.
    checkable: true
    checked: on
    onToggled: checked = Qt.binding(() => on)
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: on
    Accessible.onToggleAction: _flip()

    trailing: M3Switch {
        objectName: "rowSwitch"
        focusPolicy: Qt.NoFocus
        checked: switchTile.on
        Accessible.ignored: true
        // The click's own flip does not break the binding above: the
        // store's value is what the switch shows.
        onToggled: switchTile.toggledTo(checked)
    }
}
