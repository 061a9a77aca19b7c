import QtQuick
import Nuvra.Ui

// What a picture without a URL shows: a beige box with the empty-video picture and
// "No image found" over it.
Rectangle {
    id: root

    objectName: "emptyImage"
    implicitWidth: 150
    implicitHeight: 150
    radius: 10
    color: Theme.nuvraBeige
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("No image found")

    SvgIcon {
        anchors.centerIn: parent
        width: Math.max(0, Math.min(root.width, root.height) - 16)
        height: width
        source: "assets/empty_video.svg"
    }

    NuvraText {
        anchors.centerIn: parent
        width: parent.width - 16
        text: qsTr("No image found")
        font: Theme.titleSmall
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
