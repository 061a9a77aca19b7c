import QtQuick
import Nuvra.Ui
import Nuvra.Features

// One prescription: loading, the error screen, or the timed player (made once the exercise
// and its video lookup are in).
Item {
    id: page

    property var routeArguments: ({})
    readonly property PrescriptionPageModel pageModel: PrescriptionPageModel {
        routeArguments: page.routeArguments
    }

    function showPlayer() {
        if (page.pageModel.status === "ready" && !player.item)
            player.setSource("PrescriptionContent.qml", { screen: page.pageModel.screen })
    }

    objectName: "prescriptionPage"

    readonly property bool ready: page.pageModel.status === "ready"
    onReadyChanged: page.showPlayer()
    Component.onCompleted: page.showPlayer()

    // Built over several frames, so that no frame waits for the whole screen; the loading view
    // stays until it is complete.
    Loader {
        id: player
        anchors.fill: parent
        asynchronous: true
    }
    ErrorScreen {
        anchors.fill: parent
        visible: page.pageModel.status === "error"
    }
    PrescriptionLoading {
        anchors.fill: parent
        visible: page.pageModel.status === "loading"
                 || (page.pageModel.status === "ready" && player.status !== Loader.Ready)
    }
}
