pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// Counting with a screen reader: after each count only the number left is
// said ("2", not "بقي 2 من 3"), short enough to keep up with fast
// counting. Laid out like the page's other switch rows: the row takes the
// focus and is what a screen reader toggles; the switch shows the state.
T.ItemDelegate {
    id: tile
    objectName: "shortSpokenCountsRow"

    readonly property bool on: AppScope.settings.shortSpokenCounts

    function _flip() {
        AppScope.settings.shortSpokenCounts = !on;
    }

    width: parent ? parent.width : 0
    implicitHeight: Math.max(72, texts.implicitHeight + 16)
    leftPadding: Theme.listTile.paddingHorizontal
    rightPadding: Theme.listTile.paddingHorizontal
    spacing: 16
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    text: "نطق مختصر للعدّ"
    // Checkable so that a screen reader hears the state; the setting
    // decides, so a click's own flip is undone at once.
    checkable: true
    checked: on
    onToggled: checked = Qt.binding(() => on)
    onClicked: _flip()
    Keys.onReturnPressed: _flip()
    Keys.onEnterPressed: _flip()

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.description: subtitle.text
    Accessible.checkable: true
    Accessible.checked: on
    Accessible.onToggleAction: _flip()

    contentItem: Item {
        implicitHeight: texts.implicitHeight

        AppIcon {
            id: leading
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: "record_voice_over"
            color: Theme.listTile.iconColor
        }
        Column {
            id: texts
            anchors.left: leading.right
            anchors.leftMargin: tile.spacing
            anchors.right: toggle.left
            anchors.rightMargin: tile.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                text: tile.text
                font: Theme.listTile.titleFont
                color: Theme.listTile.titleColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                id: subtitle
                width: parent.width
                text: "يقول قارئ الشاشة بعد كل عدّة العدد المتبقي فقط"
                font: Theme.listTile.subtitleFont
                lineHeight: Theme.listTile.subtitleLineHeight
                color: Theme.listTile.subtitleColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        M3Switch {
            id: toggle
            objectName: "rowSwitch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.NoFocus
            checked: tile.on
            Accessible.ignored: true
            onToggled: AppScope.settings.shortSpokenCounts = checked
        }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            radius: 16
            color: Theme.onSurface
            opacity: tile.down ? 0.12 : tile.hovered ? 0.08 : 0
        }
        FocusRing {
            visible: tile.visualFocus
            anchors.margins: 2
            shapeRadius: 16
        }
    }
}
