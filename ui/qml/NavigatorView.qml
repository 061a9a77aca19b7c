pragma ComponentBehavior: Bound

import QtQuick
import Nuvra.Ui

// Draws the module's route stack: every route's page, with dialogs and sheets over the routes
// below them. Pages hidden under another page stay alive but are not drawn.
Item {
    id: root

    InputLayoutSync {}

    Repeater {
        model: Module.navigator

        delegate: Item {
            id: slot

            required property int index
            required property string routeName
            required property var routeArguments
            required property int routeKind
            required property url routeComponent
            required property color barrierColor
            required property bool barrierDismissible
            required property bool isTop
            required property bool covered
            required property bool isOverlay
            // Popped, fading or sliding out; no longer on the stack.
            required property bool exiting
            // Off to the right while the page slides in or out, in widths (the navigator's clock).
            required property real slide

            readonly property bool isDialog: isOverlay
            property bool appeared: false
            readonly property bool shown: appeared && !exiting
            Component.onCompleted: appeared = true
            // Where this route is on the stack, for the back buttons of its page.
            readonly property int navigatorRouteIndex: index

            x: slot.slide * slot.width
            width: root.width
            height: root.height
            visible: !covered
            enabled: isTop
            objectName: (exiting ? "exiting:" : "route:") + routeName

            // The shadow of a page's left edge while it slides over the one below.
            Rectangle {
                visible: slot.slide > 0 && !slot.isDialog
                x: -12
                width: 12
                height: parent.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.transparent }
                    GradientStop { position: 1; color: Theme.pageEdgeShadow }
                }
            }

            Rectangle {
                id: barrier
                anchors.fill: parent
                visible: slot.isDialog
                color: slot.barrierColor
                opacity: slot.shown ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }

                MouseArea {
                    anchors.fill: parent
                    onClicked: if (slot.barrierDismissible) Module.navigator.popRoute()
                }
            }

            Loader {
                id: loader
                anchors.fill: parent
                opacity: !slot.isDialog || slot.shown ? 1 : 0
                Component.onCompleted: setSource(slot.routeComponent,
                                                 { routeArguments: slot.routeArguments })
                Behavior on opacity { NumberAnimation { duration: 200 } }
            }
        }
    }
}
