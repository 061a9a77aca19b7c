import QtQuick
import Nuvra.Ui

// Loading shape of a list tile: a rounded square 80 x 80, then two bars.
Item {
    id: root

    objectName: "listTileContentPlaceholder"
    implicitWidth: 390
    implicitHeight: 108 + 12

    Row {
        x: 16
        height: 108
        spacing: 12

        PlaceholderShape {
            anchors.verticalCenter: parent.verticalCenter
            width: 80
            height: 80
            radius: 10
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            PlaceholderShape { width: 100; height: 15 }
            PlaceholderShape { width: 200; height: 10 }
        }
    }
}
