// Components handed to the kit's views (page frames, loaders, delegates) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The generated workout before it starts: where it works, its name, four summary boxes, its
// description and its blocks with their exercises; "Get Started" opens the session.
NuvraScaffold {
    id: page

    property var routeArguments: ({})

    objectName: "sessionDetailsPage"
    backgroundColor: Theme.sessionLight
    panelColor: Theme.sessionsBackground
    bodyTopPadding: 104
    header: Component {
        Item {
            height: 56
            CustomBackButton {
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    floatingActionButton: Component {
        Item {
            width: button.width
            height: button.height + 32

            FilledButton {
                id: button
                objectName: "getStartedButton"
                text: qsTr("Get Started")
                enabled: details.ready
                backgroundColor: Theme.sessionButton
                onClicked: details.getStarted()
            }
        }
    }

    SessionDetailsPageModel {
        id: details
    }

    // Only the rows on screen are made: a workout of thousands of exercises opens at once.
    ListView {
        id: list
        objectName: "sessionDetailsList"
        anchors.fill: parent
        anchors.bottomMargin: 96
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: details.rows

        header: Item {
            width: list.width
            height: column.height + 12

            Column {
                id: column
                x: 24
                width: list.width - 48
                spacing: 12

                Text {
                    width: column.width
                    text: details.areaOfBody
                    font: Theme.labelLarge
                    color: Theme.nuvraNavy
                }

                Text {
                    objectName: "workoutName"
                    width: column.width
                    text: details.workoutName
                    font: Theme.headlineMedium
                    color: Theme.nuvraNavy
                    wrapMode: Text.Wrap
                }

                Grid {
                    columns: 2
                    spacing: 12

                    Repeater {
                        model: [
                            { text: details.durationText, icon: "assets/clock_icon.svg" },
                            { text: details.exercisesText, icon: "assets/stat_icon.svg" },
                            { text: details.modality, icon: "assets/type_icon.svg" },
                            { text: details.equipmentText, icon: "assets/weight_icon.svg" }
                        ]

                        Rectangle {
                            required property var modelData

                            width: (column.width - 12) / 2
                            height: Math.max(64, box.implicitHeight + 24)
                            radius: Theme.mediumRadius
                            color: Theme.sessionPreviewInfoBox

                            IconLabel {
                                id: box
                                x: 12
                                width: parent.width - 24
                                anchors.verticalCenter: parent.verticalCenter
                                iconAsset: parent.modelData.icon
                                labelText: parent.modelData.text
                                iconSize: 24
                            }
                        }
                    }
                }

                Text {
                    width: column.width
                    text: details.description
                    font: Theme.bodyMedium
                    color: Theme.nuvraGrey
                    wrapMode: Text.Wrap
                }
            }
        }

        // A block's name, or one of its exercises.
        delegate: Item {
            id: row

            required property string kind
            required property string name
            required property string imageUrl
            required property int blockIndex
            required property int exerciseIndex

            width: list.width
            height: (kind === "block" ? heading.implicitHeight : tile.implicitHeight) + 8

            Text {
                id: heading
                x: 24
                y: 8
                width: parent.width - 48
                visible: row.kind === "block"
                topPadding: 8
                text: row.name
                font: Theme.labelLarge
                color: Theme.nuvraNavy
                elide: Text.ElideRight
            }

            ListItemExercise {
                id: tile
                x: 24
                y: 8
                width: parent.width - 48
                visible: row.kind === "exercise"
                exerciseName: row.kind === "exercise" ? row.name : ""
                imageUrl: row.kind === "exercise" ? row.imageUrl : ""
                onInfo: details.showExercise(row.blockIndex, row.exerciseIndex)
            }
        }

        footer: Item {
            width: list.width
            height: 24
        }
    }
}
