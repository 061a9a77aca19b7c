import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The prescriptions list: loading, the error screen, or the list by body segment.
Item {
    id: page

    property var routeArguments: ({})

    objectName: "prescriptionsPage"

    PrescriptionsPageModel {
        id: model
    }

    Loader {
        anchors.fill: parent
        sourceComponent: model.status === "data" ? content
                       : model.status === "error" ? error : loading
    }

    Component {
        id: content
        PrescriptionsContentList {
            segments: model.segments
            onOpen: (index, id) => model.open(index, id)
        }
    }
    Component {
        id: error
        ErrorScreen {}
    }
    Component {
        id: loading
        PrescriptionsLoadingList {}
    }
}
