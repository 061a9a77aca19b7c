#pragma once

// What every screen that plays one exercise with the timed player shares: its looping video
// (from the cached file when there is one), the player over the module's ports, what the screen
// shows of both, the sound sheet and the leave dialog. Prescriptions and workout sessions
// derive from it with their own side of the differences.

#include "platform/file_cache.h"
#include "theme/text_helpers.h"
#include "timed_exercise_player.h"
#include "ui/navigator.h"
#include "ui/screen_route.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace nuvra {

class ModuleScope;
class VideoPlayer;

class ExerciseScreenModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QStringList instructions READ instructions CONSTANT)
    // False for an exercise without a video, and for one whose video was refused or failed to
    // open: the square shows the exercise's picture, or the empty video.
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY videoChanged)
    Q_PROPERTY(QString picture READ picture CONSTANT)
    Q_PROPERTY(QObject *videoPlayer READ videoPlayer CONSTANT)
    Q_PROPERTY(bool videoInitialised READ videoInitialised NOTIFY videoChanged)
    // Each of these notifies only when its own value changes: the count-down ticks every
    // second, and nothing else on the screen is evaluated again for it.
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownTextChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool showInstructions READ showInstructions NOTIFY showInstructionsChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY hasPreviousChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)

public:
    ~ExerciseScreenModel() override;

    QString name() const { return shownText(m_player->exercise().name); }
    QStringList instructions() const { return shownTexts(m_player->exercise().instructions); }
    bool hasVideo() const { return m_video && !m_videoFailed; }
    QString picture() const { return m_player->exercise().pictureUrl; }
    QObject *videoPlayer() const;
    bool videoInitialised() const;
    int remainingSeconds() const { return m_player->remainingSeconds(); }
    QString countdownText() const;
    bool playing() const { return m_player->isPlaying(); }
    bool showInstructions() const { return m_player->showInstructions(); }
    bool hasPrevious() const { return m_player->hasPreviousDoubleTap(); }
    // For the inspector and the tests (no view shows them): what the audio holds and plays,
    // the keep-awake and where the video comes from.
    QStringList audioQueue() const;
    int audioIndex() const { return m_player->audio().currentIndex(); }
    bool audioPlaying() const { return m_player->audio().isPlaying(); }
    bool keepAwakeHeld() const { return m_player->keepAwakeHeld(); }
    bool videoFromFile() const;
    QString phase() const;

    TimedExercisePlayer &player() { return *m_player; }
    // The route the screen is shown on (the top route when the model was made, unless its
    // page says otherwise).
    void setRouteId(int id);

    // How long an exercise without a video that plays waits before it starts by itself.
    static constexpr Milliseconds startWithoutVideoAfter{1000};
    // The video cannot be played: the exercise goes on without it.
    void videoFailed();

    Q_INVOKABLE void previousTap() { m_player->previousTap(); }
    Q_INVOKABLE void previousDoubleTap() { m_player->previousDoubleTap(); }
    Q_INVOKABLE void playPauseTap() { m_player->playPauseTap(); }
    Q_INVOKABLE void nextTap() { m_player->nextTap(); }
    Q_INVOKABLE void infoTap() { m_player->infoTap(); }
    // Pauses (unless the instructions are shown) and opens the audio settings sheet.
    Q_INVOKABLE void soundTap();
    // The arrow back button: pauses and asks "Leave without finishing?".
    Q_INVOKABLE void backTap();

Q_SIGNALS:
    void videoChanged();
    void countdownTextChanged();
    void playingChanged();
    void showInstructionsChanged();
    void hasPreviousChanged();
    void phaseChanged();

protected:
    struct Setup {
        PlayerExercise exercise;
        std::optional<CachedFileInfo> fileInfo;
        PlayerVariant variant;
        PlayerHooks hooks;
        // The settings sheet shown in the module's dialog.
        Route settingsSheet;
        // The leave dialog's button colour when the theme gives none: "prescriptions" or
        // "session".
        QString accent;
    };

    ExerciseScreenModel(ModuleScope &scope, QObject *parent);
    // Builds the video and the player; derived classes call it from their constructor.
    void setUp(Setup setup);

    ModuleScope &scope() const { return m_scope; }
    ScreenRoute &route() { return m_route; }
    // The exercise's looping video; null when there is none.
    ExerciseVideo *video() const { return m_videoControl.get(); }
    // While the exercise plays, e.g. to fetch what comes next.
    virtual void whilePlaying() {}
    // Compares what the screen shows with what it showed and notifies what differs.
    void publish();
    // Fills the file cache with `url` in the background, so that the exercise after this one
    // starts from a local file; nothing for an empty URL or this exercise's own video.
    void prefetchVideo(const QString &url);

private:
    // What the screen last showed, so that each property notifies only its own changes.
    struct Shown {
        bool hasVideo = false;
        bool videoInitialised = false;
        QString countdownText;
        bool playing = false;
        bool showInstructions = false;
        bool hasPrevious = false;
        QString phase;
    };
    Shown shownNow() const;

    void startWithoutVideo();
    QCoro::Task<> openSoundSheet();
    QCoro::Task<> askToLeave();

    ModuleScope &m_scope;
    Route m_settingsSheet;
    QString m_accent;
    std::shared_ptr<VideoPlayer> m_video;
    std::unique_ptr<ExerciseVideo> m_videoControl;
    std::unique_ptr<TimedExercisePlayer> m_player;
    bool m_videoFailed = false;
    Shown m_shown;
    TimerHandle m_startWithoutVideo;
    // Declared last: a waiting end goes before the player it would act on.
    ScreenRoute m_route;
};

} // namespace nuvra
