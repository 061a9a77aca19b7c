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
        if (page.pageModel.phase === PagePhase.Content && !player.item)
            player.setSource("PrescriptionContent.qml", { screen: page.pageModel.screen })
    }

    objectName: "prescriptionPage"

    readonly property bool ready: page.pageModel.phase === PagePhase.Content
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
        visible: page.pageModel.phase === PagePhase.Error
    }
    PrescriptionLoading {
        anchors.fill: parent
        visible: page.pageModel.phase === PagePhase.Loading
                 || (page.pageModel.phase === PagePhase.Content && player.status !== Loader.Ready)
    }
}
