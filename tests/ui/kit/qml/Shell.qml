import QtQuick
import Nuvra.Ui

// The module's root as MyApp draws it: the page background under the route stack.
Rectangle {
    width: 390
    height: 844
    color: Theme.pageBackground

    NavigatorView {
        anchors.fill: parent
    }
}
