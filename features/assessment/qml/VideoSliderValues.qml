import QtQuick
import Nuvra.Ui
import Nuvra.Features

// A slider that scrubs through the assessment's video: an empty box until the video is ready,
// then its frame at the handle's whole second.
Column {
    id: root

    property string video

    signal answered(string answer)

    objectName: "videoSliderValues"
    spacing: 30

    VideoSliderState {
        id: input
        video: root.video
        onAnswered: answer => root.answered(answer)
    }

    VideoPicture {
        objectName: "videoSliderPicture"
        width: root.width
        height: input.ready ? width / Math.max(0.1, aspectRatio > 0 ? aspectRatio : 1) : 0
        visible: input.ready
        player: input.player
    }

    CustomSlider {
        width: root.width
        visible: input.ready
        values: [input.value]
        minimum: 0
        maximum: input.maximum
        step: 1
        Accessible.name: qsTr("Video slider")
        onDragging: (handleIndex, lowerValue, upperValue) => input.drag(lowerValue)
    }
}
