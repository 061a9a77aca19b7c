import QtQuick
import Nuvra.Ui

// Shown for screens that are not part of the module yet: the route's name and a way back.
Rectangle {
    id: page
    property var routeArguments: ({})
    // A page is created as the top route: its name is the top route's name at that moment.
    property string routeName
    Component.onCompleted: routeName = Module.navigator.topRouteName
    color: Theme.nuvraBeige

    Text {
        anchors.centerIn: parent
        text: page.routeName
        font: Theme.headlineSmall
        color: Theme.nuvraNavy
    }

    CustomBackButton {
        x: 24
        y: 48
    }
}
