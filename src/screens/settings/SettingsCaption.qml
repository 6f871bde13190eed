pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// A small heading inside a group, above the control it names.
Text {
    font: Theme.titleSmall.font
    color: Theme.titleSmall.color
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
