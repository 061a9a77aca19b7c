// Components handed to the kit's views (page frames, loaders, delegates) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The exercise of the session: an empty white page while its video is looked up in the cache,
// the error screen when that failed, else the timed player.
Rectangle {
    id: root

    objectName: "workoutSessionShowExerciseScreen"
    color: Theme.white

    WorkoutExerciseScreenPageModel {
        id: exercisePage
    }

    Loader {
        anchors.fill: parent
        sourceComponent: exercisePage.phase === PagePhase.Content ? content
                       : exercisePage.phase === PagePhase.Error ? error : null
    }

    Component {
        id: content
        WorkoutSessionShowExerciseScreenContent {
            screen: exercisePage.screen
        }
    }
    Component {
        id: error
        ErrorScreen {}
    }
}
