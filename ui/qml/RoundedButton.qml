import QtQuick
import Nuvra.Ui

// A white round button with an SVG icon tinted `color`:
//   RoundedButton { svg: "assets/icon_close.svg"; color: Theme.iconsColor; onTap: ... }
Item {
    id: root

    property string svg
    property var color // the icon's tint; undefined: its own colours
    property real size: 35
    property real padding: 8
    property bool hideDropShadow: Theme.hideDropShadow

    signal tap
    signal doubleTap

    implicitWidth: size
    implicitHeight: size

    Accessible.role: Accessible.Button
    // Callers name their buttons; without one, the icon's name ("assets/icon_info.svg": "info").
    Accessible.name: svg.replace(/^.*\//, "").replace(/\.svg$/, "").replace(/^icon[_-]|[_-]icon$/g, "")
                        .replace(/[_-]/g, " ")
    Accessible.onPressAction: root.tap()

    DropShadowBox {
        objectName: "shadow"
        anchors.fill: circle
        radius: width / 2
        color: "#14000000"
        offsetY: 3
        blur: 6
        visible: !root.hideDropShadow
    }

    Rectangle {
        id: circle
        objectName: "circle"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        radius: width / 2
        color: "white"
    }

    InkWell {
        anchors.fill: circle
        radius: width / 2
        onClicked: root.tap()
        onDoubleClicked: root.doubleTap()
    }

    SvgIcon {
        objectName: "icon"
        anchors.fill: circle
        anchors.margins: root.padding
        source: root.svg
        color: root.color
    }
}
