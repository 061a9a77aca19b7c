import QtQuick
import Nuvra.Ui

// Shadows whose parameters change after the first frame, and one that gets its size late.
Rectangle {
    property var routeArguments: ({})
    color: "white"

    DropShadowBox {
        id: changing
        objectName: "changing"
        x: 100; y: 100; width: 200; height: 150
        radius: 20; color: "#80000000"; offsetX: 2; offsetY: 3; blur: 6
    }
    DropShadowBox {
        id: late
        objectName: "late"
        x: 100; y: 500; width: 0; height: 100
        radius: 20; color: "#80000000"; offsetY: 3; blur: 6
    }
    Timer {
        running: true
        interval: 60
        onTriggered: {
            changing.blur = 12
            changing.offsetX = 4
            changing.offsetY = 6
            changing.height = 120
            late.width = 150
        }
    }
}
