import QtQml
import QtQuick
import Nuvra.Ui

// One panel of a NuvraExpansionPanelList. `header` is built with an `isOpen` property when its
// root declares one.
QtObject {
    property Component header
    property Component body
    property bool canTapOnHeader: false
    property color backgroundColor: Theme.white
    property real elevation: 2
    property int value
    property string title // names the panel for accessibility
}
