// Components handed to the kit's views (page frames, loaders, delegates) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The session route: the screen that the session's state calls for, built afresh for every
// state (so each phase and coming-up screen starts its own count-down).
Item {
    id: page

    property var routeArguments: ({})

    objectName: "sessionExercisesPage"

    SessionExercisesPageModel {
        id: sessionModel
    }

    Repeater {
        model: [sessionModel.stateSerial]

        Loader {
            width: page.width
            height: page.height
            sourceComponent: {
                switch (sessionModel.screen) {
                case SessionExercisesPageModel.Phase:
                    return phaseScreen
                case SessionExercisesPageModel.ComingUp:
                    return comingUpScreen
                case SessionExercisesPageModel.Exercise:
                    return exerciseScreen
                case SessionExercisesPageModel.Complete:
                    return completeScreen
                default:
                    return errorScreen
                }
            }
        }
    }

    Component {
        id: phaseScreen
        WorkoutSessionShowPhaseScreen {}
    }
    Component {
        id: comingUpScreen
        WorkoutSessionComingUpScreen {}
    }
    Component {
        id: exerciseScreen
        WorkoutSessionShowExerciseScreen {}
    }
    Component {
        id: completeScreen
        WorkoutSessionCompleteScreen {}
    }
    Component {
        id: errorScreen
        ErrorScreen {}
    }
}
