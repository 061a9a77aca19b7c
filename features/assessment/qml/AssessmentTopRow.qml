// Components handed to the kit's views (page frames, loaders, panels) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui

// The row above an assessment: a back button, the title in a white box, and a trailing button
// (or a blank as wide).
Item {
    id: root

    property string title
    // "back" (the standard back button), "circle" (a round back button that emits back) or
    // "none".
    property string leading: "back"
    property string trailingIcon // "" for a blank
    property string trailingName

    signal back
    signal trailing

    implicitHeight: 35

    Loader {
        id: leadingButton
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.leading === "back" ? standardBack : circleBack
    }
    Component {
        id: standardBack
        CustomBackButton {}
    }
    Component {
        id: circleBack
        RoundedButton {
            svg: "assets/icon_arrow_back.svg"
            color: Theme.iconsColor
            Accessible.name: qsTr("Back")
            onTap: root.back()
        }
    }

    Rectangle {
        objectName: "titleBox"
        anchors.centerIn: parent
        width: Math.min(titleText.implicitWidth + 32, root.width - 2 * 35 - 32)
        height: titleText.implicitHeight + 12
        radius: 10
        color: Theme.white

        Text {
            id: titleText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 16)
            text: root.title
            font: Theme.titleMedium
            color: Theme.assessmentLabel
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    RoundedButton {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.trailingIcon !== ""
        svg: root.trailingIcon
        color: Theme.iconsColor
        Accessible.name: root.trailingName
        onTap: root.trailing()
    }
}
