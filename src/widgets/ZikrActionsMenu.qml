pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// The long-press menu of one zikr: its first lines, then favourite, copy,
// copy with the note, share, the note and, when the caller can, a reset.
// A choice closes the sheet first and then acts. The note and the reset
// are the caller's to carry out (infoRequested, resetRequested).
BottomSheet {
    id: sheet

    property var zikr
    property bool withReset: false
    // Built when the sheet opens, so the heart shows the state of then.
    property var items: []

    signal infoRequested(var zikr)
    signal resetRequested(var zikr)

    function show(zikr, withReset) {
        sheet.zikr = zikr;
        sheet.withReset = withReset;
        sheet.items = ZikrActions.menuItems(zikr, withReset);
        open();
    }

    function _choose(value) {
        const chosen = sheet.zikr;
        close();
        if (ZikrActions.perform(value, chosen))
            return;
        if (value === "info")
            infoRequested(chosen);
        else if (value === "reset")
            resetRequested(chosen);
    }

    accessibleName: "قائمة الذكر"

    Text {
        x: 20
        width: parent.width - 40
        bottomPadding: 12
        text: sheet.zikr ? ZikrActions.menuTitle(sheet.zikr) : ""
        maximumLineCount: 2
        elide: Text.ElideRight
        wrapMode: Text.Wrap
        font: Theme.bodyMedium.font
        lineHeight: Theme.bodyMedium.lineHeight
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignLeft
    }
    Rectangle {
        width: parent.width
        height: Theme.divider.thickness
        color: Theme.divider.color
    }
    Repeater {
        model: sheet.items

        T.ItemDelegate {
            id: row
            required property var modelData
            objectName: "menuItem_" + modelData.value
            width: sheet.width
            implicitHeight: 56
            leftPadding: Theme.listTile.paddingHorizontal
            rightPadding: Theme.listTile.paddingHorizontal
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            text: modelData.label
            onClicked: sheet._choose(modelData.value)
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Accessible.role: Accessible.MenuItem
            Accessible.name: text
            Accessible.onPressAction: clicked()

            contentItem: Row {
                spacing: 16
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.modelData.icon
                    color: row.modelData.iconInErrorColor ? Theme.error : Theme.listTile.iconColor
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.text
                    font: Theme.listTile.titleFont
                    color: Theme.listTile.titleColor
                }
            }
            background: Rectangle {
                color: row.down ? Qt.alpha(Theme.onSurface, 0.12)
                     : row.hovered ? Qt.alpha(Theme.onSurface, 0.08) : "transparent"
                FocusRing {
                    visible: row.visualFocus
                    anchors.margins: 2
                }
            }
        }
    }
}
