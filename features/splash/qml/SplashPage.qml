import QtQuick
import Nuvra.Ui

// Shown until the host sends the module its configuration; the next "getResult" that names a
// start page replaces it.
Rectangle {
    id: page

    property var routeArguments: ({})

    objectName: "splashPage"
    color: Theme.pageBackground

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top

        FadingCircleSpinner {
            anchors.centerIn: parent
            color: Theme.alert
            size: 80
            duration: 1200
        }
    }

    PoweredByBottom {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
