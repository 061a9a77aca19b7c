import QtQuick
import Nuvra.Ui

// The placeholder highlight sweep: a band of highlightColor crossing the PlaceholderShapes
// inside it, over their baseColor, once per `period`. The shapes paint the band themselves
// (a gradient each), so nothing renders off-screen.
Item {
    id: root

    readonly property bool isPlaceholderSweep: true
    property color baseColor: Theme.sweepBase
    property color highlightColor: Theme.sweepHighlight
    property real bandWidth: Math.max(80, width * 0.4)
    property int period: 1500
    property real phase // 0..1: where the band is

    default property alias content: column.data

    objectName: "shimmerEffect"
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: root.period
        loops: Animation.Infinite
        running: root.visible
    }

    Column {
        id: column
        width: root.width
    }
}
