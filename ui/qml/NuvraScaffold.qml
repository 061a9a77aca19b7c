import QtQuick
import Nuvra.Ui

// The module's page frame, back to front: the page in backgroundColor; a panel as large as the
// page from panelTop down, its top corners rounded; the body (or the content given inline),
// pushed down by bodyTopPadding; the header row 48 from the top and 24 from the sides; the
// floating action button at the bottom centre.
Rectangle {
    id: root

    property color backgroundColor: Theme.pageBackground
    property var panelColor // undefined: white
    property real panelTop: 0
    property real bodyTopPadding: 0
    property Component body
    property Component header
    property Component floatingActionButton
    property real headerTop: 48

    default property alias content: bodyArea.data
    readonly property alias bodyItem: bodyLoader.item
    readonly property alias headerItem: headerLoader.item
    readonly property alias panel: panel

    implicitWidth: 390
    implicitHeight: 844
    color: backgroundColor

    ScaffoldStyle {
        id: style
        kind: ScaffoldStyle.Nuvra
        panelColor: root.panelColor
    }

    Rectangle {
        id: panel
        objectName: "panel"
        y: root.panelTop
        width: root.width
        height: root.height
        radius: 20
        color: style.panel

        Rectangle {
            // square bottom corners
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    Item {
        id: bodyArea
        objectName: "body"
        anchors.fill: parent
        anchors.topMargin: root.bodyTopPadding

        Loader {
            id: bodyLoader
            anchors.fill: parent
            active: root.body !== null
            sourceComponent: root.body
        }
    }

    Loader {
        id: headerLoader
        objectName: "header"
        x: 24
        y: root.headerTop
        width: root.width - 48
        active: root.header !== null
        sourceComponent: root.header
    }

    Loader {
        objectName: "floatingActionButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        active: root.floatingActionButton !== null
        sourceComponent: root.floatingActionButton
    }
}
