import QtQuick
import Nuvra.Ui

// What the health score page shows while it loads: the shapes of the title, the score card, the
// heading and four flag rows under the placeholder sweep.
StackScaffold {
    id: root

    objectName: "healthScoreScreenLoading"
    backgroundColor: Theme.healthScoreLight
    panelColor: Theme.healthScorePanel

    ShimmerEffect {
        width: parent.width
        baseColor: Theme.grey300
        highlightColor: Theme.grey100

        TitlePlaceholder {
            anchors.horizontalCenter: parent.horizontalCenter
        }

        Item { width: 1; height: 24 }

        PlaceholderShape {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 275
            height: 245
            radius: Theme.smallRadius
        }

        Item { width: 1; height: 48 }

        PlaceholderShape {
            x: 24
            width: 200
            height: 24
        }

        Item { width: 1; height: 16 }

        Column {
            x: 24
            spacing: 8

            Repeater {
                model: 4

                PlaceholderShape {
                    width: 110
                    height: 50
                    radius: Theme.smallRadius
                }
            }
        }
    }
}
