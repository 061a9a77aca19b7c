import QtQuick
import Nuvra.Ui

// One of the module's SVG assets drawn at the item's size; with `color` every painted pixel
// takes that colour (source-in), without it the picture keeps its own colours.
Item {
    id: root

    property string source // an asset path, for example "assets/icon_close.svg"
    property var color // undefined: no tint

    readonly property bool tinted: color !== undefined && color !== null
    readonly property color _tint: tinted ? color : Theme.transparent

    implicitWidth: 24
    implicitHeight: 24

    Image {
        id: image
        objectName: "svgImage"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        sourceSize.width: Math.max(1, Math.round(root.width))
        sourceSize.height: Math.max(1, Math.round(root.height))
        source: root.source === "" ? ""
              : "image://nuvraicon/" + root.source
                + (root.tinted ? "?color=" + String(root._tint).replace("#", "") : "")
    }
}
