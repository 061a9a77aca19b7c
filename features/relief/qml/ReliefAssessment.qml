import QtQuick
import Nuvra.Ui
import Nuvra.Features

// An assessment of the flow: the assessment's loading view, the error screen, or its content
// embedded, handing the answers to the flow.
Item {
    id: root

    required property int reliefId
    required property int assessmentId

    objectName: "reliefAssessment"

    ReliefAssessmentModel {
        id: relief
        reliefId: root.reliefId
        assessmentId: root.assessmentId
    }

    Loader {
        anchors.fill: parent
        sourceComponent: relief.phase === "data" ? content
                       : relief.phase === "error" ? error : loading
    }

    Component {
        id: content
        AssessmentContent {
            model: relief.content
        }
    }
    Component {
        id: error
        ErrorScreen {}
    }
    Component {
        id: loading
        AssessmentLoading {}
    }
}
