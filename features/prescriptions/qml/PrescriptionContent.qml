import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The timed player of one prescription: title card, countdown, looping video, and the controls
// bar or the instructions. Every action is the screen model's.
NuvraScaffold {
    id: root

    required property PrescriptionScreenModel screen

    objectName: "prescriptionContent"
    backgroundColor: Theme.prescriptionsLight
    panelColor: Theme.prescriptionsBackground
    panelTop: 200

    Flickable {
        id: body
        anchors.fill: parent
        anchors.topMargin: 212
        anchors.bottomMargin: bottomArea.height + 16
        contentWidth: width
        contentHeight: bodyColumn.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: bodyColumn
            width: body.width

            Item {
                objectName: "countdownArea"
                width: parent.width
                height: root.screen.showInstructions ? 0 : countdown.implicitHeight
                clip: true
                Behavior on height { NumberAnimation { duration: 500 } }

                Text {
                    id: countdown
                    objectName: "countdown"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !root.screen.showInstructions
                    text: root.screen.countdownText
                    font: Theme.displayLarge
                    color: Theme.prescriptionCountdown
                    style: Theme.hideDropShadow ? Text.Normal : Text.Raised
                    styleColor: Theme.strongTextShadow
                }
            }

            Item { width: 1; height: 8 }

            Item {
                objectName: "videoSquare"
                width: Math.min(parent.width, body.height - 8 - countdown.height)
                height: width
                anchors.horizontalCenter: parent.horizontalCenter

                EmptyVideo {
                    objectName: "emptyVideo"
                    anchors.fill: parent
                    anchors.margins: 16
                    visible: !root.screen.hasVideo && root.screen.picture === ""
                }
                CachedImage {
                    objectName: "exercisePicture"
                    anchors.fill: parent
                    anchors.margins: 16
                    visible: !root.screen.hasVideo && root.screen.picture !== ""
                    url: root.screen.picture
                    fillMode: Image.PreserveAspectCrop
                    radius: Theme.mediumRadius
                }
                VideoPicture {
                    anchors.fill: parent
                    visible: root.screen.hasVideo
                    player: root.screen.videoPlayer
                }
                LoadingFadingCircle {
                    anchors.centerIn: parent
                    visible: root.screen.hasVideo && !root.screen.videoInitialised
                }
            }
        }
    }

    Item {
        id: bottomArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: root.screen.showInstructions ? Math.min(270, instructions.implicitHeight) : 135

        InstructionsList {
            id: instructions
            objectName: "instructionsList"
            anchors.fill: parent
            instructions: root.screen.instructions
            color: Theme.prescriptions
            opacity: root.screen.showInstructions ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 500 } }
        }

        VideoPlayerControls {
            anchors.fill: parent
            isPlaying: root.screen.playing
            previousDoubleTapEnabled: root.screen.hasPrevious
            opacity: root.screen.showInstructions ? 0 : 1
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 500 } }
            onPreviousTap: root.screen.previousTap()
            onPreviousDoubleTap: root.screen.previousDoubleTap()
            onPlayPauseTap: root.screen.playPauseTap()
            onNextTap: root.screen.nextTap()
        }
    }

    Item {
        objectName: "playerHeader"
        x: 24
        y: 40
        z: 1
        width: root.width - 48
        height: titleCard.height

        CustomBackButton {
            visible: !root.screen.confirmLeave
        }
        RoundedButton {
            objectName: "leaveButton"
            visible: root.screen.confirmLeave
            svg: "assets/icon_arrow_back.svg"
            color: Theme.iconsColor
            Accessible.name: qsTr("Back")
            onTap: root.screen.backTap()
        }

        RoundedContainer {
            id: titleCard
            objectName: "titleCard"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(240, parent.width - 100)
            height: titleColumn.height + 24

            Column {
                id: titleColumn
                anchors.centerIn: parent
                width: parent.width - 24
                spacing: 4

                Text {
                    width: parent.width
                    text: qsTr("PRESCRIPTION")
                    font: Theme.bodyMedium
                    color: Theme.prescriptions
                    horizontalAlignment: Text.AlignHCenter
                }
                Text {
                    objectName: "exerciseName"
                    width: parent.width
                    text: root.screen.name
                    font: Theme.headlineMedium
                    color: Theme.nuvraNavy
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    style: Theme.hideDropShadow ? Text.Normal : Text.Raised
                    styleColor: Theme.headingShadow
                }
            }
        }

        Column {
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 8

            RoundedButton {
                objectName: "soundButton"
                svg: "assets/icon_sound.svg"
                color: Theme.iconsColor
                Accessible.name: qsTr("Audio settings")
                onTap: root.screen.soundTap()
            }
            RoundedButton {
                objectName: "infoButton"
                svg: root.screen.showInstructions ? "assets/clock_icon.svg" : "assets/icon_info.svg"
                color: Theme.iconsColor
                Accessible.name: root.screen.showInstructions ? qsTr("Show timer") : qsTr("Show instructions")
                onTap: root.screen.infoTap()
            }
        }
    }
}
