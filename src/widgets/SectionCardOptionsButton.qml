pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// The section card's options button.
M3IconButton {
    objectName: "optionsButton"
    iconName: "more_vert"
    tooltip: "خيارات القسم"
    iconColor: Theme.onSurfaceVariant
    minimumSize: 40
}
