// Components handed to the kit's views (page frames, loaders, panels) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// A series as numbered questions: back and close around "QUESTION 2/5", the current
// assessment's label, its input and "Continue" (or "Complete" on the last question).
Item {
    id: page

    property var routeArguments: ({})

    objectName: "assessmentSeriesPage"

    AssessmentSeriesPageModel {
        id: series
        routeArguments: page.routeArguments
    }

    Loader {
        anchors.fill: parent
        active: series.phase === PagePhase.Error
        sourceComponent: ErrorScreen {}
    }

    NuvraScaffold {
        anchors.fill: parent
        visible: series.phase === PagePhase.Content
        backgroundColor: Theme.assessmentsLight
        panelColor: Theme.assessmentsBackground
        panelTop: 72
        bodyTopPadding: 80

        header: Component {
            AssessmentTopRow {
                title: series.title
                leading: "circle"
                trailingIcon: "assets/icon_close.svg"
                trailingName: qsTr("Close")
                onBack: series.back()
                onTrailing: series.close()
            }
        }

        body: Component {
            AssessmentInputContent {
                inputType: series.inputType
                choices: series.choices
                video: series.video
                inputKey: series.inputKey
                initialAnswer: series.initialAnswer
                buttonText: series.buttonText
                showButton: series.showButton
                submitting: series.submitting
                header: Component {
                    Text {
                        objectName: "seriesLabel"
                        text: series.label
                        font: Theme.displaySmall
                        color: Theme.nuvraBlack
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                }
                onAnswerChanged: answer => series.addAnswer(answer)
                onPressed: series.confirm()
            }
        }
    }
}
