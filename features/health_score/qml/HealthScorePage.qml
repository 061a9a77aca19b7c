import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The health score route: the loading view while the score and flags are fetched, the shared
// error screen when that failed, else the score and the flagged body segments.
Item {
    id: page

    property var routeArguments: ({})

    objectName: "healthScorePage"

    HealthScorePageModel {
        id: healthScore
    }

    Loader {
        anchors.fill: parent
        sourceComponent: healthScore.phase === HealthScorePageModel.Content ? contentView
                       : healthScore.phase === HealthScorePageModel.Error ? errorView
                       : loadingView
    }

    Component {
        id: loadingView
        HealthScoreScreenLoading {}
    }

    Component {
        id: errorView
        ErrorScreen {}
    }

    Component {
        id: contentView
        HealthScoreScreenContent {
            pageModel: healthScore
        }
    }
}
