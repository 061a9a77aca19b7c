pragma ComponentBehavior: Bound

import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The movement health dashboard: one tile per feature that the host lets the user see.
Rectangle {
    id: page

    property var routeArguments: ({})

    objectName: "healthDashboardPage"
    color: Theme.dashboardLight

    HealthDashboardModel {
        id: dashboard
    }

    // Its bottom corners lie below the page.
    Rectangle {
        objectName: "panel"
        y: 200
        width: page.width
        height: page.height
        radius: 20
        color: Theme.dashboardPanel
    }

    Flickable {
        id: body
        anchors.fill: parent
        anchors.topMargin: 64
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 16
            width: body.width - 32

            Item {
                objectName: "header"
                width: column.width
                height: Math.max(title.height, closeButton.height)

                Text {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - closeButton.width)
                    text: qsTr("Movement\nHealth Dashboard")
                    font: Theme.headlineMedium
                    color: Theme.nuvraNavy
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }

                CustomCloseButton {
                    id: closeButton
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            Item {
                width: 1
                height: 38
            }

            Repeater {
                model: dashboard.tiles

                Item {
                    id: slot

                    required property string key
                    required property string title
                    required property string subtitle
                    required property string icon

                    width: column.width
                    height: tileView.height + 12

                    DashboardTile {
                        id: tileView
                        width: slot.width
                        key: slot.key
                        title: slot.title
                        subtitle: slot.subtitle
                        icon: slot.icon
                        onTap: dashboard.open(slot.key)
                    }
                }
            }
        }
    }
}
