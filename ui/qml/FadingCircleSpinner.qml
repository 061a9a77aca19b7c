pragma ComponentBehavior: Bound

import QtQuick
import Nuvra.Ui

// The kit's spinner: twelve dots on a circle, each brightest in turn; one turn per `duration`.
// A single animated phase drives all dots.
Item {
    id: root

    property color color: Theme.iconsColor
    property real size: 50
    property int duration: 1200
    property real phase

    objectName: "fadingCircleSpinner"
    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Loading")

    NumberAnimation on phase {
        from: 0
        to: 12
        duration: root.duration
        loops: Animation.Infinite
        running: root.visible
    }

    Repeater {
        model: 12

        Rectangle {
            required property int index
            readonly property real dot: root.size * 0.15
            readonly property real orbit: (root.size - dot) / 2

            width: dot
            height: dot
            radius: dot / 2
            color: root.color
            x: root.size / 2 + orbit * Math.sin(index * Math.PI / 6) - dot / 2
            y: root.size / 2 - orbit * Math.cos(index * Math.PI / 6) - dot / 2
            opacity: 1 - (((Math.floor(root.phase) - index) % 12 + 12) % 12) / 12
        }
    }
}
