import QtQml
import QtQuick

// One panel of a NuvraExpansionPanelList. `header` is built with an `isOpen` property when its
// root declares one.
QtObject {
    property Component header
    property Component body
    property bool canTapOnHeader: false
    property color backgroundColor: "white"
    property real elevation: 2
    property int value
    property string title // names the panel for accessibility
}
