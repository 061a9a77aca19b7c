import QtQuick
import Nuvra.Ui
import Nuvra.Features

// "relief-flow": the page the backend chose for the flow's node, the loading state between
// pages, the error screen, or the thank-you page at the end.
Item {
    id: page

    property var routeArguments: ({})

    objectName: "reliefFlowPage"

    ReliefFlowPageModel {
        id: flow
        routeArguments: page.routeArguments
    }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (flow.view) {
            case "error": return error
            case "success": return success
            case "assessment": return assessment
            case "prescription": return prescription
            case "infographic": return infographic
            case "infoPage": return infoPage
            default: return loading
            }
        }
    }

    Component {
        id: loading
        LoadingWidget {}
    }
    Component {
        id: error
        ErrorScreen {}
    }
    Component {
        id: success
        ReliefFlowSuccessPage {
            reliefId: flow.reliefId
        }
    }
    Component {
        id: assessment
        ReliefAssessment {
            reliefId: flow.reliefId
            assessmentId: flow.pageId
        }
    }
    Component {
        id: prescription
        ReliefPrescription {
            reliefId: flow.reliefId
            prescribedExerciseId: flow.pageId
        }
    }
    Component {
        id: infographic
        Rectangle {
            objectName: "reliefInfographic"
            color: "white"
            Text {
                anchors.centerIn: parent
                text: "Infographic"
                font: Theme.bodyLarge
                color: Theme.nuvraNavy
            }
        }
    }
    Component {
        id: infoPage
        ReliefInfoPage {
            reliefId: flow.reliefId
            infoPageId: flow.pageId
        }
    }
}
