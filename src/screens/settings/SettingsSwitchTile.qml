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

    // Checkable so that a screen reader hears the setting's state (and a
    // change of it: Orca reads the state of a focused check box as it
    // changes). A click's own flip is handed to the store before the
    // binding comes back, so the state changes once, not there and back
    // and there again; the store decides.
    checkable: true
    checked: on
    property bool _flippedByToggle: false
    onToggled: {
        _flippedByToggle = true;
        toggledTo(checked);
        checked = Qt.binding(() => on);
    }
    // Return and Enter click without a toggle.
    onClicked: {
        if (!_flippedByToggle)
            _flip();
        _flippedByToggle = false;
    }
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
