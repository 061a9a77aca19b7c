// Components handed to the kit's views (page frames, loaders, panels) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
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
        active: assessment.phase === PagePhase.Loading
        sourceComponent: AssessmentLoading {}
    }
    Loader {
        anchors.fill: parent
        active: assessment.phase === PagePhase.Error
        sourceComponent: ErrorScreen {}
    }
    Loader {
        anchors.fill: parent
        active: assessment.phase === PagePhase.Content
        sourceComponent: AssessmentContent {
            model: assessment
        }
    }
}
