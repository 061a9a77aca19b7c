import QtQuick
import Nuvra.Ui
import Nuvra.Features

// Full screen over a submitted series: its name over "Complete", its picture with a check
// mark, and "See All Assessments", which closes the dialog and the series screen.
Rectangle {
    id: root

    property var routeArguments: ({})

    objectName: "assessmentSeriesCompleteDialog"
    color: Theme.assessmentCompleteBackground !== undefined ? Theme.assessmentCompleteBackground
                                                            : Theme.assessmentsLight

    AssessmentSeriesCompleteModel {
        id: complete
    }

    Column {
        y: 60
        width: root.width

        RoundedContainer {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 335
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
                    color: Theme.assessmentLabelMedium !== undefined ? Theme.assessmentLabelMedium
                                                                     : Theme.assessments
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: "Complete"
                    font: Theme.headlineLarge
                    color: Theme.nuvraBlack
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        Item { width: 1; height: 100 - 18 }

        CompletionPicture {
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
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        text: "See All Assessments"
        onClicked: complete.seeAll()
    }
}
