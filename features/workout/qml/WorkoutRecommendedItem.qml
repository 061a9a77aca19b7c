import QtQuick
import Nuvra.Ui

// A recommended session: its picture beside its name, length and description.
RoundedContainer {
    id: root

    required property real templateId
    required property string name
    required property string imageUrl
    required property string durationText
    required property string description

    signal selected

    objectName: "recommendedItem-" + root.templateId
    implicitHeight: Math.max(72, texts.implicitHeight) + 24
    color: Theme.sessionsItem
    tappable: true
    Accessible.name: root.name
    onTap: selected()

    Item {
        id: picture
        x: 12
        y: 12
        width: 72
        height: 72
        clip: true

        CachedImage {
            anchors.fill: parent
            visible: root.imageUrl !== ""
            url: root.imageUrl
            fillMode: Image.PreserveAspectCrop
        }
        EmptyImage {
            anchors.fill: parent
            visible: root.imageUrl === ""
        }
    }

    Column {
        id: texts
        anchors.left: picture.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        spacing: 4

        Item {
            width: texts.width
            height: Math.max(name.height, minutes.height)

            Text {
                id: name
                width: parent.width - minutes.width - 8
                text: root.name
                font: Theme.titleSmall
                color: Theme.nuvraNavy
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: minutes
                anchors.right: parent.right
                text: root.durationText
                font: Theme.labelSmall
                color: Theme.session
            }
        }

        Text {
            width: texts.width
            text: root.description
            font: Theme.bodyMedium
            color: Theme.nuvraGrey
            maximumLineCount: 3
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
    }
}
