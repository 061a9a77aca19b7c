import QtQuick
import Nuvra.Ui

// NuvraVideoPlayer and CachedVideoPlayerWidget with whatever players the test's factory makes.
Rectangle {
    required property string videoUrl
    width: 390
    height: 844
    color: "white"

    NuvraVideoPlayer {
        objectName: "nuvra"
        width: 300
        height: 300
        url: parent.videoUrl
        fileInfo: null
    }
    CachedVideoPlayerWidget {
        objectName: "widget"
        y: 320
        width: 250
        height: 375
        url: parent.videoUrl
    }
}
