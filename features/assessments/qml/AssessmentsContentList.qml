// Components handed to the kit's views (page frames, loaders, panels) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The loaded list: "Assessments" with the counter, then each section's name and cards.
NuvraScaffold {
    id: root

    required property AssessmentsPageModel model

    objectName: "assessmentsContentList"
    backgroundColor: Theme.assessmentsLight
    panelColor: Theme.assessmentsBackground
    panelTop: 220
    bodyTopPadding: 72

    header: Component {
        Item {
            implicitHeight: 35
            CustomBackButton {
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    body: Component {
        ListView {
            id: list
            objectName: "assessmentsList"
            clip: true
            // Scrolls even when everything fits.
            boundsBehavior: Flickable.DragOverBounds
            model: root.model.rows
            cacheBuffer: 400
            // Cards scrolled out are reused for the ones scrolled in rather than built anew.
            reuseItems: true

            header: Column {
                width: list.width
                leftPadding: 56
                rightPadding: 56
                bottomPadding: 36
                spacing: 8

                Item {
                    width: parent.width - 112
                    height: title.height

                    Text {
                        // the soft text shadow
                        x: title.x
                        y: title.y + 1
                        width: title.width
                        text: title.text
                        font: title.font
                        color: Theme.hideDropShadow ? Theme.transparent : Theme.shadow
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Text {
                        id: title
                        objectName: "assessmentsTitle"
                        width: parent.width
                        text: qsTr("Assessments")
                        font: Theme.headlineLarge
                        color: Theme.assessments
                        horizontalAlignment: Text.AlignHCenter
                    }
                }

                AssessmentCounter {
                    width: parent.width - 112
                    text: root.model.counterText
                }
            }

            delegate: Item {
                id: row

                required property int index
                required property string kind
                required property string name
                required property string description
                required property string thumbnailUrl
                required property bool isCompleted
                required property bool lastInSection

                width: list.width
                height: kind === "heading" ? heading.implicitHeight
                                           : card.height + 12 + (lastInSection ? 36 : 0)

                Text {
                    id: heading
                    objectName: "sectionName"
                    visible: row.kind === "heading"
                    x: 24
                    bottomPadding: 12
                    text: row.name
                    font: Theme.labelMedium
                    color: Theme.nuvraBlack
                }

                AssessmentListItemInfo {
                    id: card
                    visible: row.kind === "entry"
                    x: 16
                    width: row.width - 32
                    height: implicitHeight
                    name: row.name
                    description: row.description
                    thumbnailUrl: row.thumbnailUrl
                    isCompleted: row.isCompleted
                    onTap: root.model.open(row.index)
                }
            }
        }
    }
}
