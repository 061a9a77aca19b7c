#pragma once

// Records of the workout feature: the generated workout a session plays, the ready-made
// templates and their categories, the attributes and equipment the session builder asks about,
// and the builder's own questions and answers. Decoding a backend answer either yields the whole
// record or throws JsonError; no partial record is ever produced.

#include "core/json_read.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace nuvra::workout {

// A number sent either as a JSON number or as numeric text; written back as decimal text.
struct JsonStringToInt {
    static std::int64_t fromJson(const Json &value, std::string_view what);
    static Json toJson(std::int64_t value);
};

struct Equipment {
    std::int64_t id = 0;
    QString label;

    struct Patch {
        std::optional<std::int64_t> id;
        std::optional<QString> label;
    };

    static Equipment fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    Equipment copyWith(const Patch &patch) const;
    bool operator==(const Equipment &) const = default;
};

struct ExerciseCue {
    std::int64_t id = 0;
    std::int64_t exerciseId = 0;
    QString label;
    QDateTime createdAt;
    QDateTime updatedAt;

    struct Patch {
        std::optional<std::int64_t> id;
        std::optional<std::int64_t> exerciseId;
        std::optional<QString> label;
        std::optional<QDateTime> createdAt;
        std::optional<QDateTime> updatedAt;
    };

    static ExerciseCue fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    ExerciseCue copyWith(const Patch &patch) const;
    bool operator==(const ExerciseCue &) const = default;
};

// Every key is optional: a missing one takes its default, only a value of the wrong type fails.
struct ExerciseData {
    std::int64_t id = 0;
    QString name;
    bool isBilateral = false;
    QStringList tags;
    std::int64_t recommendedDuration = 0;
    QString exerciseVideoUrl;
    QString exerciseImageUrl;
    std::vector<Equipment> exerciseEquipment;
    std::vector<ExerciseCue> exerciseCues;
    QString exerciseAudioCueUrl;
    QString exerciseAudioNameUrl;

    struct Patch {
        std::optional<std::int64_t> id;
        std::optional<QString> name;
        std::optional<bool> isBilateral;
        std::optional<QStringList> tags;
        std::optional<std::int64_t> recommendedDuration;
        std::optional<QString> exerciseVideoUrl;
        std::optional<QString> exerciseImageUrl;
        std::optional<std::vector<Equipment>> exerciseEquipment;
        std::optional<std::vector<ExerciseCue>> exerciseCues;
        std::optional<QString> exerciseAudioCueUrl;
        std::optional<QString> exerciseAudioNameUrl;
    };

    static ExerciseData fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    ExerciseData copyWith(const Patch &patch) const;
    bool operator==(const ExerciseData &) const = default;

    // The cue labels in order: the instructions the player shows.
    QStringList getExerciseCues() const;
};

struct WorkoutExercise {
    std::int64_t reps = 0;
    std::int64_t rest = 0;
    std::int64_t sets = 0;
    std::int64_t duration = 0; // seconds
    bool isAmrap = false;
    bool isTimed = false;
    std::int64_t exerciseId = 0;
    QString exerciseType;
    ExerciseData exerciseData;
    // Absent until the session controller stamps the name of the block that holds it.
    std::optional<QString> blockName;

    struct Patch {
        std::optional<std::int64_t> reps;
        std::optional<std::int64_t> rest;
        std::optional<std::int64_t> sets;
        std::optional<std::int64_t> duration;
        std::optional<bool> isAmrap;
        std::optional<bool> isTimed;
        std::optional<std::int64_t> exerciseId;
        std::optional<QString> exerciseType;
        std::optional<ExerciseData> exerciseData;
        std::optional<QString> blockName;
    };

    static WorkoutExercise fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    WorkoutExercise copyWith(const Patch &patch) const;
    bool operator==(const WorkoutExercise &) const = default;
};

struct WorkoutBlock {
    std::vector<WorkoutExercise> workoutExercises; // JSON key "exercises"
    QString blockName;
    std::int64_t numberOfRepetitions = 0;
    QString blockDescription;

    struct Patch {
        std::optional<std::vector<WorkoutExercise>> workoutExercises;
        std::optional<QString> blockName;
        std::optional<std::int64_t> numberOfRepetitions;
        std::optional<QString> blockDescription;
    };

    static WorkoutBlock fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    WorkoutBlock copyWith(const Patch &patch) const;
    bool operator==(const WorkoutBlock &) const = default;
};

struct WorkoutTemplateBody {
    QString workoutName;
    std::vector<WorkoutBlock> workoutBlocks;
    std::int64_t workoutDuration = 0; // minutes
    QString workoutModality;
    QString workoutDescription;
    QString workoutAreaOfBody;
    QStringList requiredEquipmentLabels;

