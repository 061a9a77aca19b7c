// Components handed to the kit's views (page frames, loaders, delegates) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// "Your Sessions": every template in a grid, or the recommended ones and a row per category of
// the host's, or a word that there are none yet.
StackScaffold {
    id: root

    required property SessionsPageModel sessions

    objectName: "workoutPregeneratedContent"
    backgroundColor: Theme.sessionLight
    panelColor: Theme.sessionsPanel

    Flickable {
        id: scroll
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height + 1, column.height + 24) // always scrollable
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: column
            x: 24
            width: scroll.width - 48
            spacing: 16

            Text {
                width: column.width
                text: qsTr("Your Sessions")
                font: Theme.headlineLarge
                color: Theme.session
                horizontalAlignment: Text.AlignHCenter
            }

            Text {
                objectName: "emptyWorkouts"
                visible: root.sessions.layout === SessionsPageModel.Empty
                topPadding: 120
                width: column.width
                text: qsTr("You don\u2019t have any sessions yet!")
                font: Theme.titleLarge
                color: Theme.nuvraNavy
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Grid {
                id: grid
                // Two 160 wide items as far apart as the width lets them; on a phone too narrow
                // for both, two narrower ones 8 apart.
                readonly property real cellWidth: 2 * 160 <= column.width ? 160
                                                                          : (column.width - 8) / 2

                objectName: "sliverWorkouts"
                visible: root.sessions.layout === SessionsPageModel.Grid
                columns: 2
                columnSpacing: column.width - 2 * cellWidth

                Repeater {
                    model: root.sessions.layout === SessionsPageModel.Grid ? root.sessions.workouts
                                                                           : []
                    Item {
                        id: cell
                        required property real templateId
                        required property string name
                        required property string imageUrl
                        width: grid.cellWidth
                        height: 220
                        WorkoutItem {
                            width: parent.width
                            templateId: cell.templateId
                            name: cell.name
                            imageUrl: cell.imageUrl
                            onSelected: root.sessions.select(cell.templateId)
                        }
                    }
                }
            }

            Column {
                objectName: "sliverRecommendedWorkouts"
                visible: root.sessions.layout === SessionsPageModel.Categories
                width: column.width
                spacing: 12

                Text {
                    text: qsTr("Recommended for you")
                    font: Theme.labelLarge
                    color: Theme.nuvraBlack
                }

                Repeater {
                    model: root.sessions.layout === SessionsPageModel.Categories
                           ? root.sessions.recommended : []
                    WorkoutRecommendedItem {
                        id: recommended
                        width: column.width
                        onSelected: root.sessions.select(recommended.templateId)
                    }
                }
            }

            Repeater {
                objectName: "sliverWorkoutCategories"
                model: root.sessions.layout === SessionsPageModel.Categories
                       ? root.sessions.categories : []

                Column {
                    id: category

                    required property string name
                    required property var templates

                    objectName: "category-" + category.name
                    width: column.width
                    spacing: 8

                    Text {
                        text: category.name
                        font: Theme.labelLarge
                        color: Theme.nuvraBlack
                    }

                    ListView {
                        width: category.width
                        height: 200
                        orientation: ListView.Horizontal
                        spacing: 12
                        clip: true
                        model: category.templates
                        delegate: WorkoutItem {
                            id: item
                            onSelected: root.sessions.select(item.templateId)
                        }
                    }
                }
            }
        }
    }
}
