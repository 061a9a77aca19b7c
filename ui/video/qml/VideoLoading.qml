import QtQuick
import Nuvra.Ui

// A video's loading state: a white rounded box filling its space, with a light grey highlight
// sweeping across it.
ShimmerEffect {
    id: root

    objectName: "videoLoading"
    implicitWidth: 300
    implicitHeight: 300
    baseColor: Theme.white
    highlightColor: Theme.sweepBase
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Loading video")

    PlaceholderShape {
        width: root.width
        height: root.height
        radius: Theme.mediumRadius
    }
}
