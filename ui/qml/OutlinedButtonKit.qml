import QtQuick
import QtQuick.Controls.Basic as Basic
import Nuvra.Ui

// The app theme's outlined button: 300 x 50, radius Theme.buttonRadius, label-large text in
// textColor (the primary colour by default), a border of the primary colour, 1 wide, drawn
// inside the shape.
Basic.Button {
    id: control

    property var textColor // undefined: Theme.primary

    implicitWidth: Theme.buttonWidth
    implicitHeight: Theme.buttonHeight
    padding: 8
    flat: true
    font: Theme.buttonFont
    Accessible.name: text

    ButtonStyle {
        id: style
        kind: ButtonStyle.Outlined
        enabled: control.enabled
        color: control.textColor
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

        ButtonInk {
            control: control
            anchors.fill: parent
            radius: Math.min(Theme.buttonRadius, height / 2)
            color: style.inkColor
        }

        // A Rectangle's border is drawn inside its edge.
        Rectangle {
            objectName: "buttonBorder"
            anchors.fill: parent
            radius: Math.min(Theme.buttonRadius, height / 2)
            color: Theme.transparent
            border.color: style.border
            border.width: style.borderWidth
        }
    }
}
