import QtQuick
import Nuvra.Ui
import Nuvra.Features

// An information page of the flow: loading, the error screen, or the page.
Item {
    id: root

    required property int reliefId
    required property int infoPageId

    objectName: "reliefInfoPage"

    ReliefInfoPageModel {
        id: relief
        reliefId: root.reliefId
        infoPageId: root.infoPageId
    }

    Loader {
        anchors.fill: parent
        sourceComponent: relief.phase === "data" ? content
                       : relief.phase === "error" ? error : loading
    }

    Component {
        id: content
        InfoPageContent {
            page: relief
            onButtonPressed: relief.pressButton()
        }
    }
    Component {
        id: error
        ErrorScreen {}
    }
    Component {
        id: loading
        LoadingWidget {}
    }
}
