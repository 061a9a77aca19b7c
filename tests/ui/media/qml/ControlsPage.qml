import QtQuick
import Nuvra.Ui

// The controls bar with its owner's state: what the buttons did, in order.
Rectangle {
    id: page

    required property bool doubleTapEnabled
    property bool playing: false
    property var log: []

    width: 390
    height: 300
    color: "white"

    VideoPlayerControls {
        objectName: "controls"
        y: 80
        width: 390
        isPlaying: page.playing
        previousDoubleTapEnabled: page.doubleTapEnabled
        onPreviousTap: page.log = page.log.concat(["previous"])
        onPreviousDoubleTap: page.log = page.log.concat(["previousDouble"])
        onPlayPauseTap: page.log = page.log.concat(["playPause"])
        onNextTap: page.log = page.log.concat(["next"])
    }
}
