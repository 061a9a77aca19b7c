/*
 * Converts the prescription records to and from JSON and to text. Each method hands its own type
 * to a shared template in records, and the struct's fields table in the header supplies the keys
 * and optional marks, so a change to the format belongs there.
 */
#include "data/prescriptions/prescriptions_records.h"

namespace nuvra {

ExerciseCue ExerciseCue::fromJson(const Json &json) {
    return records::read<ExerciseCue>(json);
}

Json ExerciseCue::toJson() const {
    return records::write(*this);
}

QString ExerciseCue::toString() const {
    return records::text(*this);
}

PrescribedExercise PrescribedExercise::fromJson(const Json &json) {
    return records::read<PrescribedExercise>(json);
}

Json PrescribedExercise::toJson() const {
    return records::write(*this);
}

QString PrescribedExercise::toString() const {
    return records::text(*this);
}

BodySegmentExercise BodySegmentExercise::fromJson(const Json &json) {
    return records::read<BodySegmentExercise>(json);
}

Json BodySegmentExercise::toJson() const {
    return records::write(*this);
}

QString BodySegmentExercise::toString() const {
    return records::text(*this);
}
} // namespace nuvra
