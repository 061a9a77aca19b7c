import QtQuick
import Nuvra.Ui
import Nuvra.Features

// An assessment of the flow: the assessment's loading view, the error screen, or its content
// embedded, handing the answers to the flow.
Item {
    id: root

    required property real reliefId
    required property real assessmentId
    readonly property ReliefAssessmentModel relief: ReliefAssessmentModel {
        reliefId: root.reliefId
        assessmentId: root.assessmentId
    }
    readonly property bool ready: root.relief.phase === PagePhase.Content

    objectName: "reliefAssessment"
    onReadyChanged: root.showContent()
    Component.onCompleted: root.showContent()

    function showContent() {
        if (root.ready && !content.item)
            content.setSource("qrc:/Nuvra/Features/assessment/qml/AssessmentContent.qml",
                              { model: root.relief.content })
    }

    Loader {
        id: content
        anchors.fill: parent
    }
    ErrorScreen {
        anchors.fill: parent
        visible: root.relief.phase === PagePhase.Error
    }
    AssessmentLoading {
        anchors.fill: parent
        visible: root.relief.phase === PagePhase.Loading
    }
}
