import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tazora

ApplicationWindow {
    id: window

    width: 420
    height: 820
    visible: true
    title: "تازورا"

    // Mirrors every control and layout: the whole app reads right to left.
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Material.theme: AppScope.settings.themeMode === AppSettings.Dark ? Material.Dark
                  : AppScope.settings.themeMode === AppSettings.Light ? Material.Light
                  : Material.System
    Material.primary: "#0E6B5C"
    Material.accent: "#0E6B5C"

    Shortcut {
        sequences: ["Ctrl+Q"]
        context: Qt.ApplicationShortcut
        onActivated: window.close()
    }

    StackView {
        id: navigator
        objectName: "navigator"
        anchors.fill: parent
        initialItem: libraryOverview
    }

    // Until the home shell lands: the library's sections, so the app shows
    // it runs on real data.
    Component {
        id: libraryOverview

        Page {
            header: ToolBar {
                Label {
                    anchors.fill: parent
                    anchors.margins: 12
                    text: "تازورا"
                    font.pixelSize: 20
                    font.bold: true
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                }
            }

            ListView {
                id: sectionList
                objectName: "sectionList"
                anchors.fill: parent
                model: AppScope.library.sections
                delegate: ItemDelegate {
                    required property var modelData
                    width: ListView.view.width
                    text: modelData.title + " — " + modelData.azkarCount
                    Accessible.name: text
                    onClicked: navigator.push(sectionTexts, { shownSection: modelData })
                }
            }
        }
    }

    Component {
        id: sectionTexts

        Page {
            required property var shownSection
            title: shownSection.title

            header: ToolBar {
                ToolButton {
                    id: back
                    anchors.right: parent.right
                    text: "رجوع"
                    Accessible.name: text
                    onClicked: navigator.pop()
                }
                Label {
                    anchors.fill: parent
                    anchors.rightMargin: back.width + 8
                    anchors.leftMargin: 12
                    text: shownSection.title
                    font.pixelSize: 20
                    font.bold: true
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                }
            }

            ListView {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                clip: true
                model: shownSection.azkar
                delegate: Label {
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: 20
                    text: (index + 1) + ". " + modelData.text.trim() + "  [" + modelData.count + "]"
                }
            }
        }
    }
}
