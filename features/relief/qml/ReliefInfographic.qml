import QtQuick
import Nuvra.Ui

// A page type without a view of its own: the flow cannot go on from here but by leaving.
Rectangle {
    objectName: "reliefInfographic"
    color: Theme.white

    Text {
        anchors.centerIn: parent
        text: qsTr("Infographic")
        font: Theme.bodyLarge
        color: Theme.nuvraNavy
    }
}
