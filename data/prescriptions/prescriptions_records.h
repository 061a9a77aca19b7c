#pragma once

// Prescribed exercises as the backend sends them, grouped by the body segment they address.

#include "core/record.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace nuvra {

// One line of instruction for an exercise.
struct ExerciseCue {
    std::int64_t id = 0;
    std::int64_t exerciseId = 0;
    QString label;

    static constexpr auto fields =
        records::describe("ExerciseCue", records::field<"id">(&ExerciseCue::id),
                          records::field<"exerciseId">(&ExerciseCue::exerciseId),
                          records::field<"label">(&ExerciseCue::label));

    bool operator==(const ExerciseCue &) const = default;
    static ExerciseCue fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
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

    // The duration and the URLs read null or absent as 0 and the empty text.
    static constexpr auto fields = records::describe(
        "PrescribedExercise", records::field<"id">(&PrescribedExercise::id),
        records::field<"name">(&PrescribedExercise::name),
        records::field<"isBilateral">(&PrescribedExercise::isBilateral),
        records::field<"recommendedDuration">(&PrescribedExercise::recommendedDuration).optional(),
        records::field<"exerciseVideo">(&PrescribedExercise::exerciseVideo).optional(),
        records::field<"exerciseImage">(&PrescribedExercise::exerciseImage).optional(),
        records::field<"exerciseAudioCue">(&PrescribedExercise::exerciseAudioCue).optional(),
        records::field<"exerciseAudioName">(&PrescribedExercise::exerciseAudioName).optional(),
        records::field<"exerciseCues">(&PrescribedExercise::exerciseCues));

    bool operator==(const PrescribedExercise &) const = default;
    static PrescribedExercise fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

// The prescriptions for one body segment.
struct BodySegmentExercise {
    std::int64_t bodySegmentId = 0;
    QString status;
    QString label;
    std::vector<PrescribedExercise> prescribedExercises;

    // The list's key is "prescribed_execises", as the backend spells it.
    static constexpr auto fields = records::describe(
        "BodySegmentExercise", records::field<"bodySegmentId">(&BodySegmentExercise::bodySegmentId),
        records::field<"status">(&BodySegmentExercise::status),
        records::field<"label">(&BodySegmentExercise::label),
        records::field<"prescribedExercises">(&BodySegmentExercise::prescribedExercises)
            .key("prescribed_execises"));

    bool operator==(const BodySegmentExercise &) const = default;
    static BodySegmentExercise fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

} // namespace nuvra
