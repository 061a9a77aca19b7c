import QtQuick
import Nuvra.Ui
import Nuvra.Features

// "Continue" to the next assessment of the list's section; nothing when there is none.
FilledButton {
    required property AssessmentCompleteModel model

    objectName: "nextAssessmentButton"
    visible: model.hasNext
    text: qsTr("Continue")
    onClicked: model.continueToNext()
}
