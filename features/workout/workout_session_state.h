/*
 * Defines the session's state as a variant of four plain records, which the session controller
 * fills and the screens read. Each record holds its own copies of the workout data it shows, so a
 * screen built from one does not depend on the controller's position afterwards.
 */
#pragma once

// What the session page shows: a phase announcement, a coming-up pause, an exercise, or the
// completion summary.

#include "data/workout/workout_records.h"

#include <QString>

#include <variant>

namespace nuvra::workout {

// The phase and coming-up countdowns last this long.
inline constexpr std::int64_t kSessionCountdownSeconds = 5;

struct ShowPhase {
    std::int64_t seconds = kSessionCountdownSeconds;
    std::int64_t currentBlock = 0; // from 1
    std::int64_t totalBlocks = 0;
    WorkoutBlock block;
    bool operator==(const ShowPhase &) const = default;
};

struct ComingUp {
    std::int64_t seconds = kSessionCountdownSeconds;
    WorkoutExercise workoutExercise;
    Workout workout;
    std::int64_t currentNumberExercise = 0; // from 1
    std::int64_t totalExercises = 0;
    bool operator==(const ComingUp &) const = default;
};

struct ShowExercise {
    WorkoutExercise workoutExercise;
    Workout workout;
    // Exercises left after this one: 0 marks the last, where the exercise screen ends the session
    // instead of asking for the next.
    std::int64_t movesToGo = 0;
    std::int64_t currentNumberExercise = 0; // from 1
    std::int64_t totalExercises = 0;
    QString currentBlockName;
    bool operator==(const ShowExercise &) const = default;
};

struct SessionComplete {
    std::int64_t seconds = kSessionCountdownSeconds;
    Workout workout;
    std::int64_t totalExercises = 0;
    bool operator==(const SessionComplete &) const = default;
};

struct WorkoutSessionState {
    // A default-made state holds ShowPhase, the first alternative.
    std::variant<ShowPhase, ComingUp, ShowExercise, SessionComplete> value;

    template <class V> bool is() const { return std::holds_alternative<V>(value); }
    // Throws std::bad_variant_access when another alternative is held, so check is() first.
    template <class V> const V &as() const { return std::get<V>(value); }

    // "WorkoutSessionState.showPhase(seconds: 5, currentBlock: 1, ...)"
    QString toString() const;
    bool operator==(const WorkoutSessionState &) const = default;
};

} // namespace nuvra::workout
