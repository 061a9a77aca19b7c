// Components handed to the kit's views (page frames, loaders, delegates) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The session builder route: its placeholder while the questions are fetched, the shared error
// screen when that failed, else the questions and "BUILD SESSION".
Item {
    id: page

    property var routeArguments: ({})

    objectName: "sessionBuilderPage"

    SessionBuilderPageModel {
        id: builderModel
    }

    Loader {
        anchors.fill: parent
        sourceComponent: builderModel.phase === PagePhase.Content ? inputView
                       : builderModel.phase === PagePhase.Error ? errorView
                       : loadingView
    }

    Component {
        id: loadingView
        SessionBuilderLoading {}
    }

    Component {
        id: errorView
        ErrorScreen {}
    }

    Component {
        id: inputView
        SessionBuilderInput {
            builder: builderModel
        }
    }
}
