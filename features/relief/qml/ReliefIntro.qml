import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The relief flow's white pages with the heart: a close button, the picture with a title and a
// text that fade in and slide up, a button that fades in after them, and the footer.
Rectangle {
    id: root

    required property ReliefEntranceModel entrance
    property string title
    property string text
    property string buttonText

    signal closing
    signal buttonPressed

    color: Theme.white

    CustomCloseButton {
        anchors.right: parent.right
        anchors.rightMargin: 24
        y: 48
        onClose: root.closing()
    }

    // The block sits centred on the page; a text too long for the space between the close
    // button and the button scrolls there instead of running under them.
    Flickable {
        id: scroll
        objectName: "reliefIntroScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 96
        anchors.bottom: button.top
        anchors.bottomMargin: 16
        contentWidth: width
        contentHeight: Math.max(height, block.height)
        interactive: block.height > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: block
            objectName: "reliefIntroBlock"
            readonly property real slide: 40 * (1 - root.entrance.contentProgress)
            readonly property real centredY: root.height / 2 - 40 - height / 2 - scroll.y
            width: 284
            anchors.horizontalCenter: parent.horizontalCenter
            y: height <= scroll.height
               ? Math.max(0, Math.min(centredY, scroll.height - height)) + slide : slide
            opacity: root.entrance.contentProgress
            spacing: 24

            SvgIcon {
                objectName: "reliefHeart"
                source: "assets/relief_heart.svg"
                width: 96
                height: 96
            }
            Text {
                width: parent.width
                text: root.title
                font: Theme.displayMedium
                color: Theme.nuvraNavy
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                width: parent.width
                text: root.text
                font: Theme.bodyLarge
                color: Theme.nuvraGrey
                wrapMode: Text.Wrap
            }
        }
    }

    FilledButton {
        id: button
        objectName: "reliefButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: footer.top
        anchors.bottomMargin: 24
        opacity: root.entrance.buttonProgress
        enabled: root.entrance.buttonProgress > 0
        text: root.buttonText
        onClicked: root.buttonPressed()
    }

    PoweredByBottom {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
