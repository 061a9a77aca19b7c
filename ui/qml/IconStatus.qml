import QtQuick
import Nuvra.Ui

// The check badge of completed items.
Item {
    id: root

    property real size: 25

    objectName: "iconStatus"
    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Completed")

    DropShadowBox {
        objectName: "shadow"
        anchors.fill: parent
        radius: width / 2
        color: Theme.shadow
        offsetY: 3
        blur: 6
        visible: !Theme.hideDropShadow
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.successState
    }

    SvgIcon {
        anchors.centerIn: parent
        width: Math.max(0, root.size - 8)
        height: width
        source: "assets/check_icon.svg"
        color: Theme.white
    }
}
