import QtQuick
import Nuvra.Ui

// The instructions shown with a video: a vertical timeline, one tile per text in order, each
// with a white round indicator holding a dot outlined in `color`, joined by lines.
//   InstructionsList { instructions: ["Stand tall", "Bend the knees"]; color: Theme.assessments }
ListView {
    id: root

    property var instructions: []
    property color color: Theme.nuvraNavy

    readonly property real indicatorSize: 16

    objectName: "instructionsList"
    implicitWidth: 300
    implicitHeight: contentHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // Each entry carries what its tile draws: delegates see nothing of the list.
    model: (root.instructions || []).map((text, i, all) => ({
        text: String(text), first: i === 0, last: i === all.length - 1, color: root.color,
        indicator: root.indicatorSize
    }))
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Instructions")

    delegate: Item {
        id: tile

        required property var modelData

        width: ListView.view.width
        height: Math.max(48, label.implicitHeight + 24)

        // The connector to the tile above and to the one below.
        Rectangle {
            x: (tile.modelData.indicator - width) / 2
            y: 0
            width: 1
            height: tile.height / 2
            color: Theme.timelineConnector
            visible: !tile.modelData.first
        }
        Rectangle {
            x: (tile.modelData.indicator - width) / 2
            y: tile.height / 2
            width: 1
            height: tile.height / 2
            color: Theme.timelineConnector
            visible: !tile.modelData.last
        }

        DropShadowBox {
            anchors.fill: indicator
            radius: width / 2
            color: Theme.shadow
            offsetY: 1
            blur: 3
            visible: !Theme.hideDropShadow
        }
        Rectangle {
            id: indicator
            objectName: "indicator"
            width: tile.modelData.indicator
            height: width
            y: (tile.height - height) / 2
            radius: width / 2
            color: Theme.white

            Rectangle {
                objectName: "dot"
                anchors.centerIn: parent
                width: parent.width / 2
                height: width
                radius: width / 2
                color: Theme.transparent
                border.width: 1.0
                border.color: tile.modelData.color
            }
        }

        Text {
            id: label
            objectName: "instruction"
            anchors.left: indicator.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: tile.modelData.text
            font: Theme.bodyMedium
            color: Theme.textColor
            wrapMode: Text.Wrap
        }
    }
}
