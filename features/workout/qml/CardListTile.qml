import QtQuick
import Nuvra.Ui

// A row of the session summary: icon, title and value, and the check badge at the right.
RoundedContainer {
    id: root

    property string tileIcon
    property string tileTitle
    property string tileValue

    implicitHeight: 72
    color: Theme.sessionsItem

    Row {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 32 - badge.width - 8
        spacing: 12

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            source: root.tileIcon
            color: Theme.iconsColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: (parent.width - 38) * 3 / 5
            text: root.tileTitle
            font: Theme.titleLarge
            color: Theme.nuvraNavy
            elide: Text.ElideRight
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: (parent.width - 38) * 2 / 5
            text: root.tileValue
            font: Theme.bodyMedium
            color: Theme.nuvraBlack
            elide: Text.ElideRight
        }
    }

    IconStatus {
        id: badge
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 25
    }
}
