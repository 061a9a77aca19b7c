#include "features/workout/workout_exercise_screen_model.h"

#include "app/route_table.h"
#include "features/player/audio_settings.h"
#include "features/workout/workout_session_controller.h"
#include "media/cached_file_provider.h"
#include "ui/after_frame.h"
#include "ui/module_scope.h"

#include <QCoreApplication>
#include <utility>

namespace nuvra::workout {

namespace {

// The longest exercise the player counts down: a day. Beyond it (or below zero) the backend's
// number is no length of an exercise, and the slot fails rather than play something else.
constexpr std::int64_t kMaxExerciseSeconds = 24 * 60 * 60;

bool playableDuration(const WorkoutExercise &slot) {
    return slot.duration >= 0 && slot.duration <= kMaxExerciseSeconds;
}

PlayerExercise playerExercise(const WorkoutExercise &slot) {
    Q_ASSERT(playableDuration(slot));
    const ExerciseData &data = slot.exerciseData;
    return PlayerExercise{.name = data.name,
                          .videoUrl = data.exerciseVideoUrl,
                          .audioNameUrl = data.exerciseAudioNameUrl,
                          .audioCueUrl = data.exerciseAudioCueUrl,
                          .instructions = data.getExerciseCues(),
                          .durationSeconds = int(slot.duration)};
}

} // namespace

WorkoutExerciseScreenModel::WorkoutExerciseScreenModel(ModuleScope &scope, ShowExercise state,
                                                       std::optional<CachedFileInfo> fileInfo,
                                                       QObject *parent)
    : ExerciseScreenModel(scope, parent)
    , m_state(std::move(state)) {
    Container *container = &scope.container();
    const bool first = m_state.currentNumberExercise == 1;
    setUp({
        .exercise = playerExercise(m_state.workoutExercise),
        .fileInfo = std::move(fileInfo),
        .variant = PlayerVariant::workout(
            [container] { return container->read(audioSettingsControllerProvider); }),
        .hooks = {
            .onEnded = [this] { endHandling(); },
            .hasPrevious = [first] { return !first; },
            .onPrevious =
                [this, container] {
                    if (std::exchange(m_movedOn, true))
                        return;
                    // Queued like the end: the previous exercise replaces this screen.
                    QMetaObject::invokeMethod(
                        this,
                        [container] {
                            container->notifier(workoutSessionControllerProvider)
                                .setPreviousExercise();
                        },
                        Qt::QueuedConnection);
                },
        },
        .settingsSheet = routes::workoutAudioSettingsSheet(),
        .accent = QStringLiteral("session"),
    });
}

QString WorkoutExerciseScreenModel::movesText() const {
    if (m_state.movesToGo == 0)
        return QCoreApplication::translate("WorkoutExerciseScreenModel", "Last move");
    return QCoreApplication::translate("WorkoutExerciseScreenModel", "Move %1 of %2")
        .arg(m_state.currentNumberExercise)
        .arg(m_state.totalExercises);
}

void WorkoutExerciseScreenModel::endHandling() {
    // One move per screen: the exercise's end, next and previous may all arrive before the
    // queued move has replaced this screen.
    if (std::exchange(m_movedOn, true))
        return;
    // From the event loop: the next state replaces this screen and its player, which must not
    // happen inside the player's own call.
    QMetaObject::invokeMethod(
        this,
        [this] {
            auto &session = scope().container().notifier(workoutSessionControllerProvider);
            if (m_state.movesToGo != 0)
                session.setNextExercise();
            else
                session.showSuccess();
        },
        Qt::QueuedConnection);
}

void WorkoutExerciseScreenModel::whilePlaying() {
    if (m_prefetched)
        return;
    m_prefetched = true;
    // The next exercise's video goes into the cache while this one plays, so it starts from a
    // local file after its coming-up pause.
    const auto &exercises =
        scope().container().notifier(workoutSessionControllerProvider).sessionExercises();
    const auto next = std::size_t(m_state.currentNumberExercise);
    if (next < exercises.size())
        prefetchVideo(exercises[next].exerciseData.exerciseVideoUrl);
}

// ---- the outer view ----

WorkoutExerciseScreenPageModel::WorkoutExerciseScreenPageModel(QObject *parent)
    : ViewModel(parent) {}

WorkoutExerciseScreenPageModel::~WorkoutExerciseScreenPageModel() {
    m_file.reset();
    m_screen.reset();
}

void WorkoutExerciseScreenPageModel::attached(ModuleScope &scope) {
    const auto state = scope.container().read(workoutSessionControllerProvider);
    if (!state || !state->is<ShowExercise>())
        return;
    m_state = state->as<ShowExercise>();
    if (!playableDuration(m_state->workoutExercise)) {
        // As a failed video lookup: the error screen, and the session does not advance.
        m_phase = PagePhase::Error;
        m_state.reset();
        Q_EMIT phaseChanged();
        return;
    }
    const QString url = m_state->workoutExercise.exerciseData.exerciseVideoUrl;
    m_file = scope.container().listen(cachedFileProvider(url), [this] { refresh(); });
    refresh();
}

void WorkoutExerciseScreenPageModel::refresh() {
    if (m_screen || !m_state)
        return;
    const QString url = m_state->workoutExercise.exerciseData.exerciseVideoUrl;
    const auto file = scope()->container().read(cachedFileProvider(url));
    const PagePhase::Value before = m_phase;
    if (file.hasError()) {
        // The session does not advance by itself.
        m_phase = PagePhase::Error;
    } else if (file.hasData() && !m_screenShown) {
        // The player and the timed screen are made once the white page is on screen, so that
        // the move to this exercise (a tap on next, the end of a countdown) shows at once.
        if (!m_waitingForFrame) {
            m_waitingForFrame = true;
            runAfterNextFrame(this, [this] {
                m_screenShown = true;
                refresh();
            });
        }
    } else if (file.hasData()) {
        m_screen =
            std::make_unique<WorkoutExerciseScreenModel>(*scope(), *m_state, *file.optionalValue());
        m_screen->setRouteId(ScreenRoute::idOf(this, *scope()->navigator()));
        m_phase = PagePhase::Content;
    }
    if (m_phase != before)
        Q_EMIT phaseChanged();
}

} // namespace nuvra::workout
