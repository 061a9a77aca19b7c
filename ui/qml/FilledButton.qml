import QtQuick
import QtQuick.Controls.Basic as Basic
import Nuvra.Ui

// The app theme's filled button: 300 x 50, radius Theme.buttonRadius, white label-large text,
// the theme's background (or backgroundColor), a shadow for its elevation.
Basic.Button {
    id: control

    property var backgroundColor // undefined: the theme's filled button background
    property var disabledBackgroundColor // undefined: the theme's, else a faint grey
    readonly property real elevation: style.elevation
    readonly property real cornerRadius: Math.min(Theme.buttonRadius, height / 2)

    implicitWidth: Theme.buttonWidth
    implicitHeight: Theme.buttonHeight
    padding: 8
    font: Theme.buttonFont
    Accessible.name: text

    ButtonStyle {
        id: style
        kind: ButtonStyle.Filled
        enabled: control.enabled
        color: control.backgroundColor
        disabledColor: control.disabledBackgroundColor
    }

    contentItem: Text {
        text: control.text
        font: control.font
        color: style.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Item {
        implicitWidth: Theme.buttonWidth
        implicitHeight: Theme.buttonHeight

        ElevationShadow {
            objectName: "shadow"
            anchors.fill: parent
            radius: control.cornerRadius
            elevation: control.elevation
        }

        Rectangle {
            objectName: "buttonBackground"
            anchors.fill: parent
            radius: control.cornerRadius
            color: style.background
        }

        ButtonInk {
            control: control
            anchors.fill: parent
            radius: control.cornerRadius
            color: style.inkColor
        }
    }
}
