import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The next prescription, full screen: five seconds to get ready while its video plays.
Rectangle {
    id: root

    property var routeArguments: ({})

    objectName: "prescriptionPreviewDialog"
    color: Theme.nuvraBeige

    readonly property PrescriptionPreviewModel previewModel: PrescriptionPreviewModel {
        routeArguments: root.routeArguments
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 64
        spacing: 16

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 32

            RoundedButton {
                objectName: "previewBack"
                anchors.verticalCenter: parent.verticalCenter
                svg: "assets/icon_arrow_back.svg"
                color: Theme.iconsColor
                Accessible.name: qsTr("Back")
                onTap: root.previewModel.close()
            }
            Column {
                width: 100
                Text {
                    width: parent.width
                    text: qsTr("GET READY")
                    font: Theme.labelMedium
                    color: Theme.textColor
                    horizontalAlignment: Text.AlignHCenter
                }
                Text {
                    objectName: "previewCountdown"
                    width: parent.width
                    text: root.previewModel.countdownText
                    font: Theme.displayMedium
                    color: Theme.prescriptions
                    horizontalAlignment: Text.AlignHCenter
                    style: Theme.hideDropShadow ? Text.Normal : Text.Raised
                    styleColor: Theme.strongTextShadow
                }
            }
            RoundedButton {
                objectName: "previewNext"
                anchors.verticalCenter: parent.verticalCenter
                svg: "assets/icon_arrow_next.svg"
                color: Theme.iconsColor
                Accessible.name: qsTr("Next")
                onTap: root.previewModel.goToNextPrescription()
            }
        }

        Text {
            width: parent.width
            text: qsTr("NEXT PRESCRIPTION")
            font: Theme.labelSmall
            color: Theme.prescriptions
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "previewName"
            x: 24
            width: parent.width - 48
            text: root.previewModel.name
            font: Theme.headlineMedium
            color: Theme.nuvraNavy
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        RoundedContainer {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            height: 300

            Item {
                anchors.fill: parent
                clip: true
                CachedVideoPlayer {
                    anchors.fill: parent
                    url: root.previewModel.exerciseVideo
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
