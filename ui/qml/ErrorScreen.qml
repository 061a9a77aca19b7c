import QtQuick
import Nuvra.Ui

// The screen a feature shows when loading failed: "Something went wrong." and "GO BACK", which
// goes one route back, or leaves the module on its first screen.
NuvraScaffold {
    id: root

    objectName: "errorScreen"
    backgroundColor: Theme.errorBackground
    panelTop: 200
    bodyTopPadding: 72

    BackButtonController {
        id: controller
    }

    Column {
        x: 24
        width: root.width - 48

        AppBarSpacing {}

        RoundedContainer {
            width: parent.width
            height: 230

            Column {
                anchors.verticalCenter: parent.verticalCenter
                x: 24
                width: parent.width - 48
                spacing: 48

                Text {
                    width: parent.width
                    leftPadding: 16
                    rightPadding: 16
                    text: qsTr("Something went wrong.")
                    font.family: Theme.headlineSmall.family
                    font.pixelSize: Theme.headlineSmall.pixelSize
                    font.weight: 800
                    color: Theme.nuvraNavy
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                FilledButton {
                    objectName: "goBackButton"
                    width: parent.width
                    text: qsTr("GO BACK")
                    onClicked: controller.activate()
                }
            }
        }
    }
}
