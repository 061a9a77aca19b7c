import QtQuick
import QtQuick.Controls.Basic as Basic
import Nuvra.Ui
import Nuvra.Features

// The score as a ring out of 100 and the flagged body segments below it. "SEE ALL" (more
// than four flags) lists them all, hides the title and shrinks the gauge; "SEE LESS" goes back.
StackScaffold {
    id: root

    required property HealthScorePageModel pageModel

    // From the collapsed to the expanded size, as far as the change has got.
    function sized(collapsed, expanded) {
        return collapsed + (expanded - collapsed) * root.pageModel.expansion
    }

    objectName: "healthScoreScreenContent"
    backgroundColor: Theme.healthScoreLight
    panelColor: Theme.healthScorePanel

    Flickable {
        id: body
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 24
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: body.width

            Item {
                id: titleBlock
                objectName: "healthScoreTitle"
                width: column.width
                height: root.sized(title.implicitHeight, 0)
                clip: true

                Column {
                    id: title
                    width: parent.width
                    visible: !root.pageModel.expanded

                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        height: 16
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/assets/nuvra_logo_small.png"
                    }

                    Item { width: 1; height: 8 }

                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("Health Score")
                        font: Theme.headlineLarge
                        color: Theme.nuvraNavy
                        style: Theme.hideDropShadow ? Text.Normal : Text.Raised
                        styleColor: Theme.shadow
                    }

                    Item { width: 1; height: 24 }
                }
            }

            Item { width: 1; height: root.pageModel.expanded ? 16 : 24 }

            Item {
                objectName: "scoreCard"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.sized(275, 200)
                height: root.sized(235, 180)

                RoundedContainer {
                    anchors.fill: parent

                    Column {
                        anchors.centerIn: parent

                        Item {
                            id: gauge
                            objectName: "gauge"
                            width: root.sized(180, 130)
                            height: width

                            DashedProgressRing {
                                id: ring
                                objectName: "gaugeRing"
                                anchors.fill: parent
                                value: root.pageModel.gaugeValue
                                maximum: 100
                                startAngle: 0
                                sweepAngle: 360
                                strokeWidth: root.pageModel.expanded ? 24 : 36
                                color: Theme.nuvraNavy
                                trackColor: Theme.healthScoreTrack
                                Accessible.role: Accessible.ProgressBar
                                Accessible.name: qsTr("Health score %1").arg(root.pageModel.score)
                                                 + " out of 100"
                            }

                            Text {
                                objectName: "scoreText"
                                anchors.centerIn: parent
                                text: root.pageModel.score.toString()
                                font: root.pageModel.expanded ? Theme.displaySmall
                                                              : Theme.displayLarge
                                color: Theme.nuvraNavy
                                style: Theme.hideDropShadow ? Text.Normal : Text.Raised
                                styleColor: Theme.shadow
                            }
                        }

                        Text {
                            anchors.right: gauge.right
                            text: "/100"
                            font: Theme.labelMedium
                            color: Theme.nuvraNavy
                        }
                    }
                }
            }

            Item { width: 1; height: root.pageModel.expanded ? 0 : 24 }

            Item {
                objectName: "bodySegmentsHeading"
                x: 24
                width: column.width - 48
                height: Math.max(heading.implicitHeight, seeAll.visible ? seeAll.height : 0)

                Text {
                    id: heading
                    anchors.left: parent.left
                    // A longer heading wraps beside the button instead of running under it.
                    anchors.right: seeAll.visible ? seeAll.left : parent.right
                    anchors.rightMargin: seeAll.visible ? 8 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Body Segments")
                    font: Theme.headlineSmall
                    color: Theme.nuvraNavy
                    wrapMode: Text.Wrap
                }

                Basic.Button {
                    id: seeAll
                    objectName: "seeAllButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.pageModel.canSeeAll
                    width: Math.max(95, implicitContentWidth + leftPadding + rightPadding)
                    padding: 8
                    flat: true
                    text: root.pageModel.seeAllLabel
                    font: Theme.labelMedium
                    Accessible.name: text
                    onClicked: root.pageModel.toggleList()

                    contentItem: Row {
                        spacing: 4

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: seeAll.text
                            font: seeAll.font
                            color: Theme.nuvraNavy
                        }

                        SvgIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16
                            height: 16
                            source: root.pageModel.seeAllIcon
                            color: Theme.iconsColor
                        }
                    }

                    background: Item {
                        ButtonInk {
                            control: seeAll
                            anchors.fill: parent
                            radius: 8
                            color: Theme.navyInk
                        }
                    }
                }
            }

            Item { width: 1; height: 8 }

            Column {
                objectName: "bodyFlags"
                x: 24
                width: column.width - 48
                spacing: 8

                Repeater {
                    model: root.pageModel.flags

                    BodyFlagRow {
                        width: parent.width
                    }
                }
            }
        }
    }
}
