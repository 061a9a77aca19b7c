import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The prescriptions list: loading, the error screen, or the list by body segment.
Item {
    id: page

    property var routeArguments: ({})
    readonly property PrescriptionsPageModel pageModel: PrescriptionsPageModel {}

    objectName: "prescriptionsPage"

    PrescriptionsContentList {
        anchors.fill: parent
        visible: page.pageModel.phase === PagePhase.Content
        segments: page.pageModel.segments
        onOpen: (index, id) => page.pageModel.open(index, id)
    }
    ErrorScreen {
        anchors.fill: parent
        visible: page.pageModel.phase === PagePhase.Error
    }
    PrescriptionsLoadingList {
        anchors.fill: parent
        visible: page.pageModel.phase === PagePhase.Loading
    }
}
