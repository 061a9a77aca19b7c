#pragma once

// One prescription being played: the timed exercise player with the prescription's side of the
// differences (end: the next-prescription preview or the owner's onEnded; double tap of
// previous: the previous prescription; leaving: the owner's onLeave), its video, and what the
// screen shows. The prescription page creates it once the exercise and its video lookup are
// in; the relief flow creates one with its own callbacks.

#include "api/models/prescriptions.h"
#include "platform/file_cache.h"
#include "timed_exercise_player.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace nuvra {

class ModuleScope;
class VideoPlayer;
class Subscription;

class PrescriptionScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the prescription page (or the relief flow)")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QStringList instructions READ instructions CONSTANT)
    Q_PROPERTY(bool confirmLeave READ confirmLeave CONSTANT)
    Q_PROPERTY(bool hasVideo READ hasVideo CONSTANT)
    Q_PROPERTY(QObject *videoPlayer READ videoPlayer CONSTANT)
    Q_PROPERTY(bool videoInitialised READ videoInitialised NOTIFY changed)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY changed)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool showInstructions READ showInstructions NOTIFY changed)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY changed)
    // For the inspector and the tests: what the audio holds and plays, and the keep-awake.
    Q_PROPERTY(QStringList audioQueue READ audioQueue NOTIFY changed)
    Q_PROPERTY(int audioIndex READ audioIndex NOTIFY changed)
    Q_PROPERTY(bool audioPlaying READ audioPlaying NOTIFY changed)
    Q_PROPERTY(bool keepAwakeHeld READ keepAwakeHeld NOTIFY changed)
    Q_PROPERTY(bool videoFromFile READ videoFromFile CONSTANT)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)

public:
    struct Options {
        PrescribedExercise exercise;
        std::optional<CachedFileInfo> fileInfo;
        std::optional<int> index;
        bool confirmLeave = false;
        // Instead of the next-prescription preview, when given.
        std::function<void()> onEnded;
        std::function<void()> onLeave;
    };

    PrescriptionScreenModel(ModuleScope &scope, Options options, QObject *parent = nullptr);
    ~PrescriptionScreenModel() override;

    QString name() const { return m_options.exercise.name; }
    QStringList instructions() const { return m_player->exercise().instructions; }
    bool confirmLeave() const { return m_options.confirmLeave; }
    // Whether the exercise has a video at all (else the missing-video view).
    bool hasVideo() const { return !m_options.exercise.exerciseVideo.isEmpty(); }
    QObject *videoPlayer() const;
    bool videoInitialised() const;
    int remainingSeconds() const { return m_player->remainingSeconds(); }
    QString countdownText() const;
    bool playing() const { return m_player->isPlaying(); }
    bool showInstructions() const { return m_player->showInstructions(); }
    bool hasPrevious() const { return m_player->hasPreviousDoubleTap(); }
    QStringList audioQueue() const;
    int audioIndex() const { return m_player->audio().currentIndex(); }
    bool audioPlaying() const { return m_player->audio().isPlaying(); }
    bool keepAwakeHeld() const { return m_player->keepAwakeHeld(); }
    bool videoFromFile() const;
    QString phase() const;

    TimedExercisePlayer &player() { return *m_player; }

    Q_INVOKABLE void previousTap() { m_player->previousTap(); }
    Q_INVOKABLE void previousDoubleTap() { m_player->previousDoubleTap(); }
    Q_INVOKABLE void playPauseTap() { m_player->playPauseTap(); }
    Q_INVOKABLE void nextTap() { m_player->nextTap(); }
    Q_INVOKABLE void infoTap() { m_player->infoTap(); }
    Q_INVOKABLE void soundTap();
    // The arrow back button (when confirmLeave): pauses and asks.
    Q_INVOKABLE void backTap();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> openSoundSheet();
    QCoro::Task<> askToLeave();
    void endHandling();
    void goToPrevious();
    void prefetchNext();

    ModuleScope &m_scope;
    Options m_options;
    std::shared_ptr<VideoPlayer> m_video;
    std::unique_ptr<ExerciseVideo> m_videoControl;
    std::unique_ptr<TimedExercisePlayer> m_player;
    std::unique_ptr<Subscription> m_next;
    std::unique_ptr<Subscription> m_previous;
    bool m_prefetched = false;
};

} // namespace nuvra
