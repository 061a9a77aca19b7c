import QtQuick
import Nuvra.Ui

// One video through the file cache, as the assessment dialogs show it.
Rectangle {
    required property string videoUrl
    width: 390
    height: 844
    color: "white"

    CachedVideoPlayer {
        objectName: "player"
        x: 45
        y: 100
        width: 300
        height: 300
        url: parent.videoUrl
    }
}
