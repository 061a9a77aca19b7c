import QtQuick
import Nuvra.Ui

// One of the module's own pictures ("assets/...") filling the box, with rounded corners.
Item {
    id: root

    property string picture
    property real radius: 0
    property int fillMode: Image.PreserveAspectCrop

    objectName: "roundedPicture"
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Image")

    RoundedPictureSource {
        id: source
        resource: root.picture
        radius: root.radius
        fillMode: root.fillMode
        boxSize: Qt.size(root.width, root.height)
    }

    Image {
        objectName: "image"
        anchors.fill: parent
        source: source.source
        sourceSize.width: Math.ceil(root.width)
        sourceSize.height: Math.ceil(root.height)
        smooth: true
    }
}
