#pragma once

// The coming-up screen's model: the next exercise, shown during the pause before it.

#include "features/workout/session_countdown_screen_model.h"

#include <QtQml/qqmlregistration.h>

namespace nuvra::workout {

struct WorkoutSessionState;
class WorkoutSessionController;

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

} // namespace nuvra::workout
