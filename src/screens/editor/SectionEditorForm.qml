pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The section's fields above its azkar: a live preview card, the title,
// the icon and the colour, then the heading of the azkar with its add
// button (and, with none yet, a note and a button for the first).
Column {
    id: form

    required property SectionEditorScreenState screenState
    readonly property alias titleField: titleField

    // Either "إضافة ذكر" button.
    signal addZikrClicked
    // Enter in the title field.
    signal titleAccepted

    spacing: 8
    bottomPadding: 4

    Item {
        width: 1
        height: 4
    }

    // Live preview: the card as the sections tab will show it,
    // nothing counted today. It takes no input.
    SectionCard {
        id: preview
        objectName: "preview"
        width: parent.width
        section: form.screenState.draft
        completed: 0
        grid: false
        hasOptions: false
        enabled: false
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true
    }

    Item {
        width: 1
        height: 8
    }
    EditorCaption {
        width: parent.width
        text: "اسم القسم"
    }
    EditorTextField {
        id: titleField
        objectName: "titleField"
        width: parent.width
        accessibleName: "اسم القسم"
        hint: "مثال: أذكار السفر"
        hasError: form.screenState.showTitleError
        maximumLength: form.screenState.titleMaxLength
        EnterKey.type: Qt.EnterKeyDone
        Component.onCompleted: text = form.screenState.title
        onTextEdited: form.screenState.setTitle(text)
        onAccepted: form.titleAccepted()
        Connections {
            target: form.screenState
            // A section looked up after the field was made.
            function onChanged() {
                if (!form.screenState.hasChanges && titleField.text !== form.screenState.title)
                    titleField.text = form.screenState.title;
            }
        }
    }
    Text {
        objectName: "titleError"
        width: parent.width
        visible: form.screenState.showTitleError
        leftPadding: 16
        text: form.screenState.titleErrorText
        font: Theme.bodySmall.font
        color: Theme.error
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }

    Item {
        width: 1
        height: 8
    }
    EditorCaption {
        width: parent.width
        text: "الأيقونة"
    }
    Flow {
        objectName: "iconPicker"
        width: parent.width
        spacing: 8

        Repeater {
            model: form.screenState.iconChoices
            SectionIconTile {
                required property var modelData
                codePoint: modelData.codePoint
                label: modelData.label
                sectionColor: form.screenState.color
                selected: form.screenState.selectedIcon === modelData.codePoint
                onClicked: form.screenState.pickIcon(modelData.codePoint)
            }
        }
    }

    Item {
        width: 1
        height: 8
    }
    EditorCaption {
        width: parent.width
        text: "اللون"
    }
    Flow {
        objectName: "colorDots"
        width: parent.width
        spacing: 10
        padding: 4

        Repeater {
            model: form.screenState.colorChoices
            SectionColorDot {
                required property var modelData
                required property int index
                objectName: "colorDot" + index
                color: modelData
                accessibleName: "اللون " + (index + 1)
                selected: Qt.colorEqual(form.screenState.color, modelData)
                onClicked: form.screenState.pickColor(modelData)
            }
        }
    }

    Item {
        width: 1
        height: 8
    }
    Item {
        width: parent.width
        height: Math.max(heading.implicitHeight, addButton.implicitHeight)

        Text {
            id: heading
            objectName: "azkarHeading"
            anchors.left: parent.left
            anchors.right: addButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: form.screenState.azkarHeading
            font: Theme.titleMedium.font
            color: Theme.titleMedium.color
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        M3Button {
            id: addButton
            objectName: "addZikrButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            kind: "text"
            iconName: "add"
            text: "إضافة ذكر"
            onClicked: form.addZikrClicked()
        }
    }

    // Nothing in the list yet.
    Rectangle {
        objectName: "emptyAzkar"
        visible: form.screenState.azkarCount === 0
        width: parent.width
        height: visible ? emptyColumn.implicitHeight + 48 : 0
        radius: 20
        color: Theme.surfaceContainer
        border.width: 1
        border.color: Theme.outlineVariant

        Column {
            id: emptyColumn
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 12

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "format_quote"
                size: 36
                color: Theme.onSurfaceVariant
            }
            Text {
                width: parent.width
                text: "لم تُضف أي ذكر بعد"
                font: Theme.bodyMedium.font
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            M3Button {
                objectName: "addFirstZikrButton"
                anchors.horizontalCenter: parent.horizontalCenter
                kind: "tonal"
                iconName: "add"
                text: "إضافة أول ذكر"
                onClicked: form.addZikrClicked()
            }
        }
    }
}
