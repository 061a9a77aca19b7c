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
                text: "Get Started"
                enabled: details.ready
                backgroundColor: Theme.ctaButtonActivated !== undefined ? Theme.ctaButtonActivated
                                                                        : Theme.session
                onClicked: details.getStarted()
            }
        }
    }

    SessionDetailsPageModel {
        id: details
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        anchors.bottomMargin: 96
        contentWidth: width
        contentHeight: column.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 24
            width: scroll.width - 48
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
                        color: Theme.sessionPreviewInfoBoxBackground !== undefined
                               ? Theme.sessionPreviewInfoBoxBackground : "white"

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

            Repeater {
                model: details.blocks

                Column {
                    id: blockView

                    required property int index
                    required property var modelData

                    width: column.width
                    spacing: 8

                    Text {
                        topPadding: 8
                        text: blockView.modelData.name
                        font: Theme.labelLarge
                        color: Theme.nuvraNavy
                    }

                    Repeater {
                        model: blockView.modelData.exercises

                        ListItemExercise {
                            required property int index
                            required property var modelData

                            width: blockView.width
                            exerciseName: modelData.name
                            imageUrl: modelData.imageUrl
                            onInfo: details.showExercise(blockView.index, index)
                        }
                    }
                }
            }
        }
    }
}
