import QtQuick
import Nuvra.Ui

// A NuvraScaffold with its panel 200 down, the body 72 down and a fixed header (72 high, 36
// from the top) holding the back button. Without panelColor the panel is transparent.
Item {
    id: root

    property color backgroundColor: Theme.pageBackground
    property var panelColor // undefined: transparent
    property Component body

    default property alias content: scaffold.content
    readonly property alias scaffold: scaffold

    implicitWidth: 390
    implicitHeight: 844

    ScaffoldStyle {
        id: style
        kind: ScaffoldStyle.Stack
        panelColor: root.panelColor
    }

    NuvraScaffold {
        id: scaffold
        anchors.fill: parent
        backgroundColor: root.backgroundColor
        panelColor: style.panel
        panelTop: 200
        bodyTopPadding: 72
        body: root.body
        headerTop: 36
        header: Component {
            Item {
                height: 72

                CustomBackButton {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
