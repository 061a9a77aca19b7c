// Components handed to the kit's views (page frames, loaders, panels) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// Question, instructions and the answer input of the assessment's kind, with the confirm
// button docked at the bottom: a spinner while posting, nothing while there is no answer.
// A new inputKey brings up a fresh input.
Item {
    id: root

    property string inputType
    property ChoiceListModel choices
    property string video
    property string inputKey
    property string initialAnswer
    property string buttonText
    property bool showButton: false
    property bool submitting: false
    property Component header
    property string instructions
    readonly property bool compact: height + 80 < 670

    signal answerChanged(string answer)
    signal pressed

    objectName: "assessmentInputContent"

    // The question and instructions above the input, and the room for the button below it.
    Component {
        id: aboveInput
        Column {
            x: 24
            width: root.width - 48

            Item { width: 1; height: root.compact ? 8 : 32 }

            Loader {
                width: parent.width
                sourceComponent: root.header
            }

            Item { width: 1; height: 8 }

            Text {
                objectName: "instructions"
                width: parent.width
                visible: text !== ""
                text: root.instructions
                font: Theme.bodyLarge
                color: Theme.nuvraGrey
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Item { width: 1; height: root.compact ? 24 : 36 }
        }
    }
    Component {
        id: belowInput
        Item { width: 1; height: 96 }
    }

    // A drop-down and a multiple choice are lists of their own, as long as their choices: they
    // scroll the question along with their panels or buttons and build only those in view.
    readonly property bool inputScrolls: inputType === "dropdown" || inputType === "multipleChoice"

    Flickable {
        id: list
        anchors.fill: parent
        visible: !root.inputScrolls
        contentWidth: width
        contentHeight: column.height
        // Scrolls even when everything fits.
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: column
            width: list.width

            // Sized by what it loads, which insets itself.
            Loader {
                active: !root.inputScrolls
                sourceComponent: aboveInput
            }

            // One delegate per key: a changed key replaces the input with a fresh one.
            Repeater {
                model: root.inputScrolls ? [] : [root.inputKey]

                Loader {
                    id: input

                    required property string modelData

                    objectName: "input-" + modelData
                    x: 24
                    width: column.width - 48
                    sourceComponent: {
                        switch (root.inputType) {
                        case "videoSlider": return videoSlider
                        case "discreteSlider": return discreteSlider
                        }
                        return null
                    }
                }
            }

            Item { width: 1; height: 96 }
        }
    }

    Repeater {
        model: root.inputScrolls ? [root.inputKey] : []

        Loader {
            required property string modelData

            objectName: "input-" + modelData
            width: root.width
            height: root.height
            sourceComponent: root.inputType === "dropdown" ? dropDown : multipleChoice
        }
    }

    Component {
        id: dropDown
        DropDownValues {
            choices: root.choices
            above: aboveInput
            below: belowInput
            onAnswered: answer => root.answerChanged(answer)
        }
    }
    Component {
        id: videoSlider
        VideoSliderValues {
            video: root.video
            onAnswered: answer => root.answerChanged(answer)
        }
    }
    Component {
        id: multipleChoice
        MultipleChoiceValues {
            choices: root.choices
            above: aboveInput
            below: belowInput
            video: root.video
            initialValue: root.initialAnswer
            onAnswered: answer => root.answerChanged(answer)
        }
    }
    Component {
        id: discreteSlider
        DiscreteSliderValues {
            choices: root.choices
            compact: root.compact
            onAnswered: answer => root.answerChanged(answer)
        }
    }

    LoadingFadingCircle {
        objectName: "submitting"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: 50
        height: 50
        visible: root.submitting
    }

    FilledButton {
        objectName: "confirmButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        visible: root.showButton && !root.submitting
        text: root.buttonText
        onClicked: root.pressed()
    }
}
