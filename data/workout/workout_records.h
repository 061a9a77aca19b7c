/*
 * Describes the workout data as plain value types, each with a fields table that links its members
 * to JSON keys. A Workout holds a WorkoutTemplateBody, which holds blocks, which hold exercises,
 * each with its ExerciseData, equipment and cues. WorkoutTemplate is a flat listing entry without
 * blocks, and TemplateAttributes holds the choices for generating a workout. A type is declared
 * before the ones that contain it, since they store it by value. Comparison is member by member,
 * so every field of a record counts towards equality.
 */
#pragma once

// Records of the workout feature: the generated workout a session plays, the ready-made
// templates and their categories, the attributes and equipment the session builder asks about,
// and the builder's own questions and answers. Decoding a backend answer either yields the whole
// record or throws JsonError; no partial record is ever produced.

#include "core/record.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace nuvra::workout {

// Neither key is marked optional, so an entry without an id or a label is an error and not a blank
// item.
struct Equipment {
    std::int64_t id = 0;
    QString label;

    static constexpr auto fields =
        records::describe("Equipment", records::field<"id">(&Equipment::id),
                          records::field<"label">(&Equipment::label));

    static Equipment fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Equipment &) const = default;
};

// A different type from nuvra::ExerciseCue, which has no timestamps. Inside this namespace the
// unqualified name means this one.
struct ExerciseCue {
    std::int64_t id = 0;
    std::int64_t exerciseId = 0;
    QString label;
    // Both times are required, even though the list that holds the cues in ExerciseData is
    // optional. A missing "exerciseCues" gives an empty list, but a cue without "createdAt" makes
    // the whole decode fail.
    QDateTime createdAt;
    QDateTime updatedAt;

    static constexpr auto fields =
        records::describe("ExerciseCue", records::field<"id">(&ExerciseCue::id),
                          records::field<"exerciseId">(&ExerciseCue::exerciseId),
                          records::field<"label">(&ExerciseCue::label),
                          records::field<"createdAt">(&ExerciseCue::createdAt),
                          records::field<"updatedAt">(&ExerciseCue::updatedAt));

    static ExerciseCue fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ExerciseCue &) const = default;
};

// Every key is optional: a missing one takes its default, only a value of the wrong type fails.
struct ExerciseData {
    // 0 is also the value for a missing key, so it does not prove that the backend sent an id.
    std::int64_t id = 0;
    QString name;
    bool isBilateral = false;
    QStringList tags;
    // 0 when the backend gives no recommendation; code that uses this as a length has to handle
    // that case.
    std::int64_t recommendedDuration = 0;
    // The media URLs in this record are empty when their keys are missing, so check for an empty
    // text before loading one.
    QString exerciseVideoUrl;
    QString exerciseImageUrl;
    std::vector<Equipment> exerciseEquipment;
    std::vector<ExerciseCue> exerciseCues;
    QString exerciseAudioCueUrl;
    QString exerciseAudioNameUrl;

    // Being optional applies to the keys of this object only. The elements of exerciseEquipment
    // and exerciseCues follow their own tables, where the keys are required.
    static constexpr auto fields = records::describe(
        "ExerciseData", records::field<"id">(&ExerciseData::id).optional(),
        records::field<"name">(&ExerciseData::name).optional(),
        records::field<"isBilateral">(&ExerciseData::isBilateral).optional(),
        records::field<"tags">(&ExerciseData::tags).optional(),
        records::field<"recommendedDuration">(&ExerciseData::recommendedDuration).optional(),
        records::field<"exerciseVideoUrl">(&ExerciseData::exerciseVideoUrl).optional(),
        records::field<"exerciseImageUrl">(&ExerciseData::exerciseImageUrl).optional(),
        records::field<"exerciseEquipment">(&ExerciseData::exerciseEquipment).optional(),
        records::field<"exerciseCues">(&ExerciseData::exerciseCues).optional(),
        records::field<"exerciseAudioCueUrl">(&ExerciseData::exerciseAudioCueUrl).optional(),
        records::field<"exerciseAudioNameUrl">(&ExerciseData::exerciseAudioNameUrl).optional());

