// Components handed to the kit's views (page frames, loaders, panels) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// A grid of buttons, one per choice: two columns beside the assessment's muted video, one
// without. The initial answer shows as picked without being reported. A lazy grid that
// scrolls by itself, with what stands above and below the buttons as `above` and `below`:
// only the buttons in view are built, however many choices there are.
Item {
    id: root

    property ChoiceListModel choices
    property string video
    property string initialValue
    property Component above
    property Component below
    property real inset: 24

    signal answered(string answer)

    objectName: "multipleChoiceValues"

    MultipleChoiceState {
        id: input
        choices: root.choices
        video: root.video
        initialValue: root.initialValue
        onAnswered: answer => root.answered(answer)
    }

    GridView {
        id: grid

        readonly property real buttonWidth: Math.max(0, (width - 2 * root.inset
                                                         - (input.columns - 1) * 8) / input.columns)

        objectName: "choiceGrid"
        anchors.fill: parent
        clip: true
        // Scrolls even when everything fits.
        boundsBehavior: Flickable.DragOverBounds
        cacheBuffer: 320
        // 8 between columns, 16 between rows.
        cellWidth: buttonWidth + 8
        cellHeight: 80 + 16
        model: input.choices

        header: Column {
            width: grid.width

            // Sized by what it loads, which insets itself.
            Loader {
                sourceComponent: root.above
            }

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                height: 235 + 16
                visible: root.video !== ""

                Item {
                    width: parent.width
                    height: 235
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
            }
        }

        footer: Loader {
            sourceComponent: root.below
        }

        delegate: Item {
            id: cell

            required property int index
            required property string description
            required property string value
            readonly property choiceLook look: input.lookFor(input.selected, index,
                                                             Theme.assessmentInputButtonActivated,
                                                             Theme.assessmentInputButtonDeactivated,
                                                             Theme.assessments, Theme.nuvraBlack)
            readonly property bool picked: input.selected === value

            width: grid.cellWidth
            height: grid.cellHeight

            Item {
                objectName: "choice-" + cell.value
                x: root.inset
                width: grid.buttonWidth
                height: 80
                Accessible.role: Accessible.Button
                Accessible.name: cell.description
                Accessible.checked: cell.picked
                Accessible.onPressAction: input.tap(cell.index)

                DropShadowBox {
                    anchors.fill: parent
                    radius: Theme.smallRadius
                    color: Theme.strongTextShadow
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
                    text: cell.description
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
