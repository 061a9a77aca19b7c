/*
 * Drives a running workout session on screen. The page model listens to the session controller and
 * maps its state to one of the screens. A screen's model reads that state once when attached, and
 * the count-down screens send commands back to the controller, whose new state makes the page
 * switch. Those screens share a base class that owns the timer and calls take(), started() and
 * moveOn() in the subclasses. Sounds belong to the screen model that starts them and are released
 * in its destructor.
 */
#include "workout/presentation/session_exercises_page_model.h"

#include "bridge/playback_ports.h"
#include "core/clock_provider.h"
#include "media/media_ports.h"
#include "theme/text_helpers.h"
#include "workout/domain/workout_session_controller.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariantList>

namespace nuvra::workout {

namespace {

const char *const kWelcomeSound = "assets/audio/audio-welcome.mp3";
const char *const kCompleteSound = "assets/audio/audio-complete.mp3";

// Plays a module sound once. Every failure is swallowed: the screens work silently.
QCoro::Task<> playOnce(std::shared_ptr<AudioSession> session,
                       std::shared_ptr<AppLifecycle> lifecycle,
                       QPointer<AudioPlaylistPlayer> player, QString asset) {
    // The parameters are taken by value, so the coroutine keeps its own copies while suspended.
    // The player is watched, not owned: its screen may destroy it during a co_await, hence the
    // test after each one.
    try {
        if (session)
            co_await session->configureForSpeech();
        if (!player)
            co_return;
        co_await player->add(AudioItem::asset(asset));
        if (!player)
            co_return;
        co_await player->setSource(true);
        if (!player)
            co_return;
        // Nothing sounds in the background: a screen that starts there speaks on the return,
        // if it is still shown (the connection goes with the player).
        if (lifecycle && lifecycle->isPaused()) {
            // The lambda must disconnect its own connection, which is known only after connect()
            // returns; the shared pointer lets it read the handle later. Without the disconnect,
            // every return to the app would play the sound again.
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = QObject::connect(lifecycle.get(), &AppLifecycle::resumed, player.data(),
                                     [player, once] {
                                         QObject::disconnect(*once);
                                         if (player)
                                             player->play();
                                     });
            co_return;
        }
        player->play();
    } catch (...) {
    }
}

std::unique_ptr<AudioPlaylistPlayer> startSound(ModuleScope &scope, const char *asset) {
    Container &container = scope.container();
    std::unique_ptr<AudioPlaylistPlayer> player =
        container.read(audioPlayerFactoryProvider)(container.read(fileCacheProvider));
    // The task is not awaited: the caller gets its player at once. Destroying that player nulls
    // the QPointer, which ends the coroutine at its next test.
    playOnce(container.read(audioSessionProvider), container.read(appLifecycleProvider),
             QPointer(player.get()), QString::fromLatin1(asset));
    return player;
}

void releaseSound(std::unique_ptr<AudioPlaylistPlayer> &player) {
    if (player)
        player->release();
    player.reset();
}

} // namespace

// ---- the page ----

SessionExercisesPageModel::SessionExercisesPageModel(QObject *parent)
    : ViewModel(parent) {}

void SessionExercisesPageModel::attached(ModuleScope &scope) {
    m_session = scope.container().listen(workoutSessionControllerProvider, [this] { refresh(); });
    refresh();
}

void SessionExercisesPageModel::refresh() {
    const auto state = scope()->container().read(workoutSessionControllerProvider);
    // The empty state is tested first because the other tests dereference it; what matches none of
    // them counts as complete.
    m_screen = !state                      ? Screen::NoSession
               : state->is<ShowPhase>()    ? Screen::Phase
               : state->is<ComingUp>()     ? Screen::ComingUp
               : state->is<ShowExercise>() ? Screen::Exercise
                                           : Screen::Complete;
    // Grows on every refresh, so two successive states of the same kind, such as one exercise
    // after another, still look different to an observer.
    ++m_serial;
    Q_EMIT stateChanged();
}

// ---- the count-down screens ----

SessionCountdownScreenModel::~SessionCountdownScreenModel() {
    // Disposed with the screen: it never fires afterwards.
    if (m_timer)
        m_timer->release();
}

WorkoutSessionController &SessionCountdownScreenModel::session() {
    return scope()->container().notifier(workoutSessionControllerProvider);
}

// Order matters here: take() fills the subclass's fields before contentChanged, the route is bound
// before the timer that uses it starts, and started() runs last. Without a session the screen
// stays empty and no timer exists.
void SessionCountdownScreenModel::attached(ModuleScope &scope) {
    const auto state = scope.container().read(workoutSessionControllerProvider);
    if (!state)
        return;
    take(*state);
    Q_EMIT contentChanged();
    // A state other than ShowPhase is read as ComingUp, so this model may only be attached in one
    // of those two.
    const auto seconds =
        state->is<ShowPhase>() ? state->as<ShowPhase>().seconds : state->as<ComingUp>().seconds;
    // The timer gets one second more than the state asks for: 10 seconds become (10 + 1) * 1000 =
    // 11000 ms.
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
    // Releasing the timer alone would not be enough: its end may already be waiting in
    // whenUncovered() when the tap comes.
    m_movedOn = true;
    if (m_timer)
        m_timer->release();
    moveOn(session());
}

SessionPhaseScreenModel::SessionPhaseScreenModel(QObject *parent)
    : SessionCountdownScreenModel(parent) {}

SessionPhaseScreenModel::~SessionPhaseScreenModel() {
    releaseSound(m_sound);
}

void SessionPhaseScreenModel::take(const WorkoutSessionState &state) {
    const auto &phase = state.as<ShowPhase>();
    m_currentBlock = phase.currentBlock;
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
                // The connection has this model as its context and ends with it. The sound is
                // stopped here, not released; that is left to the destructor.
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

SessionComingUpScreenModel::SessionComingUpScreenModel(QObject *parent)
    : SessionCountdownScreenModel(parent) {}

void SessionComingUpScreenModel::take(const WorkoutSessionState &state) {
    const auto &comingUp = state.as<ComingUp>();
    m_currentNumberExercise = comingUp.currentNumberExercise;
    // Number 1 opens with GET READY; from number 2 on an exercise has come before, hence the rest.
    m_headline = comingUp.currentNumberExercise == 1
                     ? QCoreApplication::translate("SessionExercisesPageModel", "GET READY")
                     : QCoreApplication::translate("SessionExercisesPageModel", "TAKE A REST");
    m_exerciseName = shownText(comingUp.workoutExercise.exerciseData.name);
    m_videoUrl = comingUp.workoutExercise.exerciseData.exerciseVideoUrl;
}

void SessionComingUpScreenModel::back() {
    if (!scope())
        return;
    // Splits on the same number as the headline: ahead of exercise 1 back returns to the phase
    // screen, ahead of exercise 2 or later the controller steps back.
    if (m_currentNumberExercise == 1)
        session().showPhase();
    else
        session().setPreviousExercise();
}

void SessionComingUpScreenModel::moveOn(WorkoutSessionController &session) {
    session.showExercise();
}

// ---- the complete screen ----

SessionCompleteScreenModel::SessionCompleteScreenModel(QObject *parent)
    : ViewModel(parent) {}

SessionCompleteScreenModel::~SessionCompleteScreenModel() {
    releaseSound(m_sound);
}

void SessionCompleteScreenModel::attached(ModuleScope &scope) {
    const auto state = scope.container().read(workoutSessionControllerProvider);
    if (!state || !state->is<SessionComplete>())
        return;
    const auto &complete = state->as<SessionComplete>();
    const WorkoutTemplateBody &body = complete.workout.workoutTemplateBody;
    m_workoutName = toTitleCase(body.workoutName);
    // QT_TRANSLATE_NOOP only marks a title for extraction; the lookup happens here, and its
    // context string must match the one in the macro.
    const auto row = [](const char *title, const QString &value, const char *icon) {
        return QVariantMap{
            {"title", QCoreApplication::translate("SessionExercisesPageModel", title)},
            {"value", value},
            {"icon", QString::fromLatin1(icon)}};
    };
    // %n is replaced by the count passed last, so a duration of 25 gives "25 min" in the
    // untranslated text.
    m_rows = {row(QT_TRANSLATE_NOOP("SessionExercisesPageModel", "Time"),
                  QCoreApplication::translate("SessionExercisesPageModel", "%n min", nullptr,
                                              int(body.workoutDuration)),
                  "assets/clock_icon.svg"),
              row(QT_TRANSLATE_NOOP("SessionExercisesPageModel", "Exercises"),
                  QString::number(complete.totalExercises), "assets/stat_icon.svg"),
              row(QT_TRANSLATE_NOOP("SessionExercisesPageModel", "Body Area"),
                  body.workoutAreaOfBody, "assets/icon_body.svg"),
              row(QT_TRANSLATE_NOOP("SessionExercisesPageModel", "Focus"), body.workoutModality,
                  "assets/type_icon.svg")};
    Q_EMIT contentChanged();
    m_sound = startSound(scope, kCompleteSound);
}

void SessionCompleteScreenModel::close() {
    if (!scope())
        return;
    // The session page and the details page beneath it; as the module's first pages, the
    // module is left instead.
    Navigator *navigator = scope()->navigator();
    // If only one page can be popped, the first pass closes it and the second finds nothing, so
    // the module is left and the loop stops.
    for (int i = 0; i < 2; ++i)
        if (!navigator->pop()) {
            scope()->exitModule();
            return;
        }
}

} // namespace nuvra::workout
