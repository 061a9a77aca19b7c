import QtQuick
import Nuvra.Ui

// The assessment screen while its assessment loads: its frame with placeholders.
NuvraScaffold {
    objectName: "assessmentLoading"
    backgroundColor: Theme.assessmentsLight
    panelColor: Theme.assessmentsBackground
    panelTop: 72
    bodyTopPadding: 80

    header: Component {
        Item {
            implicitHeight: 35
            CustomBackButton {
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    ShimmerEffect {
        objectName: "placeholders"
        width: parent.width
        baseColor: Theme.grey300
        highlightColor: Theme.grey100

        Column {
            width: parent.width
            topPadding: 32
            spacing: 24

            PlaceholderShape {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 280
                height: 28
                radius: 8
            }
            PlaceholderShape {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 14
            }
            PlaceholderShape {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 342
                height: 240
                radius: 20
            }
            PlaceholderShape {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 342
                height: 24
                radius: 12
            }
        }
    }
}
