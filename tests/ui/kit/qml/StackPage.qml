import QtQuick
import Nuvra.Ui

// StackScaffold without a panel colour (the panel is transparent), a dark strip with the
// module's close button, and a themed PoweredByBottom.
Item {
    property var routeArguments: ({})
    width: 390
    height: 844

    StackScaffold {
        objectName: "galleryStack"
        anchors.fill: parent
        backgroundColor: Theme.dashboard

        Column {
            x: 24
            width: parent.width - 48
            spacing: 12

            AppBarSpacing {}

            Rectangle {
                width: parent.width
                height: 56
                radius: 10
                color: Theme.nuvraNavy
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    text: "Dark header"
                    font: Theme.titleLarge
                    color: "white"
                }
                CloseSdkButton {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            Repeater {
                model: 3
                RoundedContainer {
                    id: card
                    required property int index
                    width: parent.width
                    height: 80
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 20
                        text: "Card " + (card.index + 1)
                        font: Theme.titleMedium
                        color: Theme.nuvraNavy
                    }
                }
            }
        }
    }

    PoweredByBottom {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        backgroundColor: Theme.nuvraBeige
    }
}
