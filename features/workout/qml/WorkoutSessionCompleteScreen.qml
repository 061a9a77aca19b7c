// Components handed to the kit's views (page frames, loaders, delegates) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The end of a session: the workout's name over "Complete" and four summary rows; the
// completion sound plays once; the close button returns to where the session was chosen.
Rectangle {
    id: root

    readonly property color background: Theme.sessionWorkoutPage

    objectName: "workoutSessionCompleteScreen"
    color: background

    SessionCompleteScreenModel {
        id: complete
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        contentWidth: width
        contentHeight: column.height + 56
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 24
            y: 48
            width: scroll.width - 48
            spacing: 16

            RoundedButton {
                objectName: "sessionCloseButton"
                anchors.right: parent.right
                svg: "assets/icon_close.svg"
                color: Theme.iconsColor
                size: 48
                Accessible.name: qsTr("Close")
                onTap: complete.close()
            }

            RoundedContainer {
                width: column.width
                height: 160
                color: Theme.sessionsItem
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: 8

                    Text {
                        width: parent.width
                        text: complete.workoutName
                        font: Theme.headlineMedium
                        color: Theme.nuvraNavy
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    Text {
                        width: parent.width
                        text: qsTr("Complete")
                        font: Theme.headlineLarge
                        color: Theme.session
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }

            Repeater {
                model: complete.rows

                CardListTile {
                    required property string title
                    required property string value
                    required property string icon
                    width: column.width
                    tileIcon: icon
                    tileTitle: title
                    tileValue: value
                }
            }
        }
    }

    PoweredByBottom {
        id: footer
        anchors.bottom: parent.bottom
        width: root.width
        backgroundColor: root.background
    }
}
