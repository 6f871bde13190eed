import QtQuick
import QtQuick.Templates as T
import Tazora

// A field of several lines for the editors: at least minimumLines tall,
// growing with its text, filled and rounded like the one-line fields.
T.TextArea {
    id: area

    property string hint: ""
    property bool hasError: false
    property string accessibleName: ""
    property int minimumLines: 4
    // Proportional line height, as Text.lineHeight would give.
    property real lineSpacing: 1.5

    readonly property real _lineHeight: fontInfo.height * lineSpacing

    FontMetrics {
        id: fontInfo
        font: area.font
    }

    implicitWidth: 280
    implicitHeight: Math.max(minimumLines * _lineHeight, contentHeight) + topPadding + bottomPadding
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
    wrapMode: TextEdit.Wrap
    horizontalAlignment: TextEdit.AlignLeft
    selectByMouse: true
    activeFocusOnTab: true
    // Tab leaves the field (Enter starts a new line).
    Keys.onTabPressed: event => {
        const next = nextItemInFocusChain(true);
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason);
    }
    Keys.onBacktabPressed: event => {
        const previous = nextItemInFocusChain(false);
        if (previous)
            previous.forceActiveFocus(Qt.BacktabFocusReason);
    }

    Accessible.role: Accessible.EditableText
    Accessible.multiLine: true
    Accessible.name: accessibleName !== "" ? accessibleName : hint
    Accessible.description: hint

    TextLineHeight {
        document: area.textDocument
        factor: area.lineSpacing
    }

    Text {
        x: area.leftPadding
        y: area.topPadding
        width: area.width - area.leftPadding - area.rightPadding
        visible: area.length === 0 && area.preeditText === ""
        text: area.placeholderText
        font: area.font
        color: area.placeholderTextColor
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }

    background: Rectangle {
        radius: Theme.textField.radius
        color: Theme.textField.fill
        border.width: area.activeFocus ? Theme.textField.focusedBorderWidth
                                       : Theme.textField.borderWidth
        border.color: area.hasError ? Theme.textField.errorColor
                    : area.activeFocus ? Theme.textField.focusedBorderColor
                    : Theme.textField.borderColor
    }
}
