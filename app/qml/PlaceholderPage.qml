import QtQuick
import Nuvra.Ui

// Shown for screens that are not part of the module yet: the route's name and a way back.
Rectangle {
    id: page
    property var routeArguments: ({})
    color: Theme.nuvraBeige

    Text {
        anchors.centerIn: parent
        text: parent && parent.parent ? parent.parent.routeName : ""
        font: Theme.headlineSmall
        color: Theme.nuvraNavy
    }

    CustomBackButton {
        x: 24
        y: 48
    }
}
