import QtQuick
import Nuvra.Ui

// An answer button of the session builder: a white box with its text centred; selected, its
// border takes the session colour and its text turns bold navy.
Item {
    id: root

    property real buttonWidth: 75
    property real buttonHeight: 75
    property string buttonText
    property bool isSelected: false

    signal tap

    implicitWidth: buttonWidth
    implicitHeight: buttonHeight
    Accessible.role: Accessible.Button
    Accessible.name: buttonText
    Accessible.checkable: true
    Accessible.checked: isSelected

    DropShadowBox {
        anchors.fill: parent
        radius: Theme.smallRadius
        color: Theme.answerButtonShadow
        offsetY: 1
        blur: 2
        visible: !Theme.hideDropShadow
    }

    Rectangle {
        objectName: "answerBox"
        anchors.fill: parent
        radius: Theme.smallRadius
        color: Theme.white
        border.width: 2
        border.color: root.isSelected ? Theme.session : Theme.white

        Text {
            anchors.fill: parent
            anchors.margins: 6
            text: root.buttonText
            font.family: Theme.bodyMedium.family
            font.pixelSize: Theme.bodyMedium.pixelSize
            font.weight: root.isSelected ? Font.Bold : Theme.bodyMedium.weight
            color: root.isSelected ? Theme.nuvraNavy : Theme.nuvraBlack
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
    }

    InkWell {
        anchors.fill: parent
        radius: Theme.smallRadius
        onClicked: root.tap()
    }
}
