import QtQuick
import Nuvra.Ui

// The round close button: runs onClose first, then goes one route back, or leaves the module
// on its first screen (decided when the button is built).
RoundedButton {
    id: root

    signal close

    objectName: "closeButton"
    svg: "assets/icon_close.svg"
    color: Theme.iconsColor
    Accessible.name: qsTr("Close")
    onTap: controller.activate()

    BackButtonController {
        id: controller
        onClosing: root.close()
    }
}
