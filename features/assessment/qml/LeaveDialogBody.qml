import QtQuick
import Nuvra.Ui

// "Leave without finishing?" with the caller's message: closes its dialog with true to leave.
AlertDialogView {
    property var routeArguments: ({})

    objectName: "leaveDialogBody"
    message: routeArguments.message !== undefined ? routeArguments.message : ""
    buttonColor: Theme.assessmentsButton
    titleColor: Theme.nuvraNavy
    onStay: Module.navigator.popRoute(false)
    onLeave: Module.navigator.popRoute(true)
}
