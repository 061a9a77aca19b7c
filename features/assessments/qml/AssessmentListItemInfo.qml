import QtQuick
import Nuvra.Ui

// One card of the list: picture, name, description and the check mark when done.
Item {
    id: root

    property string name
    property string description
    property string thumbnailUrl
    property bool isCompleted

    signal tap

    objectName: "assessmentCard"
    implicitHeight: 82 + 24
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.onPressAction: root.tap()

    DropShadowBox {
        anchors.fill: parent
        radius: Theme.mediumRadius
        color: Theme.shadow
        offsetX: 2
        offsetY: 3
        blur: 6
        visible: !Theme.hideDropShadow
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.mediumRadius
        color: Theme.assessmentsItem
    }

    InkWell {
        anchors.fill: parent
        radius: Theme.mediumRadius
        onClicked: root.tap()
    }

    Rectangle {
        id: picture
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 82
        height: 82
        radius: Theme.smallRadius
        color: Theme.white
        clip: true

        CachedImage {
            anchors.fill: parent
            url: root.thumbnailUrl
            fillMode: Image.PreserveAspectFit
            radius: Theme.smallRadius
        }
    }

    Column {
        anchors.left: picture.right
        anchors.leftMargin: 16
        anchors.right: badge.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "cardName"
            width: parent.width
            text: root.name
            font: Theme.titleSmall
            color: Theme.nuvraBlack
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: root.description
            font: Theme.bodyMedium
            color: Theme.nuvraGrey
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    Item {
        id: badge
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 25
        height: 25

        IconStatus {
            objectName: "completedMark"
            anchors.fill: parent
            size: 25
            visible: root.isCompleted
        }
    }
}
