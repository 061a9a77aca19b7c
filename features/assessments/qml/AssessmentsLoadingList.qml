import QtQuick
import Nuvra.Ui

// The list's frame while it loads: a title bar and five list tiles under the sweep.
NuvraScaffold {
    objectName: "assessmentsLoadingList"
    backgroundColor: Theme.assessmentsLight
    panelColor: Theme.assessmentsBackground
    panelTop: 220
    bodyTopPadding: 72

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

            Item {
                width: parent.width
                height: 36 + 36
                PlaceholderShape {
                    x: 100
                    width: parent.width - 200
                    height: 36
                }
            }

            Repeater {
                model: 5
                ListTileContentPlaceholder {
                    width: parent.width
                }
            }
        }
    }
}
