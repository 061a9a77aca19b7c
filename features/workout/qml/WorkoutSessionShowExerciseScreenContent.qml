import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The timed player of one session exercise: the block's name, the exercise's name, the
// count-down and the looping video; below, the modality, the moves left and the controls, or
// the instructions. Every action is the screen model's.
Rectangle {
    id: root

    required property WorkoutExerciseScreenModel screen

    objectName: "workoutSessionShowExerciseScreenContent"
    color: Theme.white

    Item {
        id: header
        // Above the scrolling body, which starts beside the side buttons.
        z: 1
        x: 24
        y: 40
        width: root.width - 48
        height: sideButtons.height

        RoundedButton {
            objectName: "leaveButton"
            anchors.left: parent.left
            anchors.top: parent.top
            svg: "assets/icon_arrow_back.svg"
            color: Theme.iconsColor
            hideDropShadow: Theme.hideDropShadow
            Accessible.name: qsTr("Back")
            onTap: root.screen.backTap()
        }

        Text {
            objectName: "blockTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            width: parent.width - 140
            text: root.screen.blockTitle
            font: Theme.bodyMedium
            color: Theme.nuvraBlack
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }

        Column {
            id: sideButtons
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 8

            RoundedButton {
                objectName: "soundButton"
                svg: "assets/icon_sound.svg"
                color: Theme.iconsColor
                hideDropShadow: Theme.hideDropShadow
                Accessible.name: qsTr("Audio settings")
                onTap: root.screen.soundTap()
            }
            RoundedButton {
                objectName: "infoButton"
                svg: root.screen.showInstructions ? "assets/clock_icon.svg" : "assets/icon_info.svg"
                color: Theme.iconsColor
                hideDropShadow: Theme.hideDropShadow
                Accessible.name: root.screen.showInstructions ? qsTr("Show timer") : qsTr("Show instructions")
                onTap: root.screen.infoTap()
            }
        }
    }

    Flickable {
        id: body
        anchors.fill: parent
        anchors.topMargin: header.y + 40
        anchors.bottomMargin: bottomArea.height + 16
        contentWidth: width
        contentHeight: bodyColumn.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: bodyColumn
            width: body.width

            Text {
                objectName: "exerciseName"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                text: root.screen.name
                font: Theme.headlineMedium
                color: Theme.nuvraNavy
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                style: Theme.hideDropShadow ? Text.Normal : Text.Raised
                styleColor: Theme.headingShadow
            }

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
                    color: Theme.sessionCountdown
                    style: Theme.hideDropShadow ? Text.Normal : Text.Raised
                    styleColor: Theme.strongTextShadow
                }
            }

            Item {
                objectName: "videoSquare"
                // A compact screen keeps the video small.
                width: root.height < 670 ? 200 : parent.width
                height: width
                anchors.horizontalCenter: parent.horizontalCenter

                EmptyVideo {
                    anchors.fill: parent
                    anchors.margins: 16
                    visible: !root.screen.hasVideo
                }
                VideoPicture {
                    anchors.fill: parent
                    visible: root.screen.hasVideo && root.screen.videoInitialised
                    player: root.screen.videoPlayer
                }
            }
        }
    }

    Column {
        id: bottomArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 8

        Item {
            width: parent.width
            height: root.screen.showInstructions ? 270 : movesRow.height + 8 + controls.height

            InstructionsList {
                objectName: "instructionsList"
                anchors.fill: parent
                instructions: root.screen.instructions
                color: Theme.session
                opacity: root.screen.showInstructions ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 500 } }
            }

            Column {
                anchors.fill: parent
                spacing: 8
                opacity: root.screen.showInstructions ? 0 : 1
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 500 } }

                Row {
                    id: movesRow
                    width: parent.width
                    spacing: 16

                    IconLabel {
                        width: (parent.width - 16) / 2
                        iconAsset: "assets/type_icon.svg"
                        labelText: root.screen.modality
                        iconSize: 28
                        largeText: true
                    }
                    IconLabel {
                        objectName: "movesLabel"
                        width: (parent.width - 16) / 2
                        iconAsset: "assets/stat_icon.svg"
                        labelText: root.screen.movesText
                        iconSize: 28
                        largeText: true
                    }
                }

                VideoPlayerControls {
                    id: controls
                    width: parent.width
                    height: 135
                    isPlaying: root.screen.playing
                    previousDoubleTapEnabled: root.screen.hasPrevious
                    onPreviousTap: root.screen.previousTap()
                    onPreviousDoubleTap: root.screen.previousDoubleTap()
                    onPlayPauseTap: root.screen.playPauseTap()
                    onNextTap: root.screen.nextTap()
                }
            }
        }
    }
}
