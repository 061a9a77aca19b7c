// Components handed to the kit's views (page frames, loaders, panels) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// A grid of buttons, one per choice: two columns beside the assessment's muted video, one
// without. The initial answer shows as picked without being reported.
Column {
    id: root

    property var choices: []
    property string video
    property string initialValue

    signal answered(string answer)

    objectName: "multipleChoiceValues"
    spacing: 16

    MultipleChoiceState {
        id: input
        choices: root.choices
        video: root.video
        initialValue: root.initialValue
        onAnswered: answer => root.answered(answer)
    }

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 250
        height: 235
        visible: root.video !== ""
        clip: true

        Loader {
            anchors.centerIn: parent
            width: parent.width
            height: 375
            active: root.video !== ""
            sourceComponent: CachedVideoPlayerWidget {
                url: root.video
                height: 375
            }
        }
    }

    Grid {
        id: grid
        width: root.width
        columns: input.columns
        rowSpacing: 16
        columnSpacing: 8

        Repeater {
            model: root.choices

            Item {
                id: cell

                required property var modelData
                required property int index
                // Read with the pick, so that a new pick redraws every button.
                readonly property var look: input.selected, input.look(
                                                index, Theme.assessmentInputButtonActivated,
                                                Theme.assessmentInputButtonDeactivated,
                                                Theme.assessments, Theme.nuvraBlack)
                readonly property bool picked: input.selected === modelData.value

                objectName: "choice-" + modelData.value
                width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                height: 80
                Accessible.role: Accessible.Button
                Accessible.name: modelData.description
                Accessible.checked: picked
                Accessible.onPressAction: input.tap(index)

                DropShadowBox {
                    anchors.fill: parent
                    radius: Theme.smallRadius
                    color: "#33000000"
                    offsetY: 1
                    blur: 2
                    visible: !Theme.hideDropShadow
                }

                Rectangle {
                    objectName: "choiceButton"
                    anchors.fill: parent
                    radius: Theme.smallRadius
                    color: cell.look.background
                    border.width: cell.look.borderWidth
                    border.color: cell.look.borderColor
                }

                InkWell {
                    anchors.fill: parent
                    radius: Theme.smallRadius
                    onClicked: input.tap(cell.index)
                }

                Text {
                    anchors.fill: parent
                    anchors.margins: 8
                    text: cell.modelData.description
                    font: Theme.bodyLarge
                    color: cell.look.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
            }
        }
    }
}
