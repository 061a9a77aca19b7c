import QtQuick
import Nuvra.Ui

LoadingWidget {
    property var routeArguments: ({})
    width: 390
    height: 844
    showTexts: routeArguments.showTexts === undefined ? true : routeArguments.showTexts
}
