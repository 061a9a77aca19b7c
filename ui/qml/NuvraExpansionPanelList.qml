pragma ComponentBehavior: Bound

import QtQuick
import Nuvra.Ui

// Panels of which at most one is open, 8 apart. The open panel survives a new `panels` list
// while a panel with its value is still there. expansionCallback(index, isExpanded) tells of
// every change: first that the open panel closes, then the pressed panel's new state.
Column {
    id: root

    property list<NuvraExpansionPanelRadio> panels
    property color iconColor: Theme.iconsColor
    property color iconColorOpen: Theme.successState
    readonly property alias openIndex: controller.openIndex

    signal expansionCallback(int panelIndex, bool isExpanded)

    // As a tap on panel `index`'s header.
    function press(index) {
        controller.press(index)
    }

    objectName: "expansionPanelList"

    ExpansionPanelListController {
        id: controller
        values: {
            const v = []
            for (let i = 0; i < root.panels.length; ++i)
                v.push(root.panels[i].value)
            return v
        }
        tappableHeaders: {
            const t = []
            for (let i = 0; i < root.panels.length; ++i)
                t.push(root.panels[i].canTapOnHeader)
            return t
        }
        onExpansionCallback: (panelIndex, isExpanded) => root.expansionCallback(panelIndex, isExpanded)
    }

    Repeater {
        model: root.panels.length

        Column {
            id: slot

            required property int index
            readonly property NuvraExpansionPanelRadio panel: root.panels[index]
            readonly property bool open: controller.openIndex === index
            readonly property bool headerReacts: controller.headersReact[index] ?? false
            readonly property bool iconReacts: controller.iconsReact[index] ?? false

            objectName: "panel" + index
            width: root.width
            topPadding: controller.gapsBefore[index] ?? 0
            bottomPadding: controller.gapsAfter[index] ?? 0

            Behavior on topPadding { NumberAnimation { duration: 200 } }
            Behavior on bottomPadding { NumberAnimation { duration: 200 } }

            Item {
                id: card
                width: parent.width
                height: headerRow.height + bodyArea.height

                ElevationShadow {
                    objectName: "shadow"
                    anchors.fill: parent
                    radius: 10
                    elevation: slot.panel.elevation
                }

                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: slot.panel.backgroundColor
                }

                Item {
                    id: headerRow
                    objectName: "panelHeader"
                    width: parent.width
                    height: Math.max(48, headerLoader.height, icon.height)

                    Behavior on height { NumberAnimation { duration: 200 } }

                    InkWell {
                        anchors.fill: parent
                        radius: 10
                        bottomRadius: slot.open ? 0 : 10
                        enabled: slot.headerReacts
                        visible: enabled
                        Accessible.role: Accessible.Button
                        Accessible.name: slot.panel.title
                        Accessible.onPressAction: controller.press(slot.index)
                        onClicked: controller.press(slot.index)
                    }

                    Loader {
                        id: headerLoader
                        anchors.left: parent.left
                        anchors.right: icon.left
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: slot.panel.header
                    }

                    Binding {
                        target: headerLoader.item
                        property: "isOpen"
                        value: slot.open
                        // Only headers that declare isOpen are told; the loaded header's type is
                        // the caller's, which qmllint cannot know.
                        when: headerLoader.item !== null && headerLoader.item.isOpen !== undefined // qmllint disable type
                    }

                    NuvraExpandIcon {
                        id: icon
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        open: slot.open
                        color: root.iconColor
                        openColor: root.iconColorOpen
                        // The icon is the control when the header itself is not.
                        InkWell {
                            objectName: "expandIconArea"
                            anchors.centerIn: parent
                            width: icon.size + 13
                            height: width
                            radius: width / 2
                            enabled: slot.iconReacts
                            visible: enabled
                            Accessible.role: Accessible.Button
                            Accessible.name: controller.iconNames[slot.index] ?? ""
                            Accessible.onPressAction: controller.press(slot.index)
                            onClicked: controller.press(slot.index)
                        }
                    }
                }

                Item {
                    id: bodyArea
                    objectName: "panelBody"
                    y: headerRow.height
                    width: parent.width
                    height: slot.open ? bodyLoader.height : 0
                    visible: height > 0
                    clip: true

                    Behavior on height {
                        NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
                    }

                    Loader {
                        id: bodyLoader
                        width: parent.width
                        sourceComponent: slot.panel.body
                        opacity: 0
                    }
                }
            }

            states: State {
                name: "open"
                when: slot.open
                PropertyChanges { target: bodyLoader; opacity: 1 }
            }
            transitions: [
                Transition {
                    to: "open"
                    SequentialAnimation {
                        PauseAnimation { duration: 80 }
                        NumberAnimation { target: bodyLoader; property: "opacity"; duration: 120 }
                    }
                },
                Transition {
                    from: "open"
                    NumberAnimation { target: bodyLoader; property: "opacity"; duration: 120 }
                }
            ]
        }
    }
}
