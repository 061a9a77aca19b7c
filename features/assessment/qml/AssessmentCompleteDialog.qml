// Components handed to the kit's views (page frames, loaders, panels) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// Full screen over a completed assessment: its title over "Complete", its picture or video with
// a check mark, and the way on: "All Done" when the module was opened on it, else the next
// assessment and the list.
Rectangle {
    id: root

    property var routeArguments: ({})

    objectName: "assessmentCompleteDialog"
    color: Theme.assessmentCompletePage

    AssessmentCompleteModel {
        id: complete
        routeArguments: root.routeArguments
    }

    // What is left when everything has its full size, 16 kept above the buttons. On a phone too
    // short for that, the gap above the picture gives way first, then up to 36 of the top margin,
    // so that the picture stays clear of the buttons.
    readonly property real room: height - 60 - titleCard.height - (100 - 18) - picture.height
                                 - wayOn.height - 24 - 16

    Column {
        y: 60 + Math.max(-36, Math.min(0, 100 - 18 + root.room))
        width: root.width

        RoundedContainer {
            id: titleCard
            objectName: "completeTitleCard"
            anchors.horizontalCenter: parent.horizontalCenter
            // 335, or the width of a phone narrower than that, less a margin.
            width: Math.min(335, root.width - 32)
            height: titles.height + 40

            Column {
                id: titles
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 4

                Text {
                    objectName: "completeTitle"
                    width: parent.width
                    text: complete.title
                    font: Theme.titleMedium
                    color: Theme.assessmentLabel
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: qsTr("Complete")
                    font: Theme.headlineLarge
                    color: Theme.nuvraBlack
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        // 100 above the card (its badge takes 18 of it)
        Item {
            width: 1
            height: Math.max(0, Math.min(100 - 18, 100 - 18 + root.room))
        }

        CompletionPicture {
            id: picture
            width: root.width

            RoundedPicture {
                anchors.fill: parent
                visible: !complete.hasVideo
                picture: "assets/assessments_thumbnail.png"
                radius: Theme.mediumRadius
            }
            Loader {
                anchors.fill: parent
                active: complete.hasVideo
                sourceComponent: CachedVideoPlayer {
                    url: complete.video
                }
            }
        }
    }

    Column {
        id: wayOn
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        spacing: 8

        FilledButton {
            visible: complete.allDone
            text: qsTr("All Done")
            onClicked: complete.finish()
        }
        NextAssessmentButton {
            model: complete
            visible: !complete.allDone && complete.hasNext
        }
        TextButtonKit {
            visible: !complete.allDone
            text: qsTr("See All Assessments")
            onClicked: complete.seeAll()
        }
    }
}
