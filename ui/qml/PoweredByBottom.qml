import QtQuick
import Nuvra.Ui

// The footer "Powered by" and the product logo.
Rectangle {
    id: root

    property var backgroundColor // undefined: white

    objectName: "poweredByBottom"
    implicitWidth: 390
    implicitHeight: 60
    color: backgroundColor === undefined || backgroundColor === null ? Theme.white : backgroundColor

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: (parent.height - 16 - height) / 2
        spacing: 4

        NuvraText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Powered by")
            font: Theme.bodyMedium
        }

        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/assets/nuvra_logo_small.png"
            height: 16
            width: implicitHeight > 0 ? implicitWidth * height / implicitHeight : 0
            // Decoded smoothly at twice the drawn height (times the screen's pixel ratio): drawn
            // at half that it looks as mipmaps would make it, without their slow first frame on
            // software OpenGL.
            sourceSize.height: 2 * height
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }
}
