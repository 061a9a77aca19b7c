import QtQuick
import Nuvra.Ui

// Placeholder blocks where the title card, the countdown, the video and the controls will be.
NuvraScaffold {
    id: root

    objectName: "prescriptionLoading"
    backgroundColor: Theme.prescriptionsLight
    panelColor: Theme.prescriptionsBackground
    panelTop: 200

    ShimmerEffect {
        y: 40
        width: root.width
        height: root.height - 40

        Column {
            width: root.width
            spacing: 24

            PlaceholderShape { anchors.horizontalCenter: parent.horizontalCenter; width: 225; height: 110; radius: 20 }
            PlaceholderShape { anchors.horizontalCenter: parent.horizontalCenter; width: 100; height: 50; radius: 10 }
            PlaceholderShape { anchors.horizontalCenter: parent.horizontalCenter; width: 300; height: 300; radius: 20 }
            PlaceholderShape { anchors.horizontalCenter: parent.horizontalCenter; width: 300; height: 125; radius: 20 }
            PlaceholderShape { anchors.horizontalCenter: parent.horizontalCenter; width: 160; height: 20; radius: 10 }
        }
    }
}
