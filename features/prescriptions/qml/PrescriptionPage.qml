import QtQuick
import Nuvra.Ui
import Nuvra.Features

// One prescription: loading, the error screen, or the timed player.
Item {
    id: page

    property var routeArguments: ({})

    objectName: "prescriptionPage"

    PrescriptionPageModel {
        id: model
        routeArguments: page.routeArguments
    }

    Loader {
        anchors.fill: parent
        sourceComponent: model.status === "ready" ? content
                       : model.status === "error" ? error : loading
    }

    Component {
        id: content
        PrescriptionContent {
            screen: model.screen
        }
    }
    Component {
        id: error
        ErrorScreen {}
    }
    Component {
        id: loading
        PrescriptionLoading {}
    }
}
