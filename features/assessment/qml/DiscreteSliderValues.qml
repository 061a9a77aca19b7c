import QtQuick
import Nuvra.Ui
import Nuvra.Features

// A slider over pictured choices: the picture and description of the choice under the handle.
Column {
    id: root

    property ChoiceListModel choices
    property bool compact: false

    signal answered(string answer)

    objectName: "discreteSliderValues"

    DiscreteSliderState {
        id: input
        choices: root.choices
        onAnswered: answer => root.answered(answer)
    }

    CachedImage {
        objectName: "choicePicture"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.compact ? 375 : 430, root.width)
        height: root.compact ? 235 : 280
        url: input.picture
    }

    Text {
        objectName: "choiceDescription"
        width: root.width
        topPadding: root.compact ? 24 : 60
        bottomPadding: root.compact ? 24 : 60
        text: input.description
        font: Theme.bodyLarge
        color: Theme.nuvraBlack
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    CustomSlider {
        width: root.width
        values: [input.current]
        minimum: 1
        maximum: input.maximum
        step: 1
        Accessible.name: qsTr("Answer slider")
        onDragging: (handleIndex, lowerValue, upperValue) => input.drag(lowerValue)
    }
}
