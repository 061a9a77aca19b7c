import QtQuick
import Nuvra.Ui

// What a missing video shows: a beige rounded box with the empty-video picture and
// "No video found for this exercise" over it.
Rectangle {
    id: root

    objectName: "emptyVideo"
    implicitWidth: 250
    implicitHeight: 120
    radius: Theme.mediumRadius
    color: Theme.nuvraBeige
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("No video found for this exercise")

    SvgIcon {
        anchors.centerIn: parent
        height: Math.min(85, root.height)
        width: height
        source: "assets/empty_video.svg"
    }

    Text {
        anchors.centerIn: parent
        width: parent.width - 16
        // In a small box the lines that do not fit end in an ellipsis, inside the box.
        height: Math.min(implicitHeight, parent.height - 8)
        text: qsTr("No video found for this exercise")
        font: Theme.titleSmall
        color: Theme.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }
}
