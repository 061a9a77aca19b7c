// Components handed to the kit's views (page frames, loaders, panels) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The assessments list: placeholders while it loads, the error screen, or its sections.
Item {
    id: page

    property var routeArguments: ({})

    objectName: "assessmentsPage"

    AssessmentsPageModel {
        id: list
    }

    Loader {
        anchors.fill: parent
        active: list.phase === PagePhase.Loading
        sourceComponent: AssessmentsLoadingList {}
    }
    Loader {
        anchors.fill: parent
        active: list.phase === PagePhase.Error
        sourceComponent: ErrorScreen {}
    }
    Loader {
        anchors.fill: parent
        active: list.phase === PagePhase.Content
        sourceComponent: AssessmentsContentList {
            model: list
        }
    }
}
