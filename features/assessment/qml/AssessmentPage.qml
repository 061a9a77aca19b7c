import QtQuick
import Nuvra.Ui
import Nuvra.Features

// One assessment: its loading view, the error screen, or the assessment to answer.
Item {
    id: page

    property var routeArguments: ({})

    objectName: "assessmentPage"

    AssessmentPageModel {
        id: assessment
        routeArguments: page.routeArguments
    }

    Loader {
        anchors.fill: parent
        active: assessment.phase === "loading"
        sourceComponent: AssessmentLoading {}
    }
    Loader {
        anchors.fill: parent
        active: assessment.phase === "error"
        sourceComponent: ErrorScreen {}
    }
    Loader {
        anchors.fill: parent
        active: assessment.phase === "data"
        sourceComponent: AssessmentContent {
            model: assessment
        }
    }
}
