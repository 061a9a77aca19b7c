import QtQuick
import Nuvra.Ui

// A white close icon for dark headers; always leaves the module.
Item {
    id: root

    objectName: "closeSdkButton"
    implicitWidth: 48 + 16
    implicitHeight: 48

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Close")
    Accessible.onPressAction: Module.exitModule()

    InkWell {
        id: area
        width: 48
        height: 48
        radius: 24
        inkColor: Theme.lightInk
        onClicked: Module.exitModule()
    }

    SvgIcon {
        anchors.centerIn: area
        width: 20
        height: 20
        source: "assets/icon_close.svg"
        color: Theme.white
    }
}
