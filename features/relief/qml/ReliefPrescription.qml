import QtQuick
import Nuvra.Ui
import Nuvra.Features

// A prescription of the flow: the prescription's loading view, the error screen, or the timed
// player, whose end asks the flow for its next page.
Item {
    id: root

    required property int reliefId
    required property int prescribedExerciseId

    objectName: "reliefPrescription"

    ReliefPrescriptionModel {
        id: relief
        reliefId: root.reliefId
        prescribedExerciseId: root.prescribedExerciseId
    }

    Loader {
        anchors.fill: parent
        sourceComponent: !relief.page || relief.page.status === "loading" ? loading
                       : relief.page.status === "error" ? error : content
    }

    Component {
        id: content
        PrescriptionContent {
            screen: relief.page.screen
        }
    }
    Component {
        id: error
        ErrorScreen {}
    }
    Component {
        id: loading
        PrescriptionLoading {}
    }
}
