import QtQuick
import Nuvra.Ui

// One flagged body segment: its name, and a square in the colour of its status.
RoundedContainer {
    id: root

    // {label, status, statusColor, beige}
    required property var flag

    objectName: "bodyFlagRow"
    radius: Theme.smallRadius
    color: flag.beige ? Theme.nuvraBeige : Theme.white
    implicitHeight: Math.max(label.implicitHeight, square.height) + 2 * 16
    Accessible.name: flag.label + ", " + flag.status

    Text {
        id: label
        objectName: "bodyFlagLabel"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: square.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.flag.label
        font: Theme.bodyLarge
        color: Theme.nuvraNavy
        wrapMode: Text.Wrap
    }

    DropShadowBox {
        anchors.fill: square
        radius: square.radius
        color: Theme.white
        offsetY: -4
        blur: 4
        visible: !Theme.hideDropShadow
    }

    DropShadowBox {
        anchors.fill: square
        radius: square.radius
        color: Theme.grey400
        offsetY: 4
        blur: 4
        visible: !Theme.hideDropShadow
    }

    Rectangle {
        id: square
        objectName: "bodyFlagStatus"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: 26
        radius: 5
        color: root.flag.statusColor
    }
}
