import QtQuick
import Nuvra.Ui

// The root view: the application's page background under the route stack.
Rectangle {
    id: app
    objectName: "MyApp"
    color: Theme.pageBackground
    implicitWidth: 390
    implicitHeight: 844

    NavigatorView {
        anchors.fill: parent
    }
}
