import QtQuick
import Nuvra.Ui

// A tap area with ink: on press a highlight and a splash growing from the finger, clipped to
// the shape (a rounded rectangle; a circle when `radius` is half the size). Put it below the
// content it belongs to, so the content's own controls get their taps first.
MouseArea {
    id: area

    property real radius: 0
    property real bottomRadius: -1 // negative: the same as radius
    property color inkColor: Theme.ink

    InkRipple {
        id: ink
        anchors.fill: parent
        color: area.inkColor
        radius: area.radius
        bottomRadius: area.bottomRadius
        opacity: 0
        visible: opacity > 0
    }

    onPressed: mouse => {
        ink.center = Qt.point(mouse.x, mouse.y)
        fade.stop()
        ink.opacity = 1
        grow.restart()
    }
    onReleased: fade.restart()
    onCanceled: fade.restart()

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
