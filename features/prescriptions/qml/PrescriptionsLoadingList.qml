import QtQuick
import Nuvra.Ui

// The list's placeholder: the heading's two bars and three grid rows under the sweep.
NuvraScaffold {
    id: root

    objectName: "prescriptionsLoadingList"
    backgroundColor: Theme.prescriptionsLight
    panelColor: Theme.prescriptionsBackground
    panelTop: 200
    bodyTopPadding: 48

    ShimmerEffect {
        y: 43
        width: root.width

        Column {
            width: root.width
            spacing: 12

            PlaceholderShape { anchors.horizontalCenter: parent.horizontalCenter; width: 150; height: 36; radius: 8 }
            PlaceholderShape { anchors.horizontalCenter: parent.horizontalCenter; width: 250; height: 16; radius: 8 }
            Item { width: 1; height: 80 }
            GridContentPlaceholder { width: root.width }
            GridContentPlaceholder { width: root.width }
            GridContentPlaceholder { width: root.width }
        }
    }

    // The header row: 48 from the top (the body starts there) and 24 from the left.
    CustomBackButton {
        x: 24
    }
}
