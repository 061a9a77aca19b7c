// Components handed to the kit's views (page frames, loaders, delegates) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui

// The builder's placeholder: one bar and four rounded blocks under a sweeping light.
NuvraScaffold {
    id: root

    objectName: "sessionBuilderLoading"
    backgroundColor: Theme.sessionLight
    panelColor: Theme.sessionsBackground
    bodyTopPadding: 120
    header: Component {
        Item {
            height: 56
            CustomBackButton {
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    ShimmerEffect {
        x: 24
        width: root.width - 48
        baseColor: Theme.grey300
        highlightColor: Theme.grey100

        PlaceholderShape {
            width: parent.width * 0.6
            height: 30
        }
        Repeater {
            model: 4
            PlaceholderShape {
                width: root.width - 48
                height: 85
                radius: 20
            }
        }
    }
}
