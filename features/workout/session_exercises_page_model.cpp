/*
 * Maps the type of the current session state to the screen that shows it. From attached on it
 * listens to the session controller, and each refresh ends in one stateChanged for both
 * properties.
 */
#include "features/workout/session_exercises_page_model.h"

#include "features/workout/workout_session_controller.h"

namespace nuvra::workout {

SessionExercisesPageModel::SessionExercisesPageModel(QObject *parent)
    : ViewModel(parent) {}

void SessionExercisesPageModel::attached(ModuleScope &scope) {
    m_session = scope.container().listen(workoutSessionControllerProvider, [this] { refresh(); });
    refresh();
}

void SessionExercisesPageModel::refresh() {
    const auto state = scope()->container().read(workoutSessionControllerProvider);
    // Complete is the fallback, so a further state type needs its own test here or it would show
    // as the complete screen.
    m_screen = !state                      ? Screen::NoSession
               : state->is<ShowPhase>()    ? Screen::Phase
               : state->is<ComingUp>()     ? Screen::ComingUp
               : state->is<ShowExercise>() ? Screen::Exercise
                                           : Screen::Complete;
    ++m_serial;
    Q_EMIT stateChanged();
}

} // namespace nuvra::workout
