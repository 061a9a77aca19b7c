import QtQuick
import Nuvra.Ui
import Nuvra.Features

// Full screen over a submitted series: its name over "Complete", its picture with a check
// mark, and "See All Assessments", which closes the dialog and the series screen.
Rectangle {
    id: root

    property var routeArguments: ({})

    objectName: "assessmentSeriesCompleteDialog"
    color: Theme.assessmentCompletePage

    AssessmentSeriesCompleteModel {
        id: complete
    }

    // What is left when everything has its full size, 16 kept above the buttons. On a phone too
    // short for that, the gap above the picture gives way first, then up to 36 of the top margin,
    // so that the picture stays clear of the buttons.
    readonly property real room: height - 60 - titleCard.height - (100 - 18) - picture.height
                                 - seeAll.height - 24 - 16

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
                    width: parent.width
                    text: String(root.routeArguments.name !== undefined ? root.routeArguments.name : "").toUpperCase()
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

            CachedImage {
                anchors.fill: parent
                url: root.routeArguments.thumbnailUrl !== undefined ? root.routeArguments.thumbnailUrl : ""
                fillMode: Image.PreserveAspectCrop
                radius: Theme.mediumRadius
            }
        }
    }

    TextButtonKit {
        id: seeAll
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        text: qsTr("See All Assessments")
        onClicked: complete.seeAll()
    }
}