    struct Patch {
        std::optional<QString> workoutName;
        std::optional<std::vector<WorkoutBlock>> workoutBlocks;
        std::optional<std::int64_t> workoutDuration;
        std::optional<QString> workoutModality;
        std::optional<QString> workoutDescription;
        std::optional<QString> workoutAreaOfBody;
        std::optional<QStringList> requiredEquipmentLabels;
    };

    static WorkoutTemplateBody fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    WorkoutTemplateBody copyWith(const Patch &patch) const;
    bool operator==(const WorkoutTemplateBody &) const = default;
};

struct Workout {
    std::int64_t id = 0;
    WorkoutTemplateBody workoutTemplateBody;
    std::int64_t partnerId = 0;
    QDateTime createdAt;
    QDateTime updatedAt;

    struct Patch {
        std::optional<std::int64_t> id;
        std::optional<WorkoutTemplateBody> workoutTemplateBody;
        std::optional<std::int64_t> partnerId;
        std::optional<QDateTime> createdAt;
        std::optional<QDateTime> updatedAt;
    };

    static Workout fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    Workout copyWith(const Patch &patch) const;
    bool operator==(const Workout &) const = default;
};

// The values the backend offers for generating a workout. Only the capitalised keys are read.
struct TemplateAttributes {
    QStringList modality;               // "Modality"
    std::vector<std::int64_t> duration; // "Duration", minutes
    QStringList areaOfBody;             // "Area_of_body"

    struct Patch {
        std::optional<QStringList> modality;
        std::optional<std::vector<std::int64_t>> duration;
        std::optional<QStringList> areaOfBody;
    };

    static TemplateAttributes fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    TemplateAttributes copyWith(const Patch &patch) const;
    bool operator==(const TemplateAttributes &) const = default;
};

struct WorkoutTemplate {
    std::int64_t id = 0;
    QString name;
    std::int64_t numExercises = 0;
    QString linkToImage;
    QString modality;
    std::int64_t duration = 0; // minutes
    QString areaOfBody;
    std::vector<std::int64_t> equipmentNeeded;
    QStringList tags;
    QString description;

    struct Patch {
        std::optional<std::int64_t> id;
        std::optional<QString> name;
        std::optional<std::int64_t> numExercises;
        std::optional<QString> linkToImage;
        std::optional<QString> modality;
        std::optional<std::int64_t> duration;
        std::optional<QString> areaOfBody;
        std::optional<std::vector<std::int64_t>> equipmentNeeded;
        std::optional<QStringList> tags;
        std::optional<QString> description;
    };

    static WorkoutTemplate fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    WorkoutTemplate copyWith(const Patch &patch) const;
    bool operator==(const WorkoutTemplate &) const = default;
};

// A named group of ready-made sessions, as the host configures it; filled with templates later.
struct WorkoutCategory {
    QString name;
    QStringList tags;
    std::vector<WorkoutTemplate> workoutTemplates;

    struct Patch {
        std::optional<QString> name;
        std::optional<QStringList> tags;
        std::optional<std::vector<WorkoutTemplate>> workoutTemplates;
    };

    static WorkoutCategory fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    WorkoutCategory copyWith(const Patch &patch) const;
    bool operator==(const WorkoutCategory &) const = default;
};

// One answer the session builder offers; built in memory, written to JSON only.
struct QuestionAnswer {
    std::int64_t id = 0; // index in its list, or the equipment id; -1 for "None"
    std::int64_t questionId = 0;
    QString description;
    QString value;
    bool selected = false;

    struct Patch {
        std::optional<std::int64_t> id;
        std::optional<std::int64_t> questionId;
        std::optional<QString> description;
        std::optional<QString> value;
        std::optional<bool> selected;
    };

    Json toJson() const;
    QString toString() const;
    QuestionAnswer copyWith(const Patch &patch) const;
    bool operator==(const QuestionAnswer &) const = default;
};

// One question of the session builder; built in memory, written to JSON only.
struct WorkoutQuestion {
    std::int64_t id = 0; // 0 to 3, its position
    QString question;
    std::vector<QuestionAnswer> answers;
    bool expanded = false;
    bool multipleChoice = false;
    QString type; // the tile's title: "Time", "Equipment", "Body Area" or "Focus"
    QString icon;
    QString answersSelected; // descriptions of the selected answers, joined with "\n"

    struct Patch {
        std::optional<std::int64_t> id;
        std::optional<QString> question;
        std::optional<std::vector<QuestionAnswer>> answers;
        std::optional<bool> expanded;
        std::optional<bool> multipleChoice;
        std::optional<QString> type;
        std::optional<QString> icon;
        std::optional<QString> answersSelected;
    };

    Json toJson() const;
    QString toString() const;
    WorkoutQuestion copyWith(const Patch &patch) const;
    bool operator==(const WorkoutQuestion &) const = default;
};

} // namespace nuvra::workout
