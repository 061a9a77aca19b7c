import QtQuick
import Nuvra.Ui

// A video through the file cache: EmptyVideo for no URL, VideoLoading while the cache is
// asked, then NuvraVideoPlayer from the cached file (or the network while the cache fills).
//   CachedVideoPlayer { url: assessment.assessmentVideo }
Item {
    id: root

    property string url

    objectName: "cachedVideoPlayer"
    implicitWidth: 300
    implicitHeight: 300

    readonly property CachedVideoPlayerModel model: CachedVideoPlayerModel {
        url: root.url
    }

    EmptyVideo {
        anchors.fill: parent
        visible: root.model.status === CachedVideoPlayerModel.Empty
    }

    VideoLoading {
        anchors.fill: parent
        visible: root.model.status === CachedVideoPlayerModel.Loading
    }

    Text {
        objectName: "videoError"
        anchors.centerIn: parent
        width: parent.width - 16
        visible: root.model.status === CachedVideoPlayerModel.Error
        text: qsTr("Oops, something unexpected happened")
        font: Theme.bodyLarge
        color: Theme.textColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    // At most one player, made once the cache has answered.
    Repeater {
        model: root.model.status === CachedVideoPlayerModel.Ready
               ? [{url: root.url, fileInfo: root.model.fileInfo}] : []
        NuvraVideoPlayer {
            required property var modelData
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            url: modelData.url
            fileInfo: modelData.fileInfo
        }
    }
}
