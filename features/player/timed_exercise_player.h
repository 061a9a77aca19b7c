#pragma once

// The timed exercise player's behaviour, shared by prescriptions and workout sessions: a
// count-down on the clock, a looping video, and a queue of spoken audio (name and form tips at
// the start, a half-way sound, a countdown sound three seconds before the end). The two
// variants differ only in the points of PlayerVariant; what happens at the end, on a double tap
// of previous and on leaving is the owner's, through PlayerHooks.

#include "audio_settings.h"
#include "core/count_down_timer.h"
#include "exercise_video.h"
#include "platform/app_lifecycle.h"
#include "platform/audio_playlist_player.h"
#include "platform/audio_session.h"
#include "platform/keep_awake.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace nuvra {

struct PrescribedExercise;

// One exercise as the player plays it, from either kind of exercise record.
struct PlayerExercise {
    QString name;
    QString videoUrl;
    // Shown in the video's place when there is no video to play.
    QString pictureUrl;
    QString audioNameUrl;
    QString audioCueUrl;
    QStringList instructions;
    int durationSeconds = 0; // D

    static PlayerExercise from(const PrescribedExercise &exercise);
    bool operator==(const PlayerExercise &) const = default;
};

// Every point where the prescription and the workout players differ.
struct PlayerVariant {
    // Added to D for the timer's preset.
    int extraTimerSeconds = 0;
    // Start of playback waits for the audio set-up (and the set-up builds the queue first,
    // then installs it without preloading).
    bool waitForAudioSetUp = false;
    // A due timing sound first stops what is playing.
    bool stopAudioBeforeTimingSound = false;
    // The queue rebuilt by a restart is awaited before the play request.
    bool awaitQueueOnRestart = false;
    // The previous button's double tap pauses before handing over.
    bool pauseBeforePrevious = false;
    // Settings read when the queue is built or a timing sound falls due.
    std::function<AudioSettings()> settings;

    static PlayerVariant prescription(std::function<AudioSettings()> settings);
    static PlayerVariant workout(std::function<AudioSettings()> settings);
};

struct PlayerHooks {
    // The exercise ended, or next was pressed.
    std::function<void()> onEnded;
    // The previous button's double tap; absent when there is nothing before this exercise.
    std::function<bool()> hasPrevious;
    std::function<void()> onPrevious;
    // The user confirmed leaving, before the screen closes.
    std::function<void()> onLeave;
};

struct PlayerPorts {
    Clock *clock = nullptr;
    std::unique_ptr<AudioPlaylistPlayer> audio;
    std::shared_ptr<AudioSession> audioSession;
    std::shared_ptr<KeepAwake> keepAwake;
    std::shared_ptr<AppLifecycle> lifecycle;
};

class TimedExercisePlayer : public QObject {
    Q_OBJECT

public:
    static constexpr const char *halfWaySound = "assets/audio/audio-half-way.mp3";
    static constexpr const char *countdownSound = "assets/audio/audio-countdown.mp3";

    enum class Phase { Preparing, Running, Paused, Ended };

    // The longest exercise the countdown display shows (a day, "1440:00"); a longer one is
    // played for this long, a negative one ends at once. This is the last guard: readers of
    // records are the ones to refuse a duration out of this range.
    static constexpr int maxDurationSeconds = 24 * 60 * 60;

    TimedExercisePlayer(PlayerExercise exercise, PlayerVariant variant, PlayerPorts ports,
                        PlayerHooks hooks, QObject *parent = nullptr);
    ~TimedExercisePlayer() override;

    // The video to drive; it may come later than the player (or never, when it fails).
    void setVideo(ExerciseVideo *video) { m_video = video; }
    // The video has finished initialising: start-up step 4.
    void videoInitialised();

    // Controls.
    void previousTap() { restartExercise(); }
    void previousDoubleTap();
    bool hasPreviousDoubleTap() const { return m_hooks.hasPrevious && m_hooks.hasPrevious(); }
    void playPauseTap();
    void nextTap();
    void infoTap();
    // The sound button: returns after pausing (when the controls are shown); the owner opens
    // the settings sheet and calls soundSheetClosed() when it closes by any means.
    void soundTap();
    void soundSheetClosed();
    // The arrow back button: pauses; the owner opens the leave dialog.
    void backArrowTap() { stopTimerVideo(); }
    void stayAndFinish() { playTimerVideo(); }
    // "Leave Anyway": the owner's hook; the owner then closes the dialog and the screen.
    void leaveAnyway();

    // Frees the timer and the audio player and stops listening; idempotent.
    void release();

    const PlayerExercise &exercise() const { return m_exercise; }
    Phase phase() const;
    bool isPlaying() const { return m_timer.isRunning(); }
    bool showInstructions() const { return m_showInstructions; }
    int remainingSeconds() const { return m_seconds; }
    Milliseconds remaining() const { return m_timer.remaining(); }
    AudioPlaylistPlayer &audio() const { return *m_ports.audio; }
    bool keepAwakeHeld() const { return m_ports.keepAwake && m_ports.keepAwake->held(); }

Q_SIGNALS:
    // Any property above changed.
    void changed();

private:
    QCoro::Task<> start();
    QCoro::Task<> playTimerVideo(bool restart = false);
    void stopTimerVideo();
    QCoro::Task<> restartExercise();
    QCoro::Task<> setInitialPlaylist();
    QCoro::Task<> initAudio();
    QCoro::Task<> addHalfwaySound();
    QCoro::Task<> addCountDowndSound();
    QCoro::Task<> addTimingSound(const char *asset);
    QCoro::Task<> onSecondsChanged(int seconds);
    void onTimerEnded();
    void endHandling();
    void syncKeepAwake();
    void playAudio();
    void stopAudio();

    PlayerExercise m_exercise;
    PlayerVariant m_variant;
    PlayerPorts m_ports;
    PlayerHooks m_hooks;
    ExerciseVideo *m_video = nullptr;
    CountDownTimer m_timer;
    int m_seconds;
    bool m_started = false;
    bool m_ended = false;
    bool m_showInstructions = false;
    bool m_released = false;
    // Work that awaits checks this after every wait: the player may be gone by then.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QMetaObject::Connection m_lifecycle;
    QMetaObject::Connection m_lifecycleResumed;
    // A play request made while the app was in the background, performed on its return.
    bool m_audioHeld = false;
};

} // namespace nuvra
