import QtQuick
import Nuvra.Ui

// A 150 x 150 picture card with the exercise's name under it; a tap opens the prescription.
Column {
    id: root

    required property string name
    required property string exerciseImage

    signal tap

    width: 150
    spacing: 8

    RoundedContainer {
        width: 150
        height: 150
        radius: Theme.mediumRadius
        tappable: true
        onTap: root.tap()
        Accessible.name: root.name
        Accessible.role: Accessible.Button

        Item {
            anchors.fill: parent
            clip: true

            CachedImage {
                anchors.fill: parent
                visible: root.exerciseImage !== ""
                url: root.exerciseImage
                fillMode: Image.PreserveAspectCrop
                radius: Theme.mediumRadius
            }
            EmptyImage {
                anchors.fill: parent
                visible: root.exerciseImage === ""
            }
        }
    }

    Text {
        width: parent.width
        text: root.name
        font: Theme.bodyMedium
        color: Theme.textColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
