import QtQuick
import Nuvra.Ui

// A tinted icon followed by its text.
Row {
    id: root

    property string iconAsset
    property string labelText
    property real iconSize: 24
    property bool largeText: false

    spacing: 8

    SvgIcon {
        anchors.verticalCenter: parent.verticalCenter
        width: root.iconSize
        height: root.iconSize
        source: root.iconAsset
        color: Theme.iconsColor
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - root.iconSize - root.spacing
        text: root.labelText
        font: root.largeText ? Theme.bodyLarge : Theme.bodyMedium
        color: Theme.nuvraBlack
        wrapMode: Text.Wrap
    }
}
