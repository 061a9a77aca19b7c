/*
 * Copies what the pause screen shows out of the session's ComingUp state and steers the session
 * from there. The base class calls take once on attaching, before it starts the count-down, and
 * moveOn at zero or on forward. The exercise number stored by take decides where back leads.
 */
#include "features/workout/session_coming_up_screen_model.h"

#include "features/workout/workout_session_controller.h"
#include "theme/text_helpers.h"

#include <QCoreApplication>

namespace nuvra::workout {

SessionComingUpScreenModel::SessionComingUpScreenModel(QObject *parent)
    : SessionCountdownScreenModel(parent) {}

void SessionComingUpScreenModel::take(const WorkoutSessionState &state) {
    const auto &comingUp = state.as<ComingUp>();
    // Kept because back() runs later, when the state passed in here is no longer at hand.
    m_currentNumberExercise = comingUp.currentNumberExercise;
    m_headline = comingUp.currentNumberExercise == 1
                     ? QCoreApplication::translate("SessionExercisesPageModel", "GET READY")
                     : QCoreApplication::translate("SessionExercisesPageModel", "TAKE A REST");
    m_exerciseName = shownText(comingUp.workoutExercise.exerciseData.name);
    m_videoUrl = comingUp.workoutExercise.exerciseData.exerciseVideoUrl;
}

void SessionComingUpScreenModel::back() {
    if (!scope())
        return;
    if (m_currentNumberExercise == 1)
        session().showPhase();
    else
        session().setPreviousExercise();
}

void SessionComingUpScreenModel::moveOn(WorkoutSessionController &session) {
    session.showExercise();
}

} // namespace nuvra::workout
