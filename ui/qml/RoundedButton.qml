import QtQuick
import Nuvra.Ui

// A white round button with an SVG icon tinted `color`:
//   RoundedButton { svg: "assets/icon_close.svg"; color: Theme.iconsColor; onTap: ... }
// Every tap emits tap at once. With doubleTapEnabled (a double-tap action exists), a double
// tap emits doubleTap alone, and a single tap emits tap once the double-tap time has passed.
Item {
    id: root

    property string svg
    property var color // the icon's tint; undefined: its own colours
    property real size: 35
    property real padding: 8
    property bool hideDropShadow: Theme.hideDropShadow
    property alias doubleTapEnabled: gesture.doubleTapEnabled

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
        color: Theme.buttonShadow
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
        color: Theme.white
    }

    TapGesture {
        id: gesture
        enabled: root.enabled
        onTap: root.tap()
        onDoubleTap: root.doubleTap()
    }

    InkWell {
        objectName: "tapArea"
        anchors.fill: circle
        radius: width / 2
        onPressed: gesture.press()
        onReleased: gesture.release(containsMouse)
        onCanceled: gesture.cancel()
    }

    SvgIcon {
        objectName: "icon"
        anchors.fill: circle
        anchors.margins: root.padding
        source: root.svg
        color: root.color
    }
}
