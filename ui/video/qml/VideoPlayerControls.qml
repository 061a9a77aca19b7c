import QtQuick
import Nuvra.Ui

// The bar under an exercise video: previous (tap, and double tap when enabled), play / pause
// and next. It keeps no state: the owner decides what each button does and sets isPlaying.
//   VideoPlayerControls { isPlaying: model.running; onPlayPauseTap: model.playPause() }
Item {
    id: root

    property bool isPlaying
    // False: the previous button has no double-tap action.
    property bool previousDoubleTapEnabled

    signal previousTap
    signal previousDoubleTap
    signal playPauseTap
    signal nextTap

    objectName: "videoPlayerControls"
    implicitWidth: 390
    implicitHeight: 135

    DropShadowBox {
        objectName: "shadow"
        anchors.fill: parent
        radius: Theme.mediumRadius
        color: Theme.shadow
        offsetX: 2
        offsetY: 3
        blur: 6
        visible: !Theme.hideDropShadow
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.mediumRadius
        color: Theme.nuvraBeige
    }

    Row {
        id: row

        // Spaced evenly: the same gap before, between and after the three buttons.
        readonly property real gap: (250 - 48 - 96 - 48) / 4

        anchors.centerIn: parent
        width: 250
        leftPadding: gap
        spacing: gap

        RoundedButton {
            objectName: "previousButton"
            anchors.verticalCenter: parent.verticalCenter
            svg: "assets/previous_icon.svg"
            color: Theme.iconsColor
            size: 48
            padding: 12
            Accessible.name: qsTr("Previous")
            doubleTapEnabled: root.previousDoubleTapEnabled
            onTap: root.previousTap()
            onDoubleTap: root.previousDoubleTap()
        }

        RoundedButton {
            objectName: "playPauseButton"
            anchors.verticalCenter: parent.verticalCenter
            svg: root.isPlaying ? "assets/pause_icon.svg" : "assets/play_icon.svg"
            color: Theme.iconsColor
            size: 96
            padding: 28
            Accessible.name: root.isPlaying ? qsTr("Pause") : qsTr("Play")
            onTap: root.playPauseTap()
        }

        RoundedButton {
            objectName: "nextButton"
            anchors.verticalCenter: parent.verticalCenter
            svg: "assets/next_icon.svg"
            color: Theme.iconsColor
            size: 48
            padding: 12
            Accessible.name: qsTr("Next")
            onTap: root.nextTap()
        }
    }
}
