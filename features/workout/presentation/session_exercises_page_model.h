#pragma once

// The session page: which screen the session's state calls for (phase, coming up, exercise,
// complete), and the small screen models of the phase, coming-up and complete screens, each
// owning its count-down or its sound for as long as it is shown.

#include "core/count_down_timer.h"
#include "core/provider.h"
#include "ui/view_model.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace nuvra {
class AudioPlaylistPlayer;
}

namespace nuvra::workout {

struct WorkoutSessionState;
class WorkoutSessionController;

class SessionExercisesPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Screen screen READ screen NOTIFY stateChanged)
    // Rises with every new state: a screen is built afresh for each, even for two exercise
    // states in a row.
    Q_PROPERTY(int stateSerial READ stateSerial NOTIFY stateChanged)

public:
    // NoSession: the workout yields nothing to play.
    enum class Screen { NoSession, Phase, ComingUp, Exercise, Complete };
    Q_ENUM(Screen)

    explicit SessionExercisesPageModel(QObject *parent = nullptr);

    Screen screen() const { return m_screen; }
    int stateSerial() const { return m_serial; }

Q_SIGNALS:
    void stateChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    Screen m_screen = Screen::NoSession;
    int m_serial = 0;
    Subscription m_session;
};

// What the phase and coming-up screens share: the state they were built for, taken once, and
// a count-down of the state's seconds plus one that starts at once and, at zero, moves the
// session on.
class SessionCountdownScreenModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY countdownChanged)

public:
    using ViewModel::ViewModel;
    ~SessionCountdownScreenModel() override;

    QString countdownText() const;
    int remainingSeconds() const { return m_timer ? m_timer->remainingSeconds() : 0; }

    // The back and forward buttons of the screen's top row.
    Q_INVOKABLE virtual void back() = 0;
    Q_INVOKABLE void forward();

Q_SIGNALS:
    void countdownChanged();
    void contentChanged();

protected:
    void attached(ModuleScope &scope) override;
    // The state the screen shows; called once.
    virtual void take(const WorkoutSessionState &state) = 0;
    // At zero, and on forward.
    virtual void moveOn(WorkoutSessionController &session) = 0;
    virtual void started(ModuleScope &) {}
    WorkoutSessionController &session();

private:
    std::unique_ptr<CountDownTimer> m_timer;
    bool m_movedOn = false;
};

// "starting in", Phase n / m and the block's name; the welcome sound.
class SessionPhaseScreenModel : public nuvra::workout::SessionCountdownScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phaseText READ phaseText NOTIFY contentChanged)
    Q_PROPERTY(QString blockName READ blockName NOTIFY contentChanged)

public:
    explicit SessionPhaseScreenModel(QObject *parent = nullptr);
    ~SessionPhaseScreenModel() override;

    QString phaseText() const { return m_phaseText; }
    QString blockName() const { return m_blockName; }
    // Block 1: leaves the session page; later blocks: the previous exercise.
    void back() override;

protected:
    void take(const WorkoutSessionState &state) override;
    void moveOn(WorkoutSessionController &session) override;
    void started(ModuleScope &scope) override;

private:
    QString m_phaseText;
    QString m_blockName;
    std::int64_t m_currentBlock = 0;
    std::unique_ptr<AudioPlaylistPlayer> m_sound;
};

// "get ready" or "take a rest", the next exercise's name and its silent looping video.
class SessionComingUpScreenModel : public nuvra::workout::SessionCountdownScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString headline READ headline NOTIFY contentChanged)
    Q_PROPERTY(QString exerciseName READ exerciseName NOTIFY contentChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY contentChanged)

public:
    explicit SessionComingUpScreenModel(QObject *parent = nullptr);

    QString headline() const { return m_headline; }
    QString exerciseName() const { return m_exerciseName; }
    QString videoUrl() const { return m_videoUrl; }
    // Exercise 1: back to the phase; later ones: the previous exercise.
    void back() override;

protected:
    void take(const WorkoutSessionState &state) override;
    void moveOn(WorkoutSessionController &session) override;

private:
    QString m_headline;
    QString m_exerciseName;
    QString m_videoUrl;
    std::int64_t m_currentNumberExercise = 0;
};

// The summary of the finished session and its completion sound.
class SessionCompleteScreenModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString workoutName READ workoutName NOTIFY contentChanged)
    // [{title, value, icon}]: time, exercises, body area, focus.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY contentChanged)

public:
    explicit SessionCompleteScreenModel(QObject *parent = nullptr);
    ~SessionCompleteScreenModel() override;

    QString workoutName() const { return m_workoutName; }
    QVariantList rows() const { return m_rows; }

    // Closes the session page and the details page beneath it.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void contentChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    QString m_workoutName;
    QVariantList m_rows;
    std::unique_ptr<AudioPlaylistPlayer> m_sound;
};

} // namespace nuvra::workout
