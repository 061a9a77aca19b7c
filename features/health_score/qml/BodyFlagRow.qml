import QtQuick
import Nuvra.Ui

// One flagged body segment: its name, and a square in the colour of its status.
RoundedContainer {
    id: root

    // A row of the page model's flags: rows alternate beige and white.
    required property string label
    required property string status
    required property color statusColor
    required property bool beige

    objectName: "bodyFlagRow"
    radius: Theme.smallRadius
    color: root.beige ? Theme.nuvraBeige : Theme.white
    implicitHeight: Math.max(labelText.implicitHeight, square.height) + 2 * 16
    Accessible.name: root.label + ", " + root.status

    Text {
        id: labelText
        objectName: "bodyFlagLabel"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: square.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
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
        color: root.statusColor
    }
}
