import QtQuick
import Nuvra.Ui

// The frame of the phase and coming-up screens: back and forward buttons around a caption over
// the count-down, what the screen shows below, and the "Powered by" footer.
Rectangle {
    id: root

    property string caption
    property string countdownText
    default property alias content: body.data

    signal back
    signal forward

    readonly property color background: Theme.sessionWorkoutPage

    color: background

    Item {
        id: topRow
        x: 24
        y: 56
        width: root.width - 48
        height: Math.max(backButton.height, countdownColumn.height)

        RoundedButton {
            id: backButton
            objectName: "sessionBackButton"
            anchors.verticalCenter: parent.verticalCenter
            svg: "assets/icon_arrow_back.svg"
            color: Theme.iconsColor
            size: 48
            Accessible.name: qsTr("Back")
            onTap: root.back()
        }

        Column {
            id: countdownColumn
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160

            Text {
                width: parent.width
                text: root.caption.toUpperCase()
                font: Theme.labelLarge
                color: Theme.nuvraNavy
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                objectName: "sessionCountdown"
                width: parent.width
                text: root.countdownText
                font: Theme.displayLarge
                color: Theme.sessionCountdown
                horizontalAlignment: Text.AlignHCenter
                style: Theme.hideDropShadow ? Text.Normal : Text.Raised
                styleColor: Theme.strongTextShadow
            }
        }

        RoundedButton {
            objectName: "sessionForwardButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            svg: "assets/icon_arrow_next.svg"
            color: Theme.iconsColor
            size: 48
            Accessible.name: qsTr("Next")
            onTap: root.forward()
        }
    }

    Item {
        id: body
        x: 24
        anchors.top: topRow.bottom
        anchors.topMargin: 32
        anchors.bottom: footer.top
        width: root.width - 48
    }

    PoweredByBottom {
        id: footer
        anchors.bottom: parent.bottom
        width: root.width
        backgroundColor: root.background
    }
}
