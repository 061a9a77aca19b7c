import QtQuick
import Nuvra.Ui

// The leave-without-finishing body as a feature shows it in NuvraDialog.
AlertDialogView {
    property var routeArguments: ({})
    message: "If you leave now, your responses won't be saved."
    onStay: Module.navigator.popRoute(false)
    onLeave: Module.navigator.popRoute(true)
}