    static ExerciseData fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ExerciseData &) const = default;

    // The cue labels in order: the instructions the player shows.
    QStringList getExerciseCues() const;
};

// One exercise as it is scheduled in a block. The amounts and flags here belong to this use of the
// exercise, while exerciseData describes the exercise itself.
struct WorkoutExercise {
    // The table sets no range for these amounts, so code that loops over or divides by them must
    // allow for 0 and negative values.
    std::int64_t reps = 0;
    std::int64_t rest = 0;
    std::int64_t sets = 0;
    std::int64_t duration = 0; // seconds
    // Independent of isTimed: nothing in this record stops both flags from being true, or both
    // false.
    bool isAmrap = false;
    bool isTimed = false;
    std::int64_t exerciseId = 0; // a number or numeric text; written back as text
    QString exerciseType;
    // The key itself is required, but its object may be empty: {} decodes to an ExerciseData with
    // default values.
    ExerciseData exerciseData;
    // Absent until the session controller stamps the name of the block that holds it.
    std::optional<QString> blockName;

    // JsonStringToInt makes 12 and "12" both read as 12, and either is written as "12". The JSON
    // written can therefore differ from the JSON read. blockName needs no optional mark, because
    // its std::optional type already allows for absence.
    static constexpr auto fields = records::describe(
        "WorkoutExercise", records::field<"reps">(&WorkoutExercise::reps),
        records::field<"rest">(&WorkoutExercise::rest),
        records::field<"sets">(&WorkoutExercise::sets),
        records::field<"duration">(&WorkoutExercise::duration),
        records::field<"isAmrap">(&WorkoutExercise::isAmrap),
        records::field<"isTimed">(&WorkoutExercise::isTimed),
        records::field<"exerciseId", JsonStringToInt>(&WorkoutExercise::exerciseId),
        records::field<"exerciseType">(&WorkoutExercise::exerciseType),
        records::field<"exerciseData">(&WorkoutExercise::exerciseData),
        records::field<"blockName">(&WorkoutExercise::blockName));

    static WorkoutExercise fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    // blockName takes part too, so an exercise stamped with its block's name no longer equals the
    // same exercise before stamping.
    bool operator==(const WorkoutExercise &) const = default;
};

// A group of exercises played together, with a repeat count for the group.
struct WorkoutBlock {
    // May be empty, since a missing list is accepted. Check before taking the first element.
    std::vector<WorkoutExercise> workoutExercises;
    QString blockName;
    // The repeats are not expanded in the list: a block with 3 exercises and a count of 2 still
    // holds 3 entries.
    std::int64_t numberOfRepetitions = 0;
    QString blockDescription;

    // The exercises are read from "exercises", not from a key with the member's name. As the list
    // is optional, a block that has it under another key decodes as empty instead of failing.
    static constexpr auto fields = records::describe(
        "WorkoutBlock",
        records::field<"workoutExercises">(&WorkoutBlock::workoutExercises)
            .key("exercises")
            .optional(),
        records::field<"blockName">(&WorkoutBlock::blockName),
        records::field<"numberOfRepetitions">(&WorkoutBlock::numberOfRepetitions),
        records::field<"blockDescription">(&WorkoutBlock::blockDescription).optional());

    static WorkoutBlock fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const WorkoutBlock &) const = default;
};

// The content of a generated workout, without the id and timestamps, which Workout adds.
struct WorkoutTemplateBody {
    QString workoutName;
    // Required, unlike the exercise list inside each block: a body without this key is an error.
    std::vector<WorkoutBlock> workoutBlocks;
    // The exercises count in seconds, so convert before comparing: 30 here is 1800 there.
    std::int64_t workoutDuration = 0; // minutes
    QString workoutModality;
    QString workoutDescription;
    QString workoutAreaOfBody;
    // An empty list can mean that no equipment is needed or that the key was missing; the two look
    // the same here.
    QStringList requiredEquipmentLabels;

