import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The exercise of the session, played by the timed player once its video's cache lookup has
// answered.
Rectangle {
    id: root

    objectName: "workoutSessionShowExerciseScreen"
    color: "white"
}
