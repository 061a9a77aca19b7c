import QtQuick
import Nuvra.Ui

// Loading shape of a title: a bar 200 x 24 and, 8 below, a bar 100 x 12.
Item {
    objectName: "titlePlaceholder"
    implicitWidth: 200 + 32
    implicitHeight: column.implicitHeight

    Column {
        id: column
        x: 16
        spacing: 8

        PlaceholderShape { width: 200; height: 24 }
        PlaceholderShape { width: 100; height: 12 }
    }
}
