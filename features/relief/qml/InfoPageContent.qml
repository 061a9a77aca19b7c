import QtQuick
import Nuvra.Ui
import Nuvra.Features

// One information page: the close button, the picture with the header and the body that fade
// in and slide up, and the button that fades in after them.
Rectangle {
    id: root

    required property ReliefInfoPageModel page

    objectName: "infoPageContent"
    color: Theme.white

    CustomCloseButton {
        anchors.right: parent.right
        anchors.rightMargin: 24
        y: 48
        onClose: root.page.close()
    }

    Column {
        objectName: "infoPageBlock"
        x: 24
        width: parent.width - 48
        y: 160 + 40 * (1 - root.page.contentProgress)
        opacity: root.page.contentProgress
        spacing: 16

        CachedImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 55
            height: 55
            url: root.page.imageUrl
        }
        Text {
            objectName: "infoPageHeader"
            width: parent.width
            text: root.page.headerText
            font: Theme.headlineLarge
            color: Theme.nuvraNavy
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: root.page.bodyText
            font: Theme.bodyLarge
            color: Theme.nuvraGrey
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    FilledButton {
        objectName: "infoPageButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: footer.top
        anchors.bottomMargin: 24
        opacity: root.page.buttonProgress
        enabled: root.page.buttonProgress > 0
        text: root.page.buttonLabel
        onClicked: root.page.pressButton()
    }

    PoweredByBottom {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
