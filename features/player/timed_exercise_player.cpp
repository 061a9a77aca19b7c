/*
 * Runs one exercise by coordinating a countdown timer, a looping video, a queue of spoken audio
 * and the keep-awake lock. videoInitialised() begins it by setting up the audio and starting the
 * timer and video; the timer's callbacks then add the timing sounds and call the end hook. The
 * variant decides whether a step waits for the audio queue or goes on beside it. The audio calls
 * are coroutines, so code that resumes checks m_alive before it touches the player again.
 * release() ends all this and cannot be undone.
 */
#include "timed_exercise_player.h"

#include "data/prescriptions/prescriptions_records.h"

#include <algorithm>
#include <utility>

namespace nuvra {

namespace {

PlayerExercise withDurationInRange(PlayerExercise exercise) {
    // A negative duration becomes 0 and one above the maximum becomes the maximum, before the
    // timer is built from it.
    exercise.durationSeconds =
        std::clamp(exercise.durationSeconds, 0, TimedExercisePlayer::maxDurationSeconds);
    return exercise;
}

} // namespace

PlayerExercise PlayerExercise::from(const PrescribedExercise &exercise) {
    PlayerExercise e{.name = exercise.name,
                     .videoUrl = exercise.exerciseVideo,
                     .pictureUrl = exercise.exerciseImage,
                     .audioNameUrl = exercise.exerciseAudioName,
                     .audioCueUrl = exercise.exerciseAudioCue,
                     .instructions = {},
                     .durationSeconds = exercise.recommendedDuration};
    for (const auto &cue : exercise.exerciseCues)
        e.instructions << cue.label;
    return e;
}

PlayerVariant PlayerVariant::prescription(std::function<AudioSettings()> settings) {
    return PlayerVariant{.settings = std::move(settings)};
}

// The extra second lengthens only the timer: a 30-second exercise runs for 31, while its half-way
// sound still falls due at 15.
PlayerVariant PlayerVariant::workout(std::function<AudioSettings()> settings) {
    return PlayerVariant{.extraTimerSeconds = 1,
                         .waitForAudioSetUp = true,
                         .stopAudioBeforeTimingSound = true,
                         .awaitQueueOnRestart = true,
                         .pauseBeforePrevious = true,
                         .settings = std::move(settings)};
}

// The timer's length comes from the clamped duration, so m_exercise has to be initialised before
// m_timer. The sum is widened to 64 bits first, so turning it into milliseconds cannot overflow an
// int.
TimedExercisePlayer::TimedExercisePlayer(PlayerExercise exercise, PlayerVariant variant,
                                         PlayerPorts ports, PlayerHooks hooks, QObject *parent)
    : QObject(parent)
    , m_exercise(withDurationInRange(std::move(exercise)))
    , m_variant(std::move(variant))
    , m_ports(std::move(ports))
    , m_hooks(std::move(hooks))
    , m_timer(*m_ports.clock,
              Milliseconds(
                  (std::int64_t(m_exercise.durationSeconds) + m_variant.extraTimerSeconds) * 1000),
              {.onSecondsChanged = [this](int s) { onSecondsChanged(s); },
               .onEnded = [this] { onTimerEnded(); }})
    , m_seconds(m_timer.remainingSeconds()) {
    if (m_ports.lifecycle) {
        m_lifecycle = connect(m_ports.lifecycle.get(), &AppLifecycle::paused, this, [this] {
            // Back in the foreground the audio stays silent until the next play request; the
            // timer keeps measuring real time meanwhile.
            stopAudio();
            Q_EMIT changed();
        });
        m_lifecycleResumed = connect(m_ports.lifecycle.get(), &AppLifecycle::resumed, this, [this] {
            // The flag is cleared as it is read: a request made in the background gives one play()
            // on the return, and the next return gives none.
            if (std::exchange(m_audioHeld, false))
                m_ports.audio->play();
        });
    }
    connect(m_ports.audio.get(), &AudioPlaylistPlayer::changed, this,
            &TimedExercisePlayer::changed);
}

TimedExercisePlayer::~TimedExercisePlayer() {
    release();
}

void TimedExercisePlayer::release() {
    // An owner may release the player before destroying it; the destructor's call then ends here.
    if (m_released)
        return;
    m_released = true;
    *m_alive = false;
    // Waiting coroutines find their old flag false or expired. One that starts after this point
    // takes the new flag, which is false as well.
    m_alive = std::make_shared<bool>(false);
    m_timer.release();
    disconnect(m_lifecycle);
    disconnect(m_lifecycleResumed);
    if (m_ports.audio) {
        // Cut before the audio is released, so nothing it signals while closing is passed on as
        // changed().
        disconnect(m_ports.audio.get(), nullptr, this, nullptr);
        m_ports.audio->release();
    }
    if (m_ports.keepAwake)
        m_ports.keepAwake->release();
    m_video = nullptr;
}

TimedExercisePlayer::Phase TimedExercisePlayer::phase() const {
    if (m_ended)
        return Phase::Ended;
    // A play tap can run the timer before videoInitialised() has come, so Running is possible here
    // too; Paused needs a started exercise.
    if (!m_started)
        return m_timer.isRunning() ? Phase::Running : Phase::Preparing;
    return m_timer.isRunning() ? Phase::Running : Phase::Paused;
}

void TimedExercisePlayer::videoInitialised() {
    // A ready video and the delayed start without one both come through here; the first call wins.
    if (m_started || m_released)
        return;
    m_started = true;
    start();
}

QCoro::Task<> TimedExercisePlayer::start() {
    // This local pointer can still be asked after an await when the player and its members are
    // gone.
    const std::weak_ptr<bool> alive = m_alive;
    if (m_variant.waitForAudioSetUp) {
        co_await initAudio();
        if (alive.expired() || !*alive.lock())
            co_return;
    } else {
        // A QCoro task runs at once up to its first suspension, so the set-up goes on beside the
        // timer started below.
        initAudio();
    }
    playTimerVideo();
}

QCoro::Task<> TimedExercisePlayer::initAudio() {
    const std::weak_ptr<bool> alive = m_alive;
    const auto gone = [&] { return alive.expired() || !*alive.lock(); };
    AudioPlaylistPlayer *audio = m_ports.audio.get();
    if (m_ports.audioSession)
        co_await m_ports.audioSession->configureForSpeech();
    if (gone())
        co_return;
    // The waiting variant fills the queue before it sets the source; the other sets the source
    // first and does not wait for the queue.
    if (m_variant.waitForAudioSetUp) {
        try {
            co_await setInitialPlaylist();
            if (gone())
                co_return;
            co_await audio->setSource(false);
        } catch (...) {
            // The exercise goes on without the audio that failed.
        }
        co_return;
    }
    try {
        co_await audio->setSource(true);
    } catch (...) {
    }
    if (gone())
        co_return;
    setInitialPlaylist();
}

QCoro::Task<> TimedExercisePlayer::setInitialPlaylist() {
    const std::weak_ptr<bool> alive = m_alive;
    const auto gone = [&] { return alive.expired() || !*alive.lock(); };
    AudioPlaylistPlayer *audio = m_ports.audio.get();
    // Emptied first, because restarts come through here too and the old queue may hold timing
    // sounds.
    co_await audio->clear();
    if (gone())
        co_return;
    // Read on each call, so switches changed since the last one apply to the new queue. Without a
    // settings function the name and the tips are both queued.
    const AudioSettings settings = m_variant.settings ? m_variant.settings() : AudioSettings{};
    // Appended as they are: an empty URL is the audio player's to skip.
    if (settings.audioName) {
        co_await audio->add(AudioItem::url(m_exercise.audioNameUrl));
        if (gone())
            co_return;
    }
    if (settings.formTips)
        co_await audio->add(AudioItem::url(m_exercise.audioCueUrl));
}

// Starts or resumes everything. With restart the audio queue is rebuilt as well, after the timer
// and video are already going; the time left is not reset, which is restartExercise()'s part.
QCoro::Task<> TimedExercisePlayer::playTimerVideo(bool restart) {
    const std::weak_ptr<bool> alive = m_alive;
    if (m_released)
        co_return;
    m_timer.start();
    if (m_video)
        m_video->play();
    if (restart) {
        if (m_variant.awaitQueueOnRestart) {
            co_await setInitialPlaylist();
            if (alive.expired() || !*alive.lock())
                co_return;
        } else {
            setInitialPlaylist();
        }
    }
    playAudio();
    syncKeepAwake();
    Q_EMIT changed();
}

void TimedExercisePlayer::stopTimerVideo() {
    if (m_released)
        return;
    m_timer.stop();
    if (m_video)
        m_video->pause();
    stopAudio();
    syncKeepAwake();
    Q_EMIT changed();
}

QCoro::Task<> TimedExercisePlayer::restartExercise() {
    const std::weak_ptr<bool> alive = m_alive;
    if (m_released)
        co_return;
    stopAudio();
    // Without this phase() would go on reporting Ended while the exercise runs again.
    m_ended = false;
    m_timer.reset();
    if (m_video)
        m_video->seekToStart();
    co_await m_ports.audio->seekToItem(0);
    if (alive.expired() || !*alive.lock())
        co_return;
    playTimerVideo(true);
}

QCoro::Task<> TimedExercisePlayer::addTimingSound(const char *asset) {
    const AudioSettings settings = m_variant.settings ? m_variant.settings() : AudioSettings{};
    if (!settings.timingCues)
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    AudioPlaylistPlayer *audio = m_ports.audio.get();
    // With the name and the tips queued, the sound becomes the third item and the seek goes to
    // index 2.
    co_await audio->add(AudioItem::asset(QString::fromLatin1(asset)));
    if (alive.expired() || !*alive.lock())
        co_return;
    // The sound just appended is the last item; whatever still played is cut off.
    co_await audio->seekToItem(int(audio->items().size()) - 1);
}

QCoro::Task<> TimedExercisePlayer::addHalfwaySound() {
    return addTimingSound(halfWaySound);
}

QCoro::Task<> TimedExercisePlayer::addCountDowndSound() {
    return addTimingSound(countdownSound);
}

QCoro::Task<> TimedExercisePlayer::onSecondsChanged(int seconds) {
    m_seconds = seconds;
    Q_EMIT changed();
    const std::weak_ptr<bool> alive = m_alive;
    const auto gone = [&] { return alive.expired() || !*alive.lock(); };
    // The division rounds down: 45 seconds gives 22. The parameter is compared, not m_seconds, so
    // a tick that arrives during the await cannot change the test for 3 below.
    if (seconds == m_exercise.durationSeconds / 2) {
        if (m_variant.stopAudioBeforeTimingSound)
            stopAudio();
        co_await addHalfwaySound();
        if (gone())
            co_return;
        playAudio();
    }
    // A duration of 6 or 7 matches both tests at 3: the half-way sound is requested first, then
    // the countdown sound is added behind it and moved to.
    if (seconds == 3) {
        if (m_variant.stopAudioBeforeTimingSound)
            stopAudio();
        co_await addCountDowndSound();
        if (gone())
            co_return;
        playAudio();
    }
}

void TimedExercisePlayer::onTimerEnded() {
    // The video keeps looping and the audio keeps playing.
    m_ended = true;
    syncKeepAwake();
    Q_EMIT changed();
    endHandling();
}

void TimedExercisePlayer::endHandling() {
    if (m_hooks.onEnded) {
        // The copy keeps the function alive while it runs, even if it destroys this player and
        // m_hooks with it.
        auto ended = m_hooks.onEnded;
        ended();
    }
}

void TimedExercisePlayer::previousDoubleTap() {
    if (!hasPreviousDoubleTap())
        return;
    if (m_variant.pauseBeforePrevious)
        stopTimerVideo();
    auto previous = m_hooks.onPrevious;
    if (previous)
        previous();
}

void TimedExercisePlayer::playPauseTap() {
    if (m_timer.isRunning())
        stopTimerVideo();
    else
        playTimerVideo();
}

// Skipping runs the same hook as a natural end but does not set m_ended, so a started exercise
// reports Paused in the meantime.
void TimedExercisePlayer::nextTap() {
    stopTimerVideo();
    endHandling();
}

void TimedExercisePlayer::infoTap() {
    if (m_released)
        return;
    // Only the timer: video and audio go on as they are.
    if (m_timer.isRunning())
        m_timer.stop();
    else
        m_timer.start();
    m_showInstructions = !m_showInstructions;
    syncKeepAwake();
    Q_EMIT changed();
}

void TimedExercisePlayer::soundTap() {
    // With the instructions shown nothing is stopped, and soundSheetClosed() tests the same flag
    // so as not to restart anything either.
    if (!m_showInstructions)
        stopTimerVideo();
}

void TimedExercisePlayer::soundSheetClosed() {
    // Passing true rebuilds the queue, so switches changed in the sheet count at once.
    if (!m_showInstructions)
        playTimerVideo(true);
}

void TimedExercisePlayer::leaveAnyway() {
    if (m_hooks.onLeave) {
        auto leave = m_hooks.onLeave;
        leave();
    }
}

void TimedExercisePlayer::playAudio() {
    // Nothing sounds while the app is in the background: a request made there (a player that
    // started there, a timing sound that fell due) plays on the return.
    if (m_ports.lifecycle && m_ports.lifecycle->isPaused()) {
        m_audioHeld = true;
        return;
    }
    m_ports.audio->play();
}

void TimedExercisePlayer::stopAudio() {
    // A stop also cancels a play request still waiting for the app's return.
    m_audioHeld = false;
    m_ports.audio->stop();
}

// Reads the timer's present state, so it has to be called after the timer is started or stopped,
// not before.
void TimedExercisePlayer::syncKeepAwake() {
    if (!m_ports.keepAwake)
        return;
    if (m_timer.isRunning() && !m_released)
        m_ports.keepAwake->acquire(QStringLiteral("An exercise is playing"));
    else
        m_ports.keepAwake->release();
}

} // namespace nuvra
