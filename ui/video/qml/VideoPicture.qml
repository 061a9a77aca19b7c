import QtQuick
import QtMultimedia
import Nuvra.Ui

// The picture of a C++ video player (a nuvra::VideoPlayer), centred at the player's aspect
// ratio. Shows nothing until the player has a frame.
Item {
    id: root

    property QtObject player
    readonly property bool initialized: surface.initialized
    readonly property bool playing: surface.playing
    readonly property real aspectRatio: surface.aspectRatio

    objectName: "videoPicture"
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Video")

    VideoOutput {
        id: output
        objectName: "videoOutput"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * root.aspectRatio)
        height: root.aspectRatio > 0 ? width / root.aspectRatio : 0
        fillMode: VideoOutput.Stretch
    }

    VideoPlayerSurface {
        id: surface
        player: root.player
        videoSink: output.videoSink
    }
}
