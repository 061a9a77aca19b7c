import QtQuick
import Nuvra.Ui

// The panel list's state icon: a check mark in openColor when open, a chevron down in color
// when closed. Not a button itself: where it is the panel's control, the list names it.
Item {
    id: root

    property bool open: false
    property real size: 35
    property color color: Theme.iconsColor
    property color openColor: Theme.successState
    property real horizontalPadding: 16
    property real verticalPadding: 24

    objectName: "expandIcon"
    implicitWidth: size + 2 * horizontalPadding
    implicitHeight: size + 2 * verticalPadding
    Accessible.role: Accessible.Graphic
    Accessible.ignored: true

    SvgIcon {
        objectName: "expandIconImage"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        source: root.open ? "assets/check_icon.svg" : "assets/chevron_down.svg"
        color: root.open ? root.openColor : root.color
    }
}
