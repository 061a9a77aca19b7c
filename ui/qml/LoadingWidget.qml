import QtQuick
import Nuvra.Ui

// The loading page: a spinner (with showTexts, the "Tailoring to you..." texts below it) and
// the "Powered by" footer.
Rectangle {
    id: root

    property bool showTexts: false

    objectName: "loadingWidget"
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.pageBackground

    Item {
        id: bodyArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top

        Column {
            anchors.centerIn: parent
            width: parent.width - 32

            FadingCircleSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.successState
                size: 80
                duration: 1200
            }

            Item {
                width: 1
                height: 48
                visible: root.showTexts
            }

            Text {
                objectName: "loadingTitle"
                width: parent.width
                visible: root.showTexts
                text: qsTr("Tailoring to you...")
                font: Theme.headlineMedium
                color: Theme.nuvraNavy
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            Item {
                width: 1
                height: 16
                visible: root.showTexts
            }

            Text {
                objectName: "loadingMessage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                visible: root.showTexts
                text: qsTr("Just a moment while we personalize your session.")
                font: Theme.bodyLarge
                color: Theme.nuvraGrey
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    PoweredByBottom {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
