#pragma once

// The phase screen's model: "starting in", the phase's number and its block, and the welcome
// sound for as long as it is shown.

#include "features/workout/session_countdown_screen_model.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace nuvra {
class AudioPlaylistPlayer;
}

namespace nuvra::workout {

struct WorkoutSessionState;
class WorkoutSessionController;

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

} // namespace nuvra::workout
