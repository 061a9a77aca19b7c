import QtQuick
import Nuvra.Ui

// Loading shape of a horizontal grid: a bar 180 x 12, then a row of three rounded squares.
Item {
    id: root

    objectName: "gridContentPlaceholder"
    implicitWidth: 390
    implicitHeight: column.implicitHeight + 24
    clip: true

    Column {
        id: column
        x: 16
        width: root.width - 32
        spacing: 16

        PlaceholderShape { width: 180; height: 12 }

        Row {
            height: 150
            spacing: 8

            Repeater {
                model: 3
                PlaceholderShape { width: 150; height: 150; radius: 20 }
            }
        }
    }
}
