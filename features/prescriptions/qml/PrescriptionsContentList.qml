// The list builds its header, footer and sections from components that reach this file's ids;
// bound components are refused as a ListView's header and footer here, so the file is not
// bound, and qmllint cannot follow the ids.
// qmllint disable unqualified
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

    // A lazy list: only the sections in view (and a little beyond) exist, however many body
    // segments the backend sends.
    ListView {
        id: body
        objectName: "prescriptionSections"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: root.segments

        header: Column {
            width: body.width

            AppBarSpacing {
                height: 43
            }

            Text {
                width: parent.width
                text: qsTr("Prescriptions")
                font: Theme.headlineLarge
                color: Theme.prescriptions
                horizontalAlignment: Text.AlignHCenter
                style: Theme.hideDropShadow ? Text.Normal : Text.Raised
                styleColor: Theme.headingShadow
            }

            Text {
                x: 32
                width: parent.width - 64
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
                width: parent.width
            }
        }

        footer: Item {
            width: body.width
            height: 32
        }

        delegate: Column {
            id: section

            required property string label
            required property var exercises

            width: body.width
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

    // The header row: 48 from the top (the body starts there) and 24 from the left.
    CustomBackButton {
        x: 24
    }
}
