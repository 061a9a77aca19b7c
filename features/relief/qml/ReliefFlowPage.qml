import QtQuick
import Nuvra.Ui
import Nuvra.Features

// "relief-flow": the page the backend chose for the flow's node, the loading state between
// pages, the error screen, or the thank-you page at the end.
Item {
    id: page

    property var routeArguments: ({})
    readonly property ReliefFlowPageModel flow: ReliefFlowPageModel {
        routeArguments: page.routeArguments
    }
    property string shown // the view and page on screen, so that each is made once

    function showView() {
        const key = page.flow.view + ":" + page.flow.pageId
        if (key === page.shown)
            return
        page.shown = key
        const id = page.flow.pageId
        switch (page.flow.view) {
        case "success":
            content.setSource("ReliefFlowSuccessPage.qml", { reliefId: page.flow.reliefId })
            break
        case "assessment":
            content.setSource("ReliefAssessment.qml",
                              { reliefId: page.flow.reliefId, assessmentId: id })
            break
        case "prescription":
            content.setSource("ReliefPrescription.qml",
                              { reliefId: page.flow.reliefId, prescribedExerciseId: id })
            break
        case "infographic":
            content.setSource("ReliefInfographic.qml")
            break
        case "infoPage":
            content.setSource("ReliefInfoPage.qml", { reliefId: page.flow.reliefId, infoPageId: id })
            break
        default:
            content.source = ""
        }
    }

    objectName: "reliefFlowPage"
    Component.onCompleted: page.showView()

    Connections {
        target: page.flow
        function onViewChanged() { page.showView() }
    }

    Loader {
        id: content
        anchors.fill: parent
    }
    LoadingWidget {
        anchors.fill: parent
        visible: page.flow.phase === PagePhase.Loading
    }
    ErrorScreen {
        anchors.fill: parent
        visible: page.flow.phase === PagePhase.Error
    }
}
