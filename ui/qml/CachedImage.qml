import QtQuick
import Nuvra.Ui

// A picture from a URL through the module's image cache: EmptyImage for an empty URL (nothing
// is fetched), a spinner while it loads, an error icon when it fails. With a radius, the
// picture's corners are rounded.
Item {
    id: root

    property string url
    property int fillMode: Image.PreserveAspectFit
    property real radius: 0

    readonly property int status: source.status

    objectName: "cachedImage"
    implicitWidth: 150
    implicitHeight: 150
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Image")

    CachedImageSource {
        id: source
        url: root.url
        radius: root.radius
        fillMode: root.fillMode
        boxSize: Qt.size(root.width, root.height)
    }

    EmptyImage {
        anchors.fill: parent
        visible: source.status === CachedImageSource.Empty
    }

    Image {
        id: image
        objectName: "image"
        anchors.fill: parent
        visible: source.status === CachedImageSource.Ready && status === Image.Ready
        source: source.status === CachedImageSource.Ready ? source.source : ""
        // A rounded drawing is made at the box's size.
        fillMode: source.rounded ? Image.Stretch : root.fillMode
        sourceSize.width: source.rounded ? Math.ceil(root.width) : -1
        sourceSize.height: source.rounded ? Math.ceil(root.height) : -1
        asynchronous: true
        clip: true
        smooth: true
        onStatusChanged: if (status === Image.Error) source.decodeFailed()
    }

    LoadingFadingCircle {
        anchors.centerIn: parent
        visible: source.status === CachedImageSource.Loading
                 || (source.status === CachedImageSource.Ready && image.status === Image.Loading)
    }

    ErrorIcon {
        anchors.centerIn: parent
        visible: source.status === CachedImageSource.Error
    }
}
