pragma ComponentBehavior: Bound

import QtQuick
import Nuvra.Ui

// Panels of which at most one is open, 8 apart. The open panel survives new panels while a
// panel with its value is still there. expansionCallback(index, isExpanded) tells of every
// change: first that the open panel closes, then the pressed panel's new state.
//
// A lazy list: only the panels in view (and a little beyond) exist. Panels come either as a
// short `panels` list, or, for long lists, as `count` panels made on demand by `panel` (a
// NuvraExpansionPanelRadio component that gets an `index`), with `values` and
// `tappableHeaders` given for all of them. The list scrolls by itself and carries the content
// above and below it as `header` and `footer`; set `height: contentHeight` and
// `interactive: false` to lay it out whole inside another view.
ListView {
    id: root

    property list<NuvraExpansionPanelRadio> panels
    property Component panel
    property int panelCount: panels.length
    // With `panel`: every panel's value and header flag (lists from C++); with `panels` they
    // are read from the panels.
    property var values
    property var tappableHeaders
    property color iconColor: Theme.iconsColor
    property color iconColorOpen: Theme.successState
    // Space left and right of the panels (not of the header and footer).
    property real inset: 0
    readonly property alias openIndex: controller.openIndex

    signal expansionCallback(int panelIndex, bool isExpanded)

    // As a tap on panel `index`'s header.
    function press(index) {
        controller.press(index)
    }

    objectName: "expansionPanelList"
    model: root.panelCount
    boundsBehavior: Flickable.DragOverBounds
    cacheBuffer: 320

    ExpansionPanelListController {
        id: controller
        values: {
            if (root.panels.length === 0)
                return root.values
            const v = []
            for (let i = 0; i < root.panels.length; ++i)
                v.push(root.panels[i].value)
            return v
        }
        tappableHeaders: {
            if (root.panels.length === 0)
                return root.tappableHeaders
            const t = []
            for (let i = 0; i < root.panels.length; ++i)
                t.push(root.panels[i].canTapOnHeader)
            return t
        }
        onExpansionCallback: (panelIndex, isExpanded) => root.expansionCallback(panelIndex, isExpanded)
    }

    delegate: Column {
        id: slot

        required property int index
        // A panel of the list, or one made for this slot (and gone with it).
        property NuvraExpansionPanelRadio made: null
        readonly property NuvraExpansionPanelRadio panel: index < root.panels.length
                                                          ? root.panels[index] : made
        readonly property bool open: controller.openIndex === index
        readonly property bool headerReacts: panel !== null && panel.canTapOnHeader

        objectName: "panel" + index
        x: root.inset
        width: root.width - 2 * root.inset
        topPadding: controller.gapBeforeAt(index, controller.openIndex)
        bottomPadding: controller.gapAfterAt(index, controller.openIndex, root.panelCount)

        Component.onCompleted: {
            if (index >= root.panels.length && root.panel)
                made = root.panel.createObject(slot, { index: index })
        }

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
                elevation: slot.panel ? slot.panel.elevation : 0
            }

            Rectangle {
                objectName: "panelCard"
                anchors.fill: parent
                radius: 10
                color: slot.panel ? slot.panel.backgroundColor : Theme.transparent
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
                    Accessible.name: slot.panel ? slot.panel.title : ""
                    Accessible.onPressAction: controller.press(slot.index)
                    onClicked: controller.press(slot.index)
                }

                Loader {
                    id: headerLoader
                    anchors.left: parent.left
                    anchors.right: icon.left
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: slot.panel ? slot.panel.header : null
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
                        enabled: slot.panel !== null && !slot.headerReacts
                        visible: enabled
                        Accessible.role: Accessible.Button
                        Accessible.name: controller.iconNameAt(slot.open, slot.headerReacts)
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

                // Built while open or closing only: a closed panel costs no body.
                Loader {
                    id: bodyLoader
                    width: parent.width
                    active: slot.open || bodyArea.height > 0
                    sourceComponent: slot.panel ? slot.panel.body : null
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
