import QtQuick
import Nuvra.Ui

// A ready-made session in the grid or a category row: its picture in a rounded card, its name
// below. 160 wide; the grid gives less on a phone too narrow for two.
Column {
    id: root

    required property real templateId
    required property string name
    required property string imageUrl

    signal selected

    objectName: "workoutItem-" + root.templateId
    width: 160
    spacing: 8

    RoundedContainer {
        width: root.width
        height: root.width
        color: Theme.sessionsItem
        tappable: true
        Accessible.name: root.name
        onTap: root.selected()

        CachedImage {
            anchors.fill: parent
            url: root.imageUrl
            fillMode: Image.PreserveAspectCrop
            radius: Theme.mediumRadius
        }
    }

    Text {
        width: root.width
        text: root.name
        font: Theme.bodyMedium
        color: Theme.nuvraBlack
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }
}
