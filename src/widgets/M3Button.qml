import QtQuick
import QtQuick.Templates as T
import Tazora

// A Material 3 button: "filled", "tonal", "outlined" or "text", with an
// optional leading icon. Activated by click, Space or Enter, and by a
// screen reader's press action.
T.Button {
    id: control

    property string kind: "filled"
    property string iconName: ""
    // Filled in the error colour (or error-coloured text) for destructive
    // answers.
    property bool destructive: false
    // Overrides for the few buttons drawn in fixed colours.
    property color containerColor: _defaultContainer()
    property color contentColor: _defaultContent()
    property real minimumHeight: _style.minHeight
    property real sidePadding: kind === "text" ? 12 : _style.paddingHorizontal

    readonly property var _style: kind === "outlined" ? Theme.outlinedButton
                                  : kind === "text" ? Theme.textButton : Theme.filledButton
    readonly property color _disabledContent: Qt.alpha(Theme.onSurface, 0.38)

    function _defaultContainer() {
        if (kind === "outlined" || kind === "text")
            return "transparent";
        if (!enabled)
            return Qt.alpha(Theme.onSurface, 0.12);
        if (kind === "tonal")
            return Theme.secondaryContainer;
        return destructive ? Theme.error : Theme.primary;
    }
    function _defaultContent() {
        if (!enabled)
            return _disabledContent;
        if (kind === "tonal")
            return Theme.onSecondaryContainer;
        if (kind === "filled")
            return destructive ? Theme.onError : Theme.onPrimary;
        return destructive ? Theme.error : Theme.primary;
    }
    function _activate() {
        if (enabled)
            clicked();
    }

    implicitWidth: Math.max(kind === "text" ? 48 : _style.minWidth,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(kind === "text" ? 40 : minimumHeight,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: sidePadding
    rightPadding: sidePadding
    topPadding: kind === "text" ? 8 : _style.paddingVertical
    bottomPadding: topPadding
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    font: _style.font

    Keys.onReturnPressed: _activate()
    Keys.onEnterPressed: _activate()

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: _activate()

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName !== ""
                name: control.iconName
                size: 18
                color: control.contentColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: control.contentColor
                elide: Text.ElideRight
            }
        }
    }

    background: Rectangle {
        implicitHeight: control.minimumHeight
        radius: height / 2
        color: control.containerColor
        border.width: control.kind === "outlined" ? control._style.borderWidth : 0
        border.color: control.enabled ? control._style.borderColor : Qt.alpha(Theme.onSurface, 0.12)

        StateLayer {
            radius: parent.radius
            color: control.contentColor
            hovered: control.hovered && control.enabled
            pressed: control.down
        }
        FocusRing {
            visible: control.visualFocus
            shapeRadius: parent.radius
        }
    }
}
