import QtQuick
import Nuvra.Ui

// Inside the module's dialog: an exercise's name over its looping, silent video.
Column {
    id: root

    property var routeArguments: ({})

    objectName: "exerciseVideoDialog"
    spacing: 16

    Text {
        width: root.width
        text: root.routeArguments.name || ""
        font: Theme.titleLarge
        color: Theme.nuvraNavy
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    Item {
        width: root.width
        height: 250

        CachedVideoPlayerWidget {
            anchors.fill: parent
            url: root.routeArguments.videoUrl || ""
            height: 250
        }
    }
}
