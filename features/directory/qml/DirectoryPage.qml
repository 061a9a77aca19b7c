import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The hub for start pages the module does not know: the assessments and the prescriptions.
Rectangle {
    id: page

    property var routeArguments: ({})

    objectName: "directoryPage"
    color: Theme.pageBackground

    DirectoryModel {
        id: directory
    }

    Flickable {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: footer.top
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: body.width

            Item {
                width: 1
                height: 32
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Test your moves")
                font: Theme.bodyLarge
                color: Theme.textColor
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Assessments")
                font: Theme.headlineLarge
                color: Theme.assessments
            }

            Item {
                width: 1
                height: 8
            }

            DirectoryCard {
                objectName: "directory-card-assessments"
                anchors.horizontalCenter: parent.horizontalCenter
                name: qsTr("Assessments")
                picture: "assets/assessments_thumbnail.png"
                inkColor: Theme.assessments
                onTap: directory.openAssessments()
            }

            Item {
                width: 1
                height: 40
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Improve your moves")
                font: Theme.bodyLarge
                color: Theme.textColor
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Prescriptions")
                font: Theme.headlineLarge
                color: Theme.prescriptions
            }

            Item {
                width: 1
                height: 8
            }

            DirectoryCard {
                objectName: "directory-card-prescriptions"
                anchors.horizontalCenter: parent.horizontalCenter
                name: qsTr("Prescriptions")
                picture: "assets/prescriptions_thumbnail.png"
                inkColor: Theme.prescriptions
                onTap: directory.openPrescriptions()
            }
        }
    }

    // The app bar's shadow (elevation 3) falls on the body below it.
    DropShadowBox {
        anchors.fill: appBar
        color: Theme.appBarShadow
        offsetY: 2
        blur: 4
        visible: !Theme.hideDropShadow
    }

    Rectangle {
        id: appBar
        objectName: "appBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.nuvraNavy }
            GradientStop { position: 1; color: Theme.assessments }
        }

        Image {
            objectName: "logo"
            anchors.centerIn: parent
            source: "qrc:/assets/nuvra_logo_white.svg"
            // Drawn at three times its size, so it stays sharp on dense screens.
            sourceSize.height: 48
            height: 16
            width: implicitHeight > 0 ? implicitWidth * height / implicitHeight : 0
            smooth: true
        }
    }

    PoweredByBottom {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
