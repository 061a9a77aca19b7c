pragma ComponentBehavior: Bound
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The heading, then one section per body segment: its label and a row of exercise tiles that
// scrolls sideways. Each tile carries its index in the flattened list.
NuvraScaffold {
    id: root

    required property var segments
    signal open(int index, var id)

    objectName: "prescriptionsContentList"
    backgroundColor: Theme.prescriptionsLight
    panelColor: Theme.prescriptionsBackground
    panelTop: 200
    bodyTopPadding: 48

    Flickable {
        id: body
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: body.width

            AppBarSpacing {
                height: 43
            }

            Text {
                width: column.width
                text: qsTr("Prescriptions")
                font: Theme.headlineLarge
                color: Theme.prescriptions
                horizontalAlignment: Text.AlignHCenter
                style: Theme.hideDropShadow ? Text.Normal : Text.Raised
                styleColor: Theme.headingShadow
            }

            Text {
                x: 32
                width: column.width - 64
                topPadding: 8
                bottomPadding: 32
                text: qsTr("Assessment-driven exercises curated for you. Try each one for a minute, or more!")
                font: Theme.bodyMedium
                color: Theme.textColor
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            PrescriptionsEmptyList {
                visible: root.segments.count === 0
                width: column.width
            }

            Repeater {
                model: root.segments

                Column {
                    id: section

                    required property string label
                    required property var exercises

                    width: column.width
                    spacing: 8
                    bottomPadding: 24

                    Text {
                        x: 16
                        text: section.label
                        font: Theme.labelSmall
                        color: Theme.nuvraNavy
                    }

                    ListView {
                        objectName: "segmentRow"
                        width: section.width
                        height: 190
                        orientation: ListView.Horizontal
                        spacing: 12
                        leftMargin: 16
                        rightMargin: 16
                        boundsBehavior: Flickable.StopAtBounds
                        model: section.exercises

                        delegate: PrescribedExerciseItem {
                            id: tile
                            required property real exerciseId
                            required property int position
                            objectName: "prescription-tile-" + tile.position
                            onTap: root.open(tile.position, tile.exerciseId)
                        }
                    }
                }
            }
        }
    }

    // The header row: 48 from the top (the body starts there) and 24 from the left.
    CustomBackButton {
        x: 24
    }
}
