import QtQuick
import Nuvra.Ui

// One feature on the dashboard: its icon in a white circle, its title and what it offers.
RoundedContainer {
    id: root

    property string key
    property string title
    property string subtitle
    property string icon

    objectName: "dashboard-tile-" + root.key
    height: listTile.implicitHeight
    tappable: true
    Accessible.name: root.title

    Rectangle {
        id: listTile
        anchors.fill: parent
        implicitHeight: Math.max(leading.height, texts.height) + 2 * 24
        radius: 20
        color: Theme.dashboardTile

        DropShadowBox {
            anchors.fill: leading
            radius: leading.radius
            color: Theme.shadow
            offsetY: 3
            blur: 6
            visible: !Theme.hideDropShadow
        }

        Rectangle {
            id: leading
            objectName: "leading"
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            width: icon.width + 2 * 12
            height: width
            radius: width / 2
            color: Theme.white

            SvgIcon {
                id: icon
                objectName: "icon"
                anchors.centerIn: parent
                width: 24
                height: 24
                source: root.icon
                color: Theme.dashboardIconsColor
            }
        }

        Column {
            id: texts
            anchors.left: leading.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter

            Text {
                objectName: "title"
                width: parent.width
                text: root.title
                font: Theme.headlineSmall
                color: Theme.nuvraNavy
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "subtitle"
                width: parent.width
                text: root.subtitle
                font: Theme.bodyMedium
                color: Theme.nuvraGrey
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
