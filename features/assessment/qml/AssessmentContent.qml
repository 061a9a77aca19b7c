// Components handed to the kit's views (page frames, loaders, panels) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// An assessment being answered: the top row, the question with its side word, the input and
// the confirm button.
NuvraScaffold {
    id: root

    required property AssessmentPageModel model
    property bool firstFrameSeen: false

    objectName: "assessmentContent"
    backgroundColor: Theme.assessmentsLight
    panelColor: Theme.assessmentsBackground
    panelTop: 72
    bodyTopPadding: 80

    header: Component {
        AssessmentTopRow {
            title: root.model.title
            leading: root.model.isEmbedded ? "circle" : "back"
            trailingIcon: root.model.hasVideo ? "assets/icon_info.svg" : ""
            trailingName: qsTr("Info")
            onBack: root.model.leave()
            onTrailing: root.model.openInfo()
        }
    }

    body: Component {
        AssessmentInputContent {
            inputType: root.model.inputType
            choices: root.model.choices
            video: root.model.video
            inputKey: root.model.inputKey
            buttonText: root.model.buttonText
            showButton: root.model.showButton
            submitting: root.model.submitting
            instructions: root.model.instructions
            header: Component {
                Text {
                    objectName: "question"
                    // Read with the plain question, so that a new side word redraws it.
                    text: root.model.question, root.model.questionHtml(Theme.nuvraBlack,
                                                                       Theme.assessments)
                    textFormat: Text.StyledText
                    font: Theme.headlineMedium
                    color: Theme.nuvraBlack
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.model.question
                }
            }
            onAnswerChanged: answer => root.model.addAnswer(answer)
            onPressed: root.model.confirm()
        }
    }

    // The info sheet opens by itself once the screen has been drawn.
    Connections {
        target: root.Window.window
        enabled: !root.firstFrameSeen
        function onFrameSwapped() {
            root.firstFrameSeen = true
            root.model.contentShown()
        }
    }
}
