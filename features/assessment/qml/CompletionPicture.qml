import QtQuick
import Nuvra.Ui

// The middle of a completion dialog: white bars at both edges and the picture card between
// them, with the check badge on its upper right corner.
Item {
    id: root

    default property alias picture: card.data

    implicitWidth: 390
    implicitHeight: 273 + 18

    component Bar: Item {
        id: bar
        property bool leftEdge
        width: 25
        height: 265
        DropShadowBox {
            anchors.fill: parent
            radius: 20
            color: Theme.shadow
            offsetX: 2
            offsetY: 3
            blur: 6
            visible: !Theme.hideDropShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: Theme.white
        }
        Rectangle { // the square corners against the screen's edge
            x: bar.leftEdge ? 0 : parent.width - 20
            width: 20
            height: parent.height
            color: Theme.white
        }
    }

    Bar {
        leftEdge: true
        anchors.left: parent.left
        anchors.verticalCenter: cardFrame.verticalCenter
    }
    Bar {
        leftEdge: false
        anchors.right: parent.right
        anchors.verticalCenter: cardFrame.verticalCenter
    }

    Item {
        id: cardFrame
        anchors.horizontalCenter: parent.horizontalCenter
        y: 18
        width: 285
        height: 273

        DropShadowBox {
            anchors.fill: parent
            radius: Theme.mediumRadius
            color: Theme.shadow
            offsetX: 2
            offsetY: 3
            blur: 6
            visible: !Theme.hideDropShadow
        }
        Rectangle {
            id: card
            objectName: "pictureCard"
            anchors.fill: parent
            radius: Theme.mediumRadius
            color: Theme.white
            clip: true
        }
        IconStatus {
            anchors.horizontalCenter: parent.right
            anchors.verticalCenter: parent.top
            size: 35
        }
    }
}
