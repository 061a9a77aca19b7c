import QtQuick
import Nuvra.Ui

// A settings row: title and subtitle, and a round check box. A tap on the box emits
// changed(!value); the tile shows whatever `value` the caller passes.
Item {
    id: root

    property string title
    property string subtitle
    property color color: Theme.nuvraNavy
    property bool value: false

    signal changed(bool value)

    objectName: "circleCheckboxListTile"
    implicitWidth: 390
    implicitHeight: Math.max(texts.implicitHeight, 48)

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: box.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter

        Text {
            width: parent.width
            text: root.title
            font: Theme.headlineSmall
            color: root.color
            wrapMode: Text.Wrap
        }
        NuvraText {
            width: parent.width
            text: root.subtitle
            font: Theme.bodySmall
            wrapMode: Text.Wrap
            visible: text !== ""
        }
    }

    Item {
        id: box
        objectName: "checkBox"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 25
        height: 25
        Accessible.role: Accessible.CheckBox
        Accessible.name: root.title
        Accessible.checkable: true
        Accessible.checked: root.value
        Accessible.onPressAction: root.changed(!root.value)
        Accessible.onToggleAction: root.changed(!root.value)

        DropShadowBox {
            objectName: "shadow"
            anchors.fill: parent
            radius: width / 2
            color: Theme.buttonShadow
            offsetY: 3
            blur: 6
            visible: !Theme.hideDropShadow
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.white
        }

        // An 18-pixel check box enlarged by 1.4.
        Rectangle {
            id: mark
            objectName: "checkMark"
            anchors.centerIn: parent
            width: 18 * 1.4
            height: width
            radius: width / 2
            color: root.value ? Theme.successState : Theme.transparent
            border.width: root.value ? 0 : 2 * 1.4
            border.color: root.color

            SvgIcon {
                anchors.centerIn: parent
                width: parent.width * 0.8
                height: width
                visible: root.value
                source: "assets/check_icon.svg"
                color: Theme.white
            }
        }

        MouseArea {
            anchors.centerIn: parent
            width: 48
            height: 48
            onClicked: root.changed(!root.value)
        }
    }
}
