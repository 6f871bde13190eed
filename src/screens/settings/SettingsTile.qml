pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// A settings row: icon, title, optional subtitle and a trailing item.
//
// A button rather than an item delegate: Qt 6.4 takes a control's
// accessible role from its type, not from Accessible.role, and a delegate
// reads as a list item, whose checked state a screen reader does not say
// as it changes. A checkable button reads as a check box.
T.AbstractButton {
    id: tile

    property string iconName: ""
    property string title: ""
    property string subtitle: ""
    property Item trailing: null
    // Shown like the others, but neither focusable nor pressable.
    property bool inert: false

    width: parent ? parent.width : 0
    implicitHeight: Math.max(subtitle !== "" ? 72 : 56, texts.implicitHeight + 16)
    leftPadding: Theme.listTile.paddingHorizontal
    rightPadding: Theme.listTile.paddingHorizontal
    spacing: 16
    hoverEnabled: !inert
    focusPolicy: inert ? Qt.NoFocus : Qt.StrongFocus
    text: title

    Keys.onReturnPressed: if (!inert) clicked()
    Keys.onEnterPressed: if (!inert) clicked()
    onTrailingChanged: if (trailing) trailing.parent = trailingSlot
    Component.onCompleted: if (trailing) trailing.parent = trailingSlot

    Accessible.role: inert ? Accessible.StaticText : Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.onPressAction: if (!inert) clicked()

    contentItem: Item {
        implicitHeight: texts.implicitHeight

        AppIcon {
            id: leading
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: tile.iconName
            color: Theme.listTile.iconColor
        }
        Column {
            id: texts
            anchors.left: leading.right
            anchors.leftMargin: tile.spacing
            anchors.right: trailingSlot.left
            anchors.rightMargin: trailingSlot.width > 0 ? tile.spacing : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                text: tile.title
                font: Theme.listTile.titleFont
                color: Theme.listTile.titleColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                width: parent.width
                visible: tile.subtitle !== ""
                text: tile.subtitle
                font: Theme.listTile.subtitleFont
                lineHeight: Theme.listTile.subtitleLineHeight
                color: Theme.listTile.subtitleColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        Item {
            id: trailingSlot
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            radius: 16
            color: Theme.onSurface
            opacity: tile.inert ? 0 : tile.down ? 0.12 : tile.hovered ? 0.08 : 0
        }
        FocusRing {
            visible: tile.visualFocus
            anchors.margins: 2
            shapeRadius: 16
        }
    }
}
