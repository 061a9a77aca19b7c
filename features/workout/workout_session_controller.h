#pragma once

// Runs one workout session: flattens the generated workout into the order it is played, keeps
// the position, and moves through phase, coming-up, exercise and completion states.

#include "core/provider.h"
#include "features/workout/workout_session_state.h"

#include <optional>
#include <vector>

namespace nuvra::workout {

class WorkoutSessionController : public Notifier<std::optional<WorkoutSessionState>> {
public:
    // The most exercises a session plays, repetitions counted (at 13 s a move, three days).
    static constexpr std::int64_t kMaxSessionMoves = 20000;

    // The first state is the phase of block 1. Without a workout, or with one whose blocks yield
    // no exercise or more than kMaxSessionMoves, there is no state (nothing): the session
    // cannot be played.
    std::optional<WorkoutSessionState> build() override;

    // For sessions built outside the container (tests, benchmarks).
    std::optional<WorkoutSessionState> start(const Workout &workout);

    void showPhase();
    void showComingUp();
    void showExercise();
    // At the last exercise, and at the first, these do nothing.
    void setNextExercise();
    void setPreviousExercise();
    // The session is over: the complete state, then the completed-workouts counter.
    void showSuccess();

    const Workout &workout() const { return m_workout; }
    const std::vector<WorkoutExercise> &sessionExercises() const { return m_sessionExercises; }
    std::int64_t currentIndex() const { return m_currentIndex; }
    const WorkoutExercise &currentExercise() const { return m_sessionExercises[m_currentIndex]; }
    const WorkoutBlock &currentWorkoutBlock() const { return m_currentWorkoutBlock; }
    std::int64_t currentBlock() const { return m_currentBlock; }
    std::int64_t totalBlocks() const { return m_totalBlocks; }
    std::int64_t totalExercises() const { return std::int64_t(m_sessionExercises.size()); }
    std::int64_t currentNumberExercise() const { return m_currentIndex + 1; }
    std::int64_t movesToGo() const { return totalExercises() - currentNumberExercise(); }

private:
    // Fills the play order: each block's exercises, repeated, stamped with the block's name.
    // False when the workout yields no exercise.
    bool setWorkoutExercises();
    // The first block whose name is `name`: blocks are found by name, first match.
    void moveToBlockNamed(const std::optional<QString> &name);
    void publish(WorkoutSessionState state);

    Workout m_workout;
    std::vector<WorkoutExercise> m_sessionExercises;
    std::int64_t m_currentIndex = 0;
    WorkoutBlock m_currentWorkoutBlock;
    std::int64_t m_currentBlock = 0;
    std::int64_t m_totalBlocks = 0;
    bool m_ready = false;
};

// Created when the session page first watches it; dropped afterwards, so each visit starts over.
extern const NotifierProvider<WorkoutSessionController> workoutSessionControllerProvider;

} // namespace nuvra::workout
