import QtQuick
import Nuvra.Ui

// The slider (enabled and disabled) and the check tiles.
Rectangle {
    property var routeArguments: ({})
    width: 390
    height: 844
    color: "white"

    Column {
        x: 24
        y: 60
        width: parent.width - 48
        spacing: 28

        Text { text: "How is your pain today?"; font: Theme.headlineSmall; color: Theme.nuvraNavy }
        CustomSlider {
            objectName: "gallerySlider"
            width: parent.width
            minimum: 1
            maximum: 5
            values: [3.5]
        }
        CustomSlider {
            width: parent.width
            minimum: 0
            maximum: 60
            values: [15]
            enabled: false
        }
        // As an answer input uses it: in steps of 1, the caller keeping the value.
        CustomSlider {
            id: stepSlider
            objectName: "stepSlider"
            width: parent.width
            minimum: 1
            maximum: 5
            step: 1
            values: [1]
            onDragging: (index, lower) => stepSlider.values = [lower]
        }

        CircleCheckboxListTile {
            objectName: "galleryCheckOn"
            width: parent.width
            title: "Exercise Name"
            subtitle: "Say the exercise's name when it starts"
            value: true
        }
        CircleCheckboxListTile {
            width: parent.width
            title: "Timing Cues"
            subtitle: "Half-way and countdown sounds"
            color: Theme.assessments
            value: false
        }
        CircleCheckboxListTile {
            width: parent.width
            title: "Form Tips"
            subtitle: "Tips on form while you move"
            value: false
        }
    }
}
