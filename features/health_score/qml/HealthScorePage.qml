import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The health score route: the loading view while the score and flags are fetched, the shared
// error screen when that failed, else the score and the flagged body segments.
Item {
    id: page

    property var routeArguments: ({})
    readonly property HealthScorePageModel healthScore: HealthScorePageModel {}

    objectName: "healthScorePage"

    HealthScoreScreenLoading {
        anchors.fill: parent
        visible: page.healthScore.phase === PagePhase.Loading
    }

    ErrorScreen {
        anchors.fill: parent
        visible: page.healthScore.phase === PagePhase.Error
    }

    HealthScoreScreenContent {
        anchors.fill: parent
        visible: page.healthScore.phase === PagePhase.Content
        pageModel: page.healthScore
    }
}
