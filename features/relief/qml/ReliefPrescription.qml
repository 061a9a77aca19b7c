import QtQuick
import Nuvra.Ui
import Nuvra.Features

// A prescription of the flow: the prescription's loading view, the error screen, or the timed
// player, whose end asks the flow for its next page.
Item {
    id: root

    required property real reliefId
    required property real prescribedExerciseId
    readonly property ReliefPrescriptionModel relief: ReliefPrescriptionModel {
        reliefId: root.reliefId
        prescribedExerciseId: root.prescribedExerciseId
    }
    readonly property int phase: root.relief.page ? root.relief.page.phase : PagePhase.Loading

    objectName: "reliefPrescription"
    onPhaseChanged: root.showPlayer()
    Component.onCompleted: root.showPlayer()

    function showPlayer() {
        if (root.phase === PagePhase.Content && !player.item)
            player.setSource("qrc:/Nuvra/Features/prescriptions/qml/PrescriptionContent.qml",
                             { screen: root.relief.page.screen })
    }

    Loader {
        id: player
        anchors.fill: parent
    }
    ErrorScreen {
        anchors.fill: parent
        visible: root.phase === PagePhase.Error
    }
    PrescriptionLoading {
        anchors.fill: parent
        visible: root.phase === PagePhase.Loading
    }
}
