import QtQuick
import Nuvra.Ui

// A tile whose content opens below its header. The open state lives in `controller`; a tap on
// an enabled tile's header toggles it and then emits tap (in an ExpandedTileList the list's
// one-open rule runs instead); a long press does nothing. Opening and closing animate over
// 200 ms with the "ease" curve.
Item {
    id: root

    property ExpandedTileController controller: ExpandedTileController {}
    property Component title // the title row; without it titleText is shown
    property string titleText
    property Component trailing
    default property alias content: contentColumn.data

    // The tile's theme.
    property color headerColor: Theme.white
    property real headerPadding: 16
    property real titlePadding: 0
    property color contentBackgroundColor: Theme.white
    property real contentPadding: 16

    property int duration: 200

    // Set by the ExpandedTileList that shows the tile.
    property ExpandedTileListModel listModel: null
    property int listIndex: -1

    signal tap

    readonly property bool expanded: controller ? controller.expanded : false

    objectName: "expandedTile"
    implicitWidth: 390
    implicitHeight: frame.height + 8

    ExpandedTileTap {
        id: toggle
        controller: root.controller
        enabled: root.enabled
        list: root.listModel
        index: root.listIndex
        onTap: root.tap()
    }

    TapGesture {
        id: gesture
        enabled: root.enabled
        longPressEnabled: true // and does nothing
        onTap: toggle.tapped()
    }

    Item {
        id: frame
        x: 16
        y: 4
        width: root.width - 32
        height: header.height + body.height

        DropShadowBox {
            objectName: "shadow"
            anchors.fill: parent
            radius: 20
            visible: !Theme.hideDropShadow
            color: Theme.shadow
            offsetX: root.expanded ? 4 : 2
            offsetY: root.expanded ? 6 : 3
            blur: root.expanded ? 12 : 6
        }

        Rectangle {
            id: header
            objectName: "tileHeader"
            width: parent.width
            height: headerRow.height + 2 * root.headerPadding
            radius: 20
            color: root.headerColor

            Rectangle {
                // square bottom corners while open
                visible: root.expanded
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }

            InkWell {
                objectName: "tileHeaderArea"
                anchors.fill: parent
                radius: 20
                bottomRadius: root.expanded ? 0 : 20
                inkColor: Theme.tileInk
                enabled: root.enabled
                Accessible.role: Accessible.Button
                Accessible.name: root.titleText
                Accessible.onPressAction: toggle.tapped()
                onPressed: gesture.press()
                onReleased: gesture.release(containsMouse)
                onCanceled: gesture.cancel()
            }

            Item {
                id: headerRow
                x: root.headerPadding
                y: root.headerPadding
                width: parent.width - 2 * root.headerPadding
                height: Math.max(titleBox.height + 2 * root.titlePadding,
                                 trailingLoader.item ? trailingLoader.height : 0)

                Item {
                    id: titleBox
                    x: root.titlePadding
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * root.titlePadding
                           - (trailingLoader.item ? trailingLoader.width + 8 : 0)
                    height: root.title !== null ? titleLoader.height : defaultTitle.height

                    Loader {
                        id: titleLoader
                        width: parent.width
                        active: root.title !== null
                        sourceComponent: root.title
                    }

                    Text {
                        id: defaultTitle
                        width: parent.width
                        visible: root.title === null
                        text: root.titleText
                        font: Theme.headlineSmall
                        color: Theme.nuvraNavy
                        wrapMode: Text.Wrap
                    }
                }

                Loader {
                    id: trailingLoader
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    active: root.trailing !== null
                    sourceComponent: root.trailing
                }
            }
        }

        Item {
            id: body
            objectName: "tileBody"
            y: header.height
            width: parent.width
            height: root.expanded ? contentBox.height : 0
            visible: height > 0
            clip: true

            Behavior on height {
                NumberAnimation {
                    duration: root.duration
                    easing.type: Easing.Bezier
                    easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1, 1]
                }
            }

            Rectangle {
                id: contentBox
                width: parent.width
                height: contentColumn.implicitHeight + 2 * root.contentPadding
                radius: 20
                color: root.contentBackgroundColor

                Rectangle {
                    // square top corners
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: parent.radius
                    color: parent.color
                }

                Column {
                    id: contentColumn
                    x: root.contentPadding
                    y: root.contentPadding
                    width: parent.width - 2 * root.contentPadding
                }
            }
        }
    }
}
