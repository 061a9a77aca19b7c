import QtQuick
import Nuvra.Ui

// A card: `color` (white) with corners of `radius` (20) and one shadow: boxShadow when given
// ({ color, offsetX, offsetY, blur }), none with Theme.hideDropShadow, else the kit's card
// shadow. With `tappable` the card has ink and emits tap.
Item {
    id: root

    property color color: Theme.white
    property real radius: Theme.mediumRadius
    property var boxShadow // undefined: by Theme.hideDropShadow
    property bool tappable: false

    signal tap

    default property alias content: contentItem.data

    readonly property bool shadowVisible: style.shadowVisible

    implicitWidth: contentItem.children.length > 0 ? contentItem.children[0].implicitWidth : 0
    implicitHeight: contentItem.children.length > 0 ? contentItem.children[0].implicitHeight : 0

    Accessible.role: tappable ? Accessible.Button : Accessible.Grouping
    Accessible.onPressAction: if (root.tappable) root.tap()

    CardStyle {
        id: style
        boxShadow: root.boxShadow
    }

    DropShadowBox {
        objectName: "shadow"
        anchors.fill: parent
        radius: root.radius
        visible: style.shadowVisible
        color: style.shadowColor
        offsetX: style.shadowOffsetX
        offsetY: style.shadowOffsetY
        blur: style.shadowBlur
    }

    Rectangle {
        objectName: "card"
        anchors.fill: parent
        radius: root.radius
        color: root.color
    }

    InkWell {
        anchors.fill: parent
        radius: root.radius
        enabled: root.tappable
        visible: root.tappable
        onClicked: root.tap()
    }

    Item {
        id: contentItem
        anchors.fill: parent
    }
}
