import QtQuick
import QtQuick.Templates as T
import Tazora

// A one-line field of the editors, filled and rounded, with a hint and an
// error look. Its accessible name is the caption it sits under.
T.TextField {
    id: field

    property string hint: ""
    property bool hasError: false
    property string accessibleName: ""

    implicitWidth: 280
    implicitHeight: Math.max(52, contentHeight + topPadding + bottomPadding)
    leftPadding: Theme.textField.paddingHorizontal
    rightPadding: Theme.textField.paddingHorizontal
    topPadding: Theme.textField.paddingVertical
    bottomPadding: Theme.textField.paddingVertical
    font: Theme.bodyLarge.font
    color: Theme.onSurface
    selectionColor: Qt.alpha(Theme.primary, 0.3)
    selectedTextColor: Theme.onSurface
    placeholderTextColor: Theme.textField.hintColor
    placeholderText: hint
    verticalAlignment: TextInput.AlignVCenter
    horizontalAlignment: TextInput.AlignLeft
    selectByMouse: true
    activeFocusOnTab: true

    Accessible.role: Accessible.EditableText
    Accessible.name: accessibleName !== "" ? accessibleName : hint
    Accessible.description: hint

    Text {
        x: field.leftPadding
        y: field.topPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height - field.topPadding - field.bottomPadding
        visible: field.length === 0 && field.preeditText === ""
        text: field.placeholderText
        font: field.font
        color: field.placeholderTextColor
        horizontalAlignment: field.horizontalAlignment === TextInput.AlignHCenter
                             ? Text.AlignHCenter : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    background: Rectangle {
        radius: Theme.textField.radius
        color: Theme.textField.fill
        border.width: field.activeFocus ? Theme.textField.focusedBorderWidth
                                        : Theme.textField.borderWidth
        border.color: field.hasError ? Theme.textField.errorColor
                    : field.activeFocus ? Theme.textField.focusedBorderColor
                    : Theme.textField.borderColor
    }
}
