import QtQuick
import Nuvra.Ui

// The round back button: one route back, or out of the module on its first screen (decided
// when the button is built).
RoundedButton {
    id: root

    objectName: "backButton"
    svg: "assets/icon_arrow_back.svg"
    color: Theme.iconsColor
    Accessible.name: qsTr("Back")
    onTap: controller.activate()

    BackButtonController {
        id: controller
    }
}
