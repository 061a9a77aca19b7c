import QtQuick
import Nuvra.Ui

// One exercise of the session details: its picture, its name and an info button.
RoundedContainer {
    id: root

    property string exerciseName
    property string imageUrl

    signal info

    implicitHeight: 80
    color: Theme.sessionsItem

    Rectangle {
        id: frame
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        height: 64
        radius: Theme.smallRadius
        color: Theme.white
        clip: true

        CachedImage {
            anchors.centerIn: parent
            width: 55
            height: 55
            url: root.imageUrl
            fillMode: Image.PreserveAspectCrop
        }
    }

    Text {
        anchors.left: frame.right
        anchors.leftMargin: 16
        anchors.right: infoButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.exerciseName
        font: Theme.titleSmall
        color: Theme.nuvraNavy
        elide: Text.ElideRight
    }

    RoundedButton {
        id: infoButton
        objectName: "exerciseInfoButton"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        svg: "assets/icon_info.svg"
        color: Theme.iconsColor
        hideDropShadow: true
        Accessible.name: qsTr("About %1").arg(root.exerciseName)
        onTap: root.info()
    }
}
