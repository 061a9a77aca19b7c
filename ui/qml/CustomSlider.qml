import QtQuick
import Nuvra.Ui

// A one-handle slider with a thick rounded track. It shows values[0]; dragging the handle
// reports each value it reaches (a multiple of `step` from the minimum; any value with step 0)
// through dragging(handleIndex, lowerValue, upperValue). The caller keeps the value and passes
// it back in `values` (the slider never moves by itself).
Item {
    id: root

    property var values: [0]
    property real minimum: 0
    property real maximum: 1
    property real step: 0
    property real handleSize: 36

    signal dragging(int handleIndex, real lowerValue, real upperValue)

    readonly property real value: values && values.length > 0 ? values[0] : minimum
    readonly property real handleX: drag.handleX
    readonly property bool shadows: !Theme.hideDropShadow

    objectName: "customSlider"
    implicitWidth: 300
    implicitHeight: handleSize + 8
    Accessible.role: Accessible.Slider
    Accessible.name: qsTr("Slider")
    Accessible.onIncreaseAction: drag.stepBy(1)
    Accessible.onDecreaseAction: drag.stepBy(-1)

    CustomSliderStyle {
        id: style
    }

    CustomSliderController {
        id: drag
        value: root.value
        minimum: root.minimum
        maximum: root.maximum
        step: root.step
        width: root.width
        handleSize: root.handleSize
        onReported: v => root.dragging(0, v, v)
    }

    Item {
        id: track
        objectName: "track"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 24

        DropShadowBox {
            objectName: "shadow"
            anchors.fill: parent
            radius: 12
            color: Theme.shadow
            offsetY: 3
            blur: 6
            visible: root.shadows
        }

        Rectangle {
            objectName: "inactiveTrack"
            anchors.fill: parent
            radius: 12
            color: root.enabled ? style.trackBackgroundColor : style.disabledInactiveColor
        }
    }

    Item {
        id: active
        objectName: "activeTrack"
        anchors.verticalCenter: parent.verticalCenter
        width: root.handleX + root.handleSize / 2
        height: 24

        DropShadowBox {
            objectName: "shadow"
            anchors.fill: parent
            radius: 12
            color: Theme.shadow
            offsetY: 3
            blur: 6
            visible: root.shadows
        }

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: style.disabledActiveColor
            gradient: root.enabled ? activeGradient : undefined

            Gradient {
                id: activeGradient
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: style.trackBackgroundColor }
                GradientStop { position: 1; color: style.activeColor }
            }
        }
    }

    Item {
        id: handle
        objectName: "handle"
        x: root.handleX
        anchors.verticalCenter: parent.verticalCenter
        width: root.handleSize
        height: root.handleSize

        DropShadowBox {
            objectName: "shadow"
            anchors.fill: parent
            radius: width / 2
            color: Theme.shadow
            offsetY: 3
            blur: 6
            visible: root.shadows
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: style.handleColor
        }

        // Two chevrons reading as a two-way arrow.
        SvgIcon {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -parent.width * 0.16
            width: parent.width * 0.7
            height: width
            source: "assets/chevron_left.svg"
            color: Theme.white
        }
        SvgIcon {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: parent.width * 0.16
            width: parent.width * 0.7
            height: width
            source: "assets/chevron_right.svg"
            color: Theme.white
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: root.enabled
        // A list around the slider does not take a drag of the handle; a press beside the
        // handle is not taken here and goes to whatever lies below.
        preventStealing: true

        onPressed: mouse => { mouse.accepted = drag.press(mouse.x) }
        onPositionChanged: mouse => drag.move(mouse.x)
        onReleased: drag.release()
        onCanceled: drag.cancel()
    }
}
