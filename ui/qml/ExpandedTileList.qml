import QtQuick
import Nuvra.Ui

// A shrink-wrapped list of ExpandedTiles with at most one open: opening a tile closes the one
// that was open. `delegate` builds the tile for `index` (a required property); the list gives
// it its controller, and its one-open rule takes the place of the tile's own on-tap action.
// The tiles are `count` many, or one per row of `rows`, whose roles a tile takes as required
// properties. The controllers live as long as the list, so changing `count` or the rows keeps
// the open tile; a new `key` starts every tile closed.
Flickable {
    id: root

    property alias count: listModel.count
    property alias rows: listModel.rows
    property Component delegate
    property var key

    onKeyChanged: listModel.reset()
    readonly property alias model: listModel

    objectName: "expandedTileList"
    implicitWidth: 390
    implicitHeight: column.implicitHeight
    contentWidth: width
    contentHeight: column.implicitHeight
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    clip: contentHeight > height

    ExpandedTileListModel {
        id: listModel
    }

    Column {
        id: column
        width: root.width

        Repeater {
            model: listModel
            delegate: root.delegate
            onItemAdded: (index, item) => {
                item.width = Qt.binding(() => column.width)
                item.controller = listModel.controllerAt(index)
                item.listModel = listModel
                item.listIndex = index
            }
        }
    }
}
