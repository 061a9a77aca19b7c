import QtQuick
import Nuvra.Ui

// Round buttons without and with a double-tap action, as the player's controls use them.
Rectangle {
    property var routeArguments: ({})
    width: 390
    height: 844
    color: Theme.nuvraBeige

    Row {
        anchors.centerIn: parent
        spacing: 40

        RoundedButton {
            objectName: "playButton"
            size: 96
            padding: 28
            svg: "assets/play_icon.svg"
            color: Theme.iconsColor
        }
        RoundedButton {
            objectName: "previousButton"
            size: 48
            padding: 12
            svg: "assets/previous_icon.svg"
            color: Theme.iconsColor
            doubleTapEnabled: true
        }
    }
}