    static constexpr auto fields = records::describe(
        "WorkoutTemplateBody", records::field<"workoutName">(&WorkoutTemplateBody::workoutName),
        records::field<"workoutBlocks">(&WorkoutTemplateBody::workoutBlocks),
        records::field<"workoutDuration">(&WorkoutTemplateBody::workoutDuration),
        records::field<"workoutModality">(&WorkoutTemplateBody::workoutModality),
        records::field<"workoutDescription">(&WorkoutTemplateBody::workoutDescription),
        records::field<"workoutAreaOfBody">(&WorkoutTemplateBody::workoutAreaOfBody),
        records::field<"requiredEquipmentLabels">(&WorkoutTemplateBody::requiredEquipmentLabels)
            .optional());

    static WorkoutTemplateBody fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const WorkoutTemplateBody &) const = default;
};

// The record that the repository's two generating requests return. Equality includes the id and
// both timestamps, so compare workoutTemplateBody alone to find out whether two workouts have the
// same content.
struct Workout {
    std::int64_t id = 0;
    WorkoutTemplateBody workoutTemplateBody;
    std::int64_t partnerId = 0;
    QDateTime createdAt;
    QDateTime updatedAt;

    // No key is optional here, so a workout without its partner id or either timestamp is rejected
    // even if its body is complete.
    static constexpr auto fields =
        records::describe("Workout", records::field<"id">(&Workout::id),
                          records::field<"workoutTemplateBody">(&Workout::workoutTemplateBody),
                          records::field<"partnerId">(&Workout::partnerId),
                          records::field<"createdAt">(&Workout::createdAt),
                          records::field<"updatedAt">(&Workout::updatedAt));

    static Workout fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Workout &) const = default;
};

// The values the backend offers for generating a workout. Only the capitalised keys are read.
struct TemplateAttributes {
    QStringList modality;
    // Whole minutes as a list of separate choices, not a lower and an upper bound.
    std::vector<std::int64_t> duration; // minutes
    QStringList areaOfBody;

    // All three lists are required. A missing "Duration" is an error, while "Duration": [] is
    // accepted and means that there is nothing to offer.
    static constexpr auto fields = records::describe(
        "TemplateAttributes",
        records::field<"modality">(&TemplateAttributes::modality).key("Modality"),
        records::field<"duration">(&TemplateAttributes::duration).key("Duration"),
        records::field<"areaOfBody">(&TemplateAttributes::areaOfBody).key("Area_of_body"));

    static TemplateAttributes fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const TemplateAttributes &) const = default;
};

// A listing entry for a ready-made session. It carries no exercises; the repository's getWorkout
// generates a full Workout from a template's id.
struct WorkoutTemplate {
    std::int64_t id = 0;
    QString name;
    // Taken from the backend as it stands; this record has no list of exercises to check it
    // against.
    std::int64_t numExercises = 0;
    QString linkToImage;
    QString modality;
    std::int64_t duration = 0; // minutes
    QString areaOfBody;
    // Numbers, while WorkoutTemplateBody::requiredEquipmentLabels holds texts, so the two cannot
    // be compared directly.
    std::vector<std::int64_t> equipmentNeeded;
    QStringList tags;
    QString description;

