import QtQuick
import Nuvra.Ui

// A looping video with its sound on, from the cached file when `fileInfo` is given, else
// streamed from `url`. The player is made once, when the view is first shown, and released
// with it. VideoLoading until it can play.
Item {
    id: root

    property string url
    property var fileInfo // a CachedFileInfo, or null

    objectName: "nuvraVideoPlayer"
    implicitWidth: 300
    implicitHeight: 300

    readonly property NuvraVideoPlayerModel model: NuvraVideoPlayerModel {
        url: root.url
        fileInfo: root.fileInfo
    }

    VideoLoading {
        anchors.fill: parent
        visible: !root.model.initialized
    }

    VideoPicture {
        anchors.fill: parent
        player: root.model.player
        visible: root.model.initialized
    }
}
