import QtQuick
import Nuvra.Ui

// A muted video that loops, from the module's shared players (one per URL): a spinner while
// it loads, EmptyVideo when it cannot.
//   CachedVideoPlayerWidget { url: choice.video; height: 375 }
Item {
    id: root

    property string url

    objectName: "cachedVideoPlayerWidget"
    implicitWidth: 250
    implicitHeight: 375

    readonly property CachedVideoPlayerWidgetModel model: CachedVideoPlayerWidgetModel {
        url: root.url
    }

    LoadingFadingCircle {
        objectName: "videoSpinner"
        anchors.centerIn: parent
        visible: root.model.status === CachedVideoPlayerWidgetModel.Loading
                 || (root.model.status === CachedVideoPlayerWidgetModel.Ready && !picture.initialized)
    }

    EmptyVideo {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        height: Math.min(implicitHeight, root.height)
        visible: root.model.status === CachedVideoPlayerWidgetModel.Error
    }

    VideoPicture {
        id: picture
        anchors.fill: parent
        player: root.model.player
        visible: root.model.status === CachedVideoPlayerWidgetModel.Ready && initialized
    }
}
