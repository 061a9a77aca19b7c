import QtQuick
import Nuvra.Ui

// "Leave without finishing?": closes with "stay" or "leave"; the player decides what follows.
AlertDialogView {
    property var routeArguments: ({})

    objectName: "leaveExerciseDialog"
    width: 342
    title: qsTr("Leave without finishing?")
    message: qsTr("If you leave now, this session won't be saved.")
    titleColor: Theme.nuvraNavy
    buttonColor: routeArguments.accent === "session" ? Theme.sessionButton : Theme.prescriptionsButton
    onStay: Module.navigator.popRoute("stay")
    onLeave: Module.navigator.popRoute("leave")
}
