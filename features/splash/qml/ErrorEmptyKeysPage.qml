import QtQuick
import Nuvra.Ui

// Shown when the start page needs an id that the host did not give.
Rectangle {
    id: page

    property var routeArguments: ({})

    objectName: "errorEmptyKeysPage"
    color: Theme.pageBackground

    Text {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width)
        text: qsTr("apiKey & userId params are required")
        font: Theme.bodyMedium
        color: Theme.textColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
