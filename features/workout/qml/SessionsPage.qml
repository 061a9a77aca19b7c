// Components handed to the kit's views (page frames, loaders, delegates) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The ready-made sessions route: its placeholder while the templates are listed, the shared
// error screen when that failed, else the sessions.
Item {
    id: page

    property var routeArguments: ({})

    objectName: "sessionsPage"

    SessionsPageModel {
        id: sessionsModel
    }

    Loader {
        anchors.fill: parent
        sourceComponent: sessionsModel.phase === PagePhase.Content ? contentView
                       : sessionsModel.phase === PagePhase.Error ? errorView
                       : loadingView
    }

    Component {
        id: loadingView
        WorkoutPregeneratedLoading {}
    }

    Component {
        id: errorView
        ErrorScreen {}
    }

    Component {
        id: contentView
        WorkoutPregeneratedContent {
            sessions: sessionsModel
        }
    }
}
