import QtQuick
import Nuvra.Ui

// A card: `color` (white) with corners of `radius` (20) and one shadow: boxShadow when given
// ({ color, offsetX, offsetY, blur }), none with Theme.hideDropShadow, else the kit's card
// shadow. With `tappable` the card has ink and emits tap.
Item {
    id: root

    property color color: "white"
    property real radius: Theme.mediumRadius
    property var boxShadow // undefined: by Theme.hideDropShadow
    property bool tappable: false

    signal tap

    default property alias content: contentItem.data

    readonly property bool _givenShadow: boxShadow !== undefined && boxShadow !== null
    readonly property bool shadowVisible: _givenShadow || !Theme.hideDropShadow

    implicitWidth: contentItem.children.length > 0 ? contentItem.children[0].implicitWidth : 0
    implicitHeight: contentItem.children.length > 0 ? contentItem.children[0].implicitHeight : 0

    Accessible.role: tappable ? Accessible.Button : Accessible.Grouping
    Accessible.onPressAction: if (root.tappable) root.tap()

    DropShadowBox {
        objectName: "shadow"
        anchors.fill: parent
        radius: root.radius
        visible: root.shadowVisible
        color: root._givenShadow && root.boxShadow.color !== undefined ? root.boxShadow.color
                                                                        : "#29000000"
        offsetX: root._givenShadow ? (root.boxShadow.offsetX || 0) : 2
        offsetY: root._givenShadow ? (root.boxShadow.offsetY || 0) : 3
        blur: root._givenShadow ? (root.boxShadow.blur || 0) : 6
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
