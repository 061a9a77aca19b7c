import QtQuick
import QtQuick.Templates as T
import Nuvra.Ui

// The ink of a Controls button: follows the button's pressed state.
InkRipple {
    id: ink

    required property T.AbstractButton control

    opacity: 0
    visible: opacity > 0

    Connections {
        target: ink.control
        function onPressedChanged() {
            if (ink.control.pressed) {
                ink.center = Qt.point(ink.control.pressX, ink.control.pressY)
                fade.stop()
                ink.opacity = 1
                grow.restart()
            } else {
                fade.restart()
            }
        }
    }

    NumberAnimation {
        id: grow
        target: ink
        property: "progress"
        from: 0
        to: 1
        duration: 200
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: fade
        target: ink
        property: "opacity"
        to: 0
        duration: 200
    }
}
