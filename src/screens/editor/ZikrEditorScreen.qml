pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tazora

// The form of one zikr: its text, its count and an optional note. Stores
// nothing: ZikrEditorScreenState decides, and the zikr saved here goes back
// to the opener through doneCallback (see Navigator.openZikrEditor).
FocusScope {
    id: screen

    // Set once by the navigator.
    property var initial: null
    property var doneCallback: null
    property int navigatorKey: -1

    readonly property alias screenState: zikrState
    // The leave dialog (a popup, outside the item tree).
    readonly property alias discardDialog: discardDialog
    property bool _finished: false

    // The system back action (from the root window): the leave rule.
    function handleBack() {
        zikrState.requestClose();
        return true;
    }

    function _finish(result) {
        if (_finished)
            return;
        _finished = true;
        zikrState.close();
        const callback = doneCallback;
        Navigator.close(navigatorKey);
        if (callback)
            callback(result ? result : null);
    }

    // Keeps an item in view: the one with the keyboard focus, or one a
    // test is about to click.
    function reveal(item) {
        FocusReveal.reveal(form, item, 16);
    }

    StackView.onActivated: {
        if (zikrState.isNew && !zikrState.closed)
            textField.forceActiveFocus();
        else
            forceActiveFocus();
    }
    StackView.onRemoved: _finish(null)
    Component.onDestruction: _finish(null)

    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() {
            if (screen.StackView.status === StackView.Active)
                screen.reveal(screen.Window.window.activeFocusItem);
        }
    }

    Shortcut {
        // The linter of Qt 6.4 does not see QtQuick's StandardKey.
        sequences: [StandardKey.Save] // qmllint disable unqualified
        enabled: screen.StackView.status === StackView.Active && !zikrState.closed
        onActivated: zikrState.save()
    }

    ZikrEditorScreenState {
        id: zikrState
        initial: screen.initial
        onCloseRequested: result => screen._finish(result)
        onDiscardConfirmationRequested: discardDialog.open()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    EditorAppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        z: 1
        title: zikrState.screenTitle
        onCloseClicked: zikrState.requestClose()
        onSaveClicked: zikrState.save()
    }

    Flickable {
        id: form
        objectName: "zikrForm"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onMovementStarted: Qt.inputMethod.hide()

        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: 16
            y: 8
            width: form.width - 32
            spacing: 8

            EditorCaption {
                width: parent.width
                text: "نص الذكر"
            }
            EditorTextArea {
                id: textField
                objectName: "zikrTextField"
                width: parent.width
                accessibleName: "نص الذكر"
                hint: "اكتب نص الذكر هنا…"
                hasError: zikrState.showTextError
                minimumLines: 5
                lineSpacing: 1.8
                font.family: AppFonts.loaded("ArbFONTS-Amiri")
                font.pixelSize: 20
                text: zikrState.text
                onTextChanged: if (text !== zikrState.text) zikrState.setText(text)
            }
            Item {
                width: parent.width
                height: visible ? textError.implicitHeight : 0
                visible: zikrState.showTextError

                Text {
                    id: textError
                    objectName: "textError"
                    width: parent.width
                    leftPadding: 16
                    text: zikrState.textErrorText
                    font: Theme.bodySmall.font
                    color: Theme.error
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
            }

            Item {
                width: 1
                height: 8
            }
            EditorCaption {
                width: parent.width
                text: "عدد التكرار"
            }
            Item {
                width: parent.width
                height: countField.height

                M3IconButton {
                    id: minusButton
                    objectName: "minusButton"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    variant: "tonal"
                    iconName: "remove"
                    tooltip: "إنقاص"
                    minimumSize: 48
                    enabled: zikrState.canDecrement
                    onClicked: zikrState.decrement()
                }
                EditorTextField {
                    id: countField
                    objectName: "countField"
                    anchors.left: minusButton.right
                    anchors.leftMargin: 12
                    anchors.right: plusButton.left
                    anchors.rightMargin: 12
                    accessibleName: "عدد التكرار"
                    horizontalAlignment: TextInput.AlignHCenter
                    font: Theme.titleLarge.font
                    maximumLength: countState.maxLength
                    inputMethodHints: Qt.ImhDigitsOnly
                    // Western, Arabic-Indic and Persian digits; the state
                    // writes them all as Western digits.
                    validator: RegularExpressionValidator {
                        regularExpression: /[0-9٠-٩۰-۹]*/
                    }
                    Component.onCompleted: text = countState.text
                    onTextEdited: countState.edit(text)
                    onAccepted: {
                        countState.finish();
                        focus = false;
                        screen.forceActiveFocus();
                    }
                    onActiveFocusChanged: if (!activeFocus) countState.finish()

                    CountFieldState {
                        id: countState
                        max: zikrState.maxCount
                        value: zikrState.count
                        onValueEdited: value => zikrState.count = value
                        onTextChanged: if (countField.text !== text) countField.text = text
                    }
                }
                M3IconButton {
                    id: plusButton
                    objectName: "plusButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    variant: "tonal"
                    iconName: "add"
                    tooltip: "زيادة"
                    minimumSize: 48
                    enabled: zikrState.canIncrement
                    onClicked: zikrState.increment()
                }
            }
            Flow {
                objectName: "quickCounts"
                width: parent.width
                spacing: 8
                topPadding: 4

                Repeater {
                    model: zikrState.quickCounts
                    M3ChoiceChip {
                        required property int modelData
                        objectName: "quickCount" + modelData
                        text: String(modelData)
                        // A bare number says nothing when read out.
                        Accessible.name: Labels.times(modelData)
                        selected: zikrState.count === modelData
                        onClicked: zikrState.count = modelData
                    }
                }
            }

            Item {
                width: 1
                height: 8
            }
            EditorCaption {
                width: parent.width
                text: "الفضل أو المصدر (اختياري)"
            }
            EditorTextArea {
                id: infoField
                objectName: "zikrInfoField"
                width: parent.width
                accessibleName: "الفضل أو المصدر (اختياري)"
                hint: "مثال: رواه مسلم…"
                minimumLines: 4
                lineSpacing: 1.7
                text: zikrState.info
                onTextChanged: if (text !== zikrState.info) zikrState.setInfo(text)
            }
            Text {
                objectName: "helpLine"
                width: parent.width
                text: zikrState.helpText
                font: Theme.bodySmall.font
                lineHeight: Theme.bodySmall.lineHeight
                color: Theme.bodySmall.color
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    M3Dialog {
        id: discardDialog
        objectName: "discardDialog"
        title: zikrState.discardTitle
        text: zikrState.discardText
        rejectText: zikrState.discardKeepText
        acceptText: zikrState.discardConfirmText
        onAccepted: zikrState.answerDiscard(true)
        onRejected: zikrState.answerDiscard(false)
        onClosed: if (!screen._finished) screen.forceActiveFocus()
    }
}
