// Components handed to the kit's views (page frames, loaders, panels) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// One unfolding panel per choice, at most one open: opening a panel picks its choice. A lazy
// list that scrolls by itself, with what stands above and below the panels as `top` and
// `bottom`: only the panels in view are built, however many choices there are.
Item {
    id: root

    property ChoiceListModel choices
    property Component above
    property Component below
    property real inset: 24

    signal answered(string answer)

    objectName: "dropDownValues"

    DropDownState {
        id: input
        choices: root.choices
        onAnswered: answer => root.answered(answer)
    }

    Component {
        id: panelComponent

        NuvraExpansionPanelRadio {
            id: panel

            property int index
            readonly property choiceRow choice: input.choiceAt(index)

            value: choice.choiceId
            title: choice.description
            canTapOnHeader: input.selected !== choice.value
            elevation: Theme.hideDropShadow ? 0 : 3
            backgroundColor: input.panelColorFor(input.selected, index,
                                                 Theme.assessmentInputDropdownActivated,
                                                 Theme.assessmentInputDropdownDeactivated,
                                                 Theme.nuvraBeige)
            header: Component {
                Text {
                    leftPadding: 16
                    topPadding: 12
                    bottomPadding: 12
                    width: parent ? parent.width : 200
                    text: panel.choice.description
                    font: Theme.titleSmall
                    color: Theme.nuvraBlack
                    wrapMode: Text.Wrap
                }
            }
            body: Component {
                Item {
                    width: parent ? parent.width : 300
                    height: 160

                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: Theme.white
                    }
                    Rectangle { // square upper corners
                        width: parent.width
                        height: 10
                        color: Theme.white
                    }
                    CachedImage {
                        anchors.fill: parent
                        url: panel.choice.image
                        fillMode: Image.Stretch
                    }
                }
            }
        }
    }

    NuvraExpansionPanelList {
        id: panelList
        objectName: "dropDownPanels"
        anchors.fill: parent
        clip: true
        inset: root.inset
        panel: panelComponent
        panelCount: input.count
        values: input.values
        tappableHeaders: input.tappableHeaders
        header: root.above
        footer: root.below
        onExpansionCallback: (panelIndex, isExpanded) => input.panelChanged(panelIndex, isExpanded)
    }
}
