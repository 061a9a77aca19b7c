/*
 * Carries out the JSON and text conversions of the workout records, plus one helper that extracts
 * cue labels. The conversions delegate to the shared records templates, driven by each struct's
 * fields table. Records nest, so decoding a workout also decodes its blocks, exercises, equipment
 * and cues.
 */
#include "data/workout/workout_records.h"

namespace nuvra::workout {

Equipment Equipment::fromJson(const Json &json) {
    return records::read<Equipment>(json);
}

Json Equipment::toJson() const {
    return records::write(*this);
}

QString Equipment::toString() const {
    return records::text(*this);
}

ExerciseCue ExerciseCue::fromJson(const Json &json) {
    return records::read<ExerciseCue>(json);
}

Json ExerciseCue::toJson() const {
    return records::write(*this);
}

QString ExerciseCue::toString() const {
    return records::text(*this);
}

ExerciseData ExerciseData::fromJson(const Json &json) {
    return records::read<ExerciseData>(json);
}

Json ExerciseData::toJson() const {
    return records::write(*this);
}

QString ExerciseData::toString() const {
    return records::text(*this);
}

// Builds a new list on each call, so changing the result does not touch the record. A cue with an
// empty label still gets an entry, which keeps index i of the result matching exerciseCues[i].
QStringList ExerciseData::getExerciseCues() const {
    QStringList labels;
    // The vector's size is unsigned and Qt's is signed, hence the cast.
    labels.reserve(qsizetype(exerciseCues.size()));
    for (const auto &cue : exerciseCues)
        labels << cue.label;
    return labels;
}

WorkoutExercise WorkoutExercise::fromJson(const Json &json) {
    return records::read<WorkoutExercise>(json);
}

Json WorkoutExercise::toJson() const {
    return records::write(*this);
}

QString WorkoutExercise::toString() const {
    return records::text(*this);
}

WorkoutBlock WorkoutBlock::fromJson(const Json &json) {
    return records::read<WorkoutBlock>(json);
}

Json WorkoutBlock::toJson() const {
    return records::write(*this);
}

QString WorkoutBlock::toString() const {
    return records::text(*this);
}

WorkoutTemplateBody WorkoutTemplateBody::fromJson(const Json &json) {
    return records::read<WorkoutTemplateBody>(json);
}

Json WorkoutTemplateBody::toJson() const {
    return records::write(*this);
}

QString WorkoutTemplateBody::toString() const {
    return records::text(*this);
}

// A wrong value deep inside, such as in one exercise of one block, fails the whole workout.
Workout Workout::fromJson(const Json &json) {
    return records::read<Workout>(json);
}

Json Workout::toJson() const {
    return records::write(*this);
}

QString Workout::toString() const {
    return records::text(*this);
}

// The JSON keys differ from the member names; the header's table maps areaOfBody to
// "Area_of_body", for example.
TemplateAttributes TemplateAttributes::fromJson(const Json &json) {
    return records::read<TemplateAttributes>(json);
}

Json TemplateAttributes::toJson() const {
    return records::write(*this);
}

QString TemplateAttributes::toString() const {
    return records::text(*this);
}

WorkoutTemplate WorkoutTemplate::fromJson(const Json &json) {
    return records::read<WorkoutTemplate>(json);
}

Json WorkoutTemplate::toJson() const {
    return records::write(*this);
}

QString WorkoutTemplate::toString() const {
    return records::text(*this);
}

WorkoutCategory WorkoutCategory::fromJson(const Json &json) {
    return records::read<WorkoutCategory>(json);
}

Json WorkoutCategory::toJson() const {
    return records::write(*this);
}

QString WorkoutCategory::toString() const {
    return records::text(*this);
}

Json QuestionAnswer::toJson() const {
    return records::write(*this);
}

QString QuestionAnswer::toString() const {
    return records::text(*this);
}

// The answers are written as nested objects. answersSelected is written as stored and not rebuilt
// from them, so it must be up to date before this call.
Json WorkoutQuestion::toJson() const {
    return records::write(*this);
}

QString WorkoutQuestion::toString() const {
    return records::text(*this);
}

} // namespace nuvra::workout
