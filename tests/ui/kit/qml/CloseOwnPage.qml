import QtQuick
import Nuvra.Ui

// A screen whose close button closes the screen itself in onClose.
Rectangle {
    property var routeArguments: ({})
    width: 390
    height: 844
    color: "white"

    CustomCloseButton {
        objectName: "ownClose"
        x: 24
        y: 48
        onClose: Module.navigator.popRoute()
    }
}
