import QtQuick
import QtQuick.Controls.Basic as Basic
import Nuvra.Ui

// The app theme's filled button: 300 x 50, radius Theme.buttonRadius, white label-large text,
// the theme's background (or backgroundColor), a shadow for its elevation.
Basic.Button {
    id: control

    property var backgroundColor // undefined: the theme's filled button background
    property var disabledBackgroundColor // undefined: the theme's, else a faint grey
    readonly property real elevation: enabled ? Theme.filledButtonElevation : 0

    implicitWidth: Theme.buttonWidth
    implicitHeight: Theme.buttonHeight
    padding: 8
    font: Theme.buttonFont
    Accessible.name: text

    contentItem: Text {
        text: control.text
        font: control.font
        color: Theme.filledButtonForeground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Item {
        implicitWidth: Theme.buttonWidth
        implicitHeight: Theme.buttonHeight

        DropShadowBox {
            objectName: "shadow"
            anchors.fill: parent
            radius: shape.radius
            color: "#40000000"
            offsetY: control.elevation / 2
            blur: control.elevation
            visible: control.elevation > 0 && !Theme.hideDropShadow
        }

        Rectangle {
            id: shape
            objectName: "buttonBackground"
            anchors.fill: parent
            radius: Math.min(Theme.buttonRadius, height / 2)
            color: {
                if (control.enabled) {
                    if (control.backgroundColor !== undefined && control.backgroundColor !== null)
                        return control.backgroundColor
                    return Theme.filledButtonBackground !== undefined ? Theme.filledButtonBackground
                                                                      : Theme.primary
                }
                if (control.disabledBackgroundColor !== undefined
                        && control.disabledBackgroundColor !== null)
                    return control.disabledBackgroundColor
                return Theme.filledButtonDisabledBackground !== undefined
                        ? Theme.filledButtonDisabledBackground : "#1F000000"
            }
        }

        ButtonInk {
            control: control
            anchors.fill: parent
            radius: shape.radius
            color: "#33FFFFFF"
        }
    }
}
