#pragma once

// One exercise of a workout session, played by the timed player's workout variant: its end and
// the next button move the session on (or finish it), the previous button's double tap goes
// back one exercise, and the screen shows the block, the modality and how many moves are left.
// The outer view (WorkoutExerciseScreenPageModel) creates it once the video's cache lookup has
// answered.

#include "core/provider.h"
#include "features/player/exercise_screen_model.h"
#include "features/workout/workout_session_state.h"
#include "ui/page_phase.h"
#include "ui/view_model.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace nuvra::workout {

class WorkoutExerciseScreenModel : public nuvra::ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the session's exercise screen")
    Q_PROPERTY(QString blockTitle READ blockTitle CONSTANT)
    Q_PROPERTY(QString modality READ modality CONSTANT)
    // "Move 2 of 5", or "Last move".
    Q_PROPERTY(QString movesText READ movesText CONSTANT)

public:
    WorkoutExerciseScreenModel(ModuleScope &scope, ShowExercise state,
                               std::optional<CachedFileInfo> fileInfo, QObject *parent = nullptr);

    QString blockTitle() const { return m_state.currentBlockName.toUpper(); }
    QString modality() const { return m_state.workout.workoutTemplateBody.workoutModality; }
    QString movesText() const;

protected:
    void whilePlaying() override;

private:
    void endHandling();

    ShowExercise m_state;
    bool m_prefetched = false;
    bool m_movedOn = false;
};

// The outer view of the session's exercise: the state it was built for, the cache lookup of the
// exercise's video, then the player.
class WorkoutExerciseScreenPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Content once the player is made.
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(nuvra::workout::WorkoutExerciseScreenModel *screen READ screen NOTIFY phaseChanged)

public:
    explicit WorkoutExerciseScreenPageModel(QObject *parent = nullptr);
    ~WorkoutExerciseScreenPageModel() override;

    PagePhase::Value phase() const { return m_phase; }
    WorkoutExerciseScreenModel *screen() const { return m_screen.get(); }

Q_SIGNALS:
    // The screen is made when the phase turns to content.
    void phaseChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    std::optional<ShowExercise> m_state;
    PagePhase::Value m_phase = PagePhase::Loading;
    Subscription m_file;
    std::unique_ptr<WorkoutExerciseScreenModel> m_screen;
    bool m_waitingForFrame = false;
    bool m_screenShown = false;
};

} // namespace nuvra::workout
