import QtQuick
import Nuvra.Ui

// Every video view of the kit on one phone screen.
Rectangle {
    id: page

    required property string videoUrl
    required property string missingUrl
    property bool playing: true

    width: 390
    height: 844
    color: Theme.nuvraBeige

    Row {
        x: 8
        y: 8
        spacing: 8

        CachedVideoPlayer {
            objectName: "cached"
            width: 184
            height: 184
            url: page.videoUrl
        }
        Item {
            width: 182
            height: 184
            CachedVideoPlayerWidget {
                objectName: "widget"
                anchors.fill: parent
                url: page.videoUrl
            }
        }
    }

    Row {
        x: 8
        y: 200
        spacing: 8

        CachedVideoPlayer {
            objectName: "noUrl"
            width: 120
            height: 120
            url: ""
        }
        Item {
            width: 120
            height: 120
            CachedVideoPlayerWidget {
                objectName: "missing"
                anchors.fill: parent
                url: page.missingUrl
            }
        }
        VideoLoading {
            width: 120
            height: 120
        }
    }

    InstructionsList {
        objectName: "instructions"
        x: 16
        y: 336
        width: 358
        height: 220
        color: Theme.nuvraNavy
        instructions: ["Stand with your feet hip-width apart.",
                       "Push your hips back and bend your knees as if sitting down.",
                       "Keep your chest up and your heels on the floor.",
                       "Stand back up."]
    }

    VideoPlayerControls {
        objectName: "controlsPlaying"
        x: 0
        y: 560
        width: 390
        isPlaying: page.playing
    }
    VideoPlayerControls {
        objectName: "controlsPaused"
        x: 0
        y: 705
        width: 390
        isPlaying: false
    }
}
