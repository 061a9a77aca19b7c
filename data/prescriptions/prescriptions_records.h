#pragma once

// Prescribed exercises as the backend sends them, grouped by the body segment they address.

#include "core/json_read.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace nuvra {

struct ExerciseCuePatch;
struct PrescribedExercisePatch;
struct BodySegmentExercisePatch;

// One line of instruction for an exercise.
struct ExerciseCue {
    std::int64_t id = 0;
    std::int64_t exerciseId = 0;
    QString label;

    bool operator==(const ExerciseCue &) const = default;
    // All three keys are required.
    static ExerciseCue fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    ExerciseCue copyWith(const ExerciseCuePatch &patch) const;
};

struct ExerciseCuePatch {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> exerciseId;
    std::optional<QString> label;
};

struct PrescribedExercise {
    std::int64_t id = 0;
    QString name;
    bool isBilateral = false;
    int recommendedDuration = 0; // seconds
    QString exerciseVideo;       // URLs; empty when the backend has none
    QString exerciseImage;
    QString exerciseAudioCue;
    QString exerciseAudioName;
    std::vector<ExerciseCue> exerciseCues;

    bool operator==(const PrescribedExercise &) const = default;
    // "id", "name", "is_bilateral" and "exercise_cues" are required; the duration and the URLs
    // read null or absent as 0 and the empty text.
    static PrescribedExercise fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    PrescribedExercise copyWith(const PrescribedExercisePatch &patch) const;
};

struct PrescribedExercisePatch {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<bool> isBilateral;
    std::optional<int> recommendedDuration;
    std::optional<QString> exerciseVideo;
    std::optional<QString> exerciseImage;
    std::optional<QString> exerciseAudioCue;
    std::optional<QString> exerciseAudioName;
    std::optional<std::vector<ExerciseCue>> exerciseCues;
};

// The prescriptions for one body segment.
struct BodySegmentExercise {
    std::int64_t bodySegmentId = 0;
    QString status;
    QString label;
    std::vector<PrescribedExercise> prescribedExercises;

    bool operator==(const BodySegmentExercise &) const = default;
    // All four keys are required; the list's key is "prescribed_execises" as the backend
    // spells it.
    static BodySegmentExercise fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    BodySegmentExercise copyWith(const BodySegmentExercisePatch &patch) const;
};

struct BodySegmentExercisePatch {
    std::optional<std::int64_t> bodySegmentId;
    std::optional<QString> status;
    std::optional<QString> label;
    std::optional<std::vector<PrescribedExercise>> prescribedExercises;
};

} // namespace nuvra
