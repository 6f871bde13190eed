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
                }
            }
        }
    }
}
