#include "features/workout/session_countdown_screen_model.h"

#include "core/clock_provider.h"
#include "features/workout/workout_session_controller.h"
#include "theme/text_helpers.h"

namespace nuvra::workout {

SessionCountdownScreenModel::~SessionCountdownScreenModel() {
    // Disposed with the screen: it never fires afterwards.
    if (m_timer)
        m_timer->release();
}

WorkoutSessionController &SessionCountdownScreenModel::session() {
    return scope()->container().notifier(workoutSessionControllerProvider);
}

void SessionCountdownScreenModel::attached(ModuleScope &scope) {
    const auto state = scope.container().read(workoutSessionControllerProvider);
    if (!state)
        return;
    take(*state);
    Q_EMIT contentChanged();
    const auto seconds =
        state->is<ShowPhase>() ? state->as<ShowPhase>().seconds : state->as<ComingUp>().seconds;
    m_timer = std::make_unique<CountDownTimer>(
        *scope.container().read(clockProvider), Milliseconds((seconds + 1) * 1000),
        CountDownTimer::Callbacks{.onSecondsChanged = [this](int) { Q_EMIT countdownChanged(); },
                                  .onEnded =
                                      [this] {
                                          // As for the exercise: nothing moves on under a dialog
                                          // or sheet open over the session.
                                          m_route.whenUncovered([this] { forward(); });
                                      }});
    m_route.bind(*scope.navigator(), ScreenRoute::idOf(this, *scope.navigator()));
    m_timer->start();
    Q_EMIT countdownChanged();
    started(scope);
}

QString SessionCountdownScreenModel::countdownText() const {
    return toMinutesFormat(remainingSeconds());
}

void SessionCountdownScreenModel::forward() {
    // Once: the count-down's end and a quick tap on forward must not both move the session.
    if (!scope() || m_movedOn)
        return;
    m_movedOn = true;
    if (m_timer)
        m_timer->release();
    moveOn(session());
}

} // namespace nuvra::workout
