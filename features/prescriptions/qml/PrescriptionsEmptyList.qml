import QtQuick
import Nuvra.Ui

// No prescriptions yet.
Column {
    id: root

    objectName: "prescriptionsEmptyList"
    spacing: 8
    topPadding: 150

    Text {
        width: root.width
        text: qsTr("You won't have any prescriptions\u2026 yet!")
        font: Theme.titleLarge
        color: Theme.nuvraNavy
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Text {
        x: 24
        width: root.width - 48
        text: qsTr("Complete your assessments to get exercises prescribed for you.")
        font: Theme.bodyMedium
        color: Theme.nuvraNavy
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
