import QtQuick
import Nuvra.Ui
import Nuvra.Features

// Waits for the generated workout ("Tailoring to you..."), then gives way to its details; when
// nothing could be generated, says so with a way back.
Item {
    id: page

    property var routeArguments: ({})

    objectName: "sessionLoadingPage"

    SessionLoadingPageModel {
        id: loading
    }

    LoadingWidget {
        anchors.fill: parent
        showTexts: true
        visible: loading.phase === PagePhase.Loading
    }

    Rectangle {
        objectName: "sessionLoadingError"
        anchors.fill: parent
        visible: loading.phase === PagePhase.Error
        color: Theme.sessionLight

        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 32

            Text {
                width: parent.width
                text: qsTr("Workout not found with attributes selected")
                font: Theme.titleLarge
                color: Theme.nuvraNavy
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            FilledButton {
                objectName: "goBackButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("GO BACK")
                backgroundColor: Theme.sessionButton
                onClicked: loading.goBack()
            }
        }
    }
}