    // The image, body area, equipment, tags and description may be missing and are then empty.
    // Without an id, name, exercise count, modality or duration the entry fails, and with it the
    // list being decoded.
    static constexpr auto fields = records::describe(
        "WorkoutTemplate", records::field<"id">(&WorkoutTemplate::id),
        records::field<"name">(&WorkoutTemplate::name),
        records::field<"numExercises">(&WorkoutTemplate::numExercises),
        records::field<"linkToImage">(&WorkoutTemplate::linkToImage).optional(),
        records::field<"modality">(&WorkoutTemplate::modality),
        records::field<"duration">(&WorkoutTemplate::duration),
        records::field<"areaOfBody">(&WorkoutTemplate::areaOfBody).optional(),
        records::field<"equipmentNeeded">(&WorkoutTemplate::equipmentNeeded).optional(),
        records::field<"tags">(&WorkoutTemplate::tags).optional(),
        records::field<"description">(&WorkoutTemplate::description).optional());

    static WorkoutTemplate fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const WorkoutTemplate &) const = default;
};

// A named group of ready-made sessions, as the host configures it; filled with templates later.
struct WorkoutCategory {
    QString name;
    QStringList tags;
    // Empty after reading a configuration that gives only a name and tags.
    std::vector<WorkoutTemplate> workoutTemplates;

    // Only the name is required: {"name": "Core"} gives a category with no tags and no templates.
    static constexpr auto fields = records::describe(
        "WorkoutCategory", records::field<"name">(&WorkoutCategory::name),
        records::field<"tags">(&WorkoutCategory::tags).optional(),
        records::field<"workoutTemplates">(&WorkoutCategory::workoutTemplates).optional());

    static WorkoutCategory fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const WorkoutCategory &) const = default;
};

// One answer the session builder offers; built in memory, written to JSON only.
struct QuestionAnswer {
    std::int64_t id = 0; // index in its list, or the equipment id; -1 for "None"
    std::int64_t questionId = 0;
    QString description;
    // Kept apart from description, the text that WorkoutQuestion::answersSelected is joined from.
    QString value;
    // The id alone does not identify an answer, because index 0 can occur in several lists; use
    // questionId with it when looking for the one to mark.
    bool selected = false;

    static constexpr auto fields =
        records::describe("QuestionAnswer", records::field<"id">(&QuestionAnswer::id),
                          records::field<"questionId">(&QuestionAnswer::questionId),
                          records::field<"description">(&QuestionAnswer::description),
                          records::field<"value">(&QuestionAnswer::value),
                          records::field<"selected">(&QuestionAnswer::selected));

    Json toJson() const;
    QString toString() const;
    bool operator==(const QuestionAnswer &) const = default;
};

// One question of the session builder; built in memory, written to JSON only.
struct WorkoutQuestion {
    std::int64_t id = 0; // 0 to 3, its position
    QString question;
    // Stored by value, so copying a question copies its answers, and marking an answer in the copy
    // leaves the original unchanged.
    std::vector<QuestionAnswer> answers;
    bool expanded = false;
    // Not enforced here: the record can hold several selected answers while this is false, so the
    // code that changes the selection must clear the others.
    bool multipleChoice = false;
    QString type; // the tile's title: "Time", "Equipment", "Body Area" or "Focus"
    QString icon;
    // Two selected answers "Mat" and "Bands" give "Mat\nBands". The text is stored, not computed,
    // so whoever changes a selected flag must rebuild it as well.
    QString answersSelected; // descriptions of the selected answers, joined with "\n"

    static constexpr auto fields =
        records::describe("WorkoutQuestion", records::field<"id">(&WorkoutQuestion::id),
                          records::field<"question">(&WorkoutQuestion::question),
                          records::field<"answers">(&WorkoutQuestion::answers),
                          records::field<"expanded">(&WorkoutQuestion::expanded),
                          records::field<"multipleChoice">(&WorkoutQuestion::multipleChoice),
                          records::field<"type">(&WorkoutQuestion::type),
                          records::field<"icon">(&WorkoutQuestion::icon),
                          records::field<"answersSelected">(&WorkoutQuestion::answersSelected));

    Json toJson() const;
    QString toString() const;
    // The expanded flag and the selection count as well, so opening a tile is enough to make a
    // question differ from its earlier copy.
    bool operator==(const WorkoutQuestion &) const = default;
};

} // namespace nuvra::workout
