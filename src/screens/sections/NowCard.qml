import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import Tazora

// The card that suggests the section of the hour: what it is, how far
// today's reading of it has come, and a button that opens it.
T.AbstractButton {
    id: now
    objectName: "nowCard"

    required property SectionsPageState pageState

    implicitHeight: Math.max(nowColumn.implicitHeight, 88) + 40
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    onClicked: now.pageState.openNowSection()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: now.pageState.nowCaption + "، " + now.pageState.nowTitle + "، "
                     + now.pageState.nowStatus
    Accessible.onPressAction: clicked()

    background: Item {
        // Diagonal, from the top-start corner (top right, right to
        // left) to the bottom-end corner.
        Shape {
            anchors.fill: parent
            layer.enabled: true
            layer.samples: 4
            ShapePath {
                id: outline
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: now.LayoutMirroring.enabled ? now.width : 0
                    y1: 0
                    x2: now.LayoutMirroring.enabled ? 0 : now.width
                    y2: now.height
                    GradientStop { position: 0; color: Theme.nowCard.gradientStart }
                    GradientStop { position: 1; color: Theme.nowCard.gradientEnd }
                }
                readonly property real r: Theme.nowCard.radius
                startX: outline.r
                startY: 0
                PathLine { x: now.width - outline.r; y: 0 }
                PathArc { x: now.width; y: outline.r; radiusX: outline.r; radiusY: outline.r }
                PathLine { x: now.width; y: now.height - outline.r }
                PathArc { x: now.width - outline.r; y: now.height; radiusX: outline.r; radiusY: outline.r }
                PathLine { x: outline.r; y: now.height }
                PathArc { x: 0; y: now.height - outline.r; radiusX: outline.r; radiusY: outline.r }
                PathLine { x: 0; y: outline.r }
                PathArc { x: outline.r; y: 0; radiusX: outline.r; radiusY: outline.r }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.nowCard.radius
            color: Theme.nowCard.stateColor
            opacity: now.down ? 0.10 : now.hovered ? 0.05 : 0
        }
        FocusRing {
            visible: now.visualFocus
            shapeRadius: Theme.nowCard.radius
        }
    }

    contentItem: Item {
        Column {
            id: nowColumn
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: ring.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                text: now.pageState.nowCaption
                font: Theme.bodySmall.font
                color: Theme.nowCard.captionColor
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "nowTitle"
                width: parent.width
                text: now.pageState.nowTitle
                font: Theme.titleLarge.font
                color: Theme.nowCard.titleColor
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "nowStatus"
                width: parent.width
                text: now.pageState.nowStatus
                font: Theme.bodyMedium.font
                color: Theme.nowCard.statusColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Item {
                width: 1
                height: 14
            }
            M3Button {
                objectName: "nowButton"
                kind: "filled"
                text: now.pageState.nowButtonText
                iconName: now.pageState.nowButtonIcon
                containerColor: Theme.nowCard.buttonColor
                contentColor: Theme.nowCard.buttonTextColor
                minimumHeight: 42
                sidePadding: 18
                onClicked: now.pageState.openNowSection()
            }
        }
        Item {
            id: ring
            objectName: "nowRing"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 88
            height: 88
            RingPainter {
                anchors.fill: parent
                progress: now.pageState.nowProgress
                strokeWidth: 6
                trackColor: Theme.nowCard.ringTrackColor
                color: Theme.nowCard.ringColor
            }
            AppIcon {
                anchors.centerIn: parent
                name: now.pageState.nowRingIcon
                size: 34
                color: Theme.nowCard.ringColor
            }
        }
    }
}
