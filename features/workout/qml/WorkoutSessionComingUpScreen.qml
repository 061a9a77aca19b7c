import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The pause before an exercise: "get ready" (the first) or "take a rest", the next exercise's
// name and its silent, looping video.
SessionCountdownFrame {
    id: root

    objectName: "workoutSessionComingUpScreen"
    caption: comingUp.headline
    countdownText: comingUp.countdownText
    onBack: comingUp.back()
    onForward: comingUp.forward()

    SessionComingUpScreenModel {
        id: comingUp
    }

    Column {
        width: parent.width
        spacing: 8

        Text {
            width: parent.width
            text: qsTr("Next Exercise")
            font: Theme.titleMedium
            color: Theme.nuvraNavy
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "comingUpExerciseName"
            width: parent.width
            text: comingUp.exerciseName
            font: Theme.headlineMedium
            color: Theme.nuvraNavy
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item {
            width: 1
            height: 8
        }
        RoundedContainer {
            width: Math.min(parent.width, root.height < 670 ? 200 : parent.width)
            height: width
            anchors.horizontalCenter: parent.horizontalCenter
            clip: true

            CachedVideoPlayerWidget {
                anchors.fill: parent
                url: comingUp.videoUrl
                height: parent.height
            }
        }
    }
}
