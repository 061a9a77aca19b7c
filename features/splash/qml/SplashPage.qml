import QtQuick
import Nuvra.Ui

Rectangle {
    property var routeArguments: ({})
    color: "white"
    Text { anchors.centerIn: parent; text: "SplashPage" }
}
