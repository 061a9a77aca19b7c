/*
 * Shows which block of the workout begins and plays the welcome sound beside the count-down. The
 * base class drives it: take copies the texts from the ShowPhase state, started runs once the
 * count-down is going, and moveOn passes the session on to the coming-up state. The model owns the
 * sound's player and releases it in its destructor.
 */
#include "features/workout/session_phase_screen_model.h"

#include "bridge/playback_ports.h"
#include "features/workout/session_sound.h"
#include "features/workout/workout_session_controller.h"
#include "media/media_ports.h"
#include "platform/audio_playlist_player.h"
#include "theme/text_helpers.h"

#include <QCoreApplication>

namespace nuvra::workout {

namespace {

const char *const kWelcomeSound = "assets/audio/audio-welcome.mp3";

} // namespace

SessionPhaseScreenModel::SessionPhaseScreenModel(QObject *parent)
    : SessionCountdownScreenModel(parent) {}

SessionPhaseScreenModel::~SessionPhaseScreenModel() {
    releaseSound(m_sound);
}

void SessionPhaseScreenModel::take(const WorkoutSessionState &state) {
    const auto &phase = state.as<ShowPhase>();
    m_currentBlock = phase.currentBlock;
    // Block 2 of 3 gives "Phase 2 / 3": the first arg fills %1, the second %2.
    m_phaseText =
        // The source text is in title case already; a translation keeps its own letter case.
        QCoreApplication::translate("SessionExercisesPageModel", "Phase %1 / %2")
            .arg(phase.currentBlock)
            .arg(phase.totalBlocks);
    m_blockName = toTitleCase(phase.block.blockName);
}

void SessionPhaseScreenModel::started(ModuleScope &scope) {
    m_sound = startSound(scope, kWelcomeSound);
    // The welcome stops when the app goes to the background; the count-down goes on.
    connect(scope.container().read(appLifecycleProvider).get(), &AppLifecycle::paused, this,
            [this] {
                // With this as the connection's context, Qt drops the connection when the model is
                // destroyed, so the lambda cannot run on a dead model.
                if (m_sound)
                    m_sound->stop();
            });
}

void SessionPhaseScreenModel::back() {
    if (!scope())
        return;
    if (m_currentBlock == 1)
        scope()->navigator()->pop();
    else
        session().setPreviousExercise();
}

void SessionPhaseScreenModel::moveOn(WorkoutSessionController &session) {
    session.showComingUp();
}

} // namespace nuvra::workout
