import QtQuick
import Nuvra.Ui

ErrorScreen {
    property var routeArguments: ({})
}
