import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The announcement of a block: "starting in" and its count-down, then Phase n / m and the
// block's name; the welcome sound plays once.
SessionCountdownFrame {
    id: root

    objectName: "workoutSessionShowPhaseScreen"
    caption: qsTr("starting in")
    countdownText: phase.countdownText
    onBack: phase.back()
    onForward: phase.forward()

    SessionPhaseScreenModel {
        id: phase
    }

    RoundedContainer {
        width: parent.width
        height: 200
        color: Theme.sessionsItem

        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12

            Text {
                objectName: "phaseText"
                width: parent.width
                text: phase.phaseText
                font: Theme.headlineSmall
                color: Theme.nuvraNavy
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                width: parent.width
                text: phase.blockName
                font: Theme.headlineLarge
                color: Theme.nuvraNavy
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}
