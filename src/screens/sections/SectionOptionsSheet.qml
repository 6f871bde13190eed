pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tazora

// A section's options, from its card's menu button: its avatar, title and
// number of azkar over the rows the page state offers for it.
BottomSheet {
    id: optionsSheet
    objectName: "optionsSheet"

    required property SectionsPageState pageState
    property string sectionType: ""
    readonly property var section: sectionType !== ""
                                   ? AppScope.library.sectionByTypeVariant(sectionType)
                                   : undefined
    readonly property var items: sectionType !== "" && visible
                                 ? optionsSheet.pageState.optionsFor(sectionType) : []

    accessibleName: section ? section.title : ""
    bottomSpacing: 12

    Row {
        width: parent.width
        leftPadding: 20
        rightPadding: 20
        bottomPadding: 12
        spacing: 14
        SectionAvatar {
            anchors.verticalCenter: parent.verticalCenter
            section: optionsSheet.section ? optionsSheet.section : null
            size: 44
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 44 - 14 - 40
            Text {
                width: parent.width
                text: optionsSheet.section ? optionsSheet.section.title : ""
                font: Theme.titleMedium.font
                color: Theme.titleMedium.color
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                width: parent.width
                text: optionsSheet.section ? Labels.azkarCount(optionsSheet.section.azkarCount) : ""
                font: Theme.bodySmall.font
                color: Theme.bodySmall.color
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
    Rectangle {
        width: parent.width
        height: Theme.divider.thickness
        color: Theme.divider.color
    }
    Repeater {
        model: optionsSheet.items
        OptionRow {
            required property var modelData
            objectName: "option_" + modelData.value
            width: optionsSheet.width
            text: modelData.text
            iconName: modelData.icon
            destructive: modelData.destructive
            onClicked: {
                const type = optionsSheet.sectionType;
                optionsSheet.close();
                optionsSheet.pageState.triggerOption(type, modelData.value);
            }
        }
    }

    component OptionRow: T.ItemDelegate {
        id: option
        property string iconName: ""
        property bool destructive: false
        readonly property color _ink: destructive ? Theme.error : Theme.onSurface

        implicitHeight: 52
        leftPadding: Theme.listTile.paddingHorizontal
        rightPadding: Theme.listTile.paddingHorizontal
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.role: Accessible.MenuItem
        Accessible.name: text
        Accessible.onPressAction: clicked()

        contentItem: Row {
            spacing: 16
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: option.iconName
                color: option.destructive ? Theme.error : Theme.listTile.iconColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: option.text
                font: Theme.listTile.titleFont
                color: option.destructive ? Theme.error : Theme.listTile.titleColor
            }
        }
        background: Item {
            StateLayer {
                color: option._ink
                hovered: option.hovered
                pressed: option.down
            }
            FocusRing {
                visible: option.visualFocus
                anchors.margins: 2
            }
        }
    }
}
