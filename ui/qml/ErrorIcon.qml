import QtQuick
import Nuvra.Ui

// A picture that could not be loaded: a grey disc with an exclamation mark.
Item {
    id: root

    property color color: Theme.nuvraGrey

    objectName: "errorIcon"
    implicitWidth: 32
    implicitHeight: 32
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Image could not be loaded")

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        radius: width / 2
        color: root.color

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.22
            width: parent.width * 0.12
            height: parent.height * 0.36
            radius: width / 2
            color: Theme.white
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.66
            width: parent.width * 0.13
            height: width
            radius: width / 2
            color: Theme.white
        }
    }
}
