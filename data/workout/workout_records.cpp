#include "data/workout/workout_records.h"

#include "data/assessments/assessments_records.h"

#include <QDateTime>

namespace nuvra::workout {

namespace {

Json text(const QString &value) {
    return value.toStdString();
}

Json texts(const QStringList &values) {
    Json out = Json::array();
    for (const auto &value : values)
        out.push_back(value.toStdString());
    return out;
}

template <class R> Json records(const std::vector<R> &values) {
    Json out = Json::array();
    for (const auto &value : values)
        out.push_back(value.toJson());
    return out;
}

Json dateTimeJson(const QDateTime &value) {
    return value.toString(Qt::ISODateWithMs).toStdString();
}

QStringList readTexts(const Json &json, std::string_view key, bool isRequired) {
    const auto values = isRequired ? json::required<std::vector<QString>>(json, key)
                                   : json::valueOr<std::vector<QString>>(json, key, {});
    return QStringList(values.begin(), values.end());
}

template <class R>
std::vector<R> readRecords(const Json &json, std::string_view key, bool isRequired) {
    const Json *array = nullptr;
    if (isRequired || json::has(json, key)) {
        if (!json::has(json, key))
            throw JsonError("missing required key \"" + std::string(key) + "\"");
        array = &json.at(std::string(key));
        if (!array->is_array())
            throw JsonError("\"" + std::string(key) + "\" must be array, got " +
                            json::typeName(*array));
    }
    std::vector<R> out;
    if (!array)
        return out;
    out.reserve(array->size());
    for (const auto &element : *array)
        out.push_back(R::fromJson(json::asObject(element, key)));
    return out;
}

template <class R> R readRecord(const Json &json, std::string_view key) {
    return R::fromJson(json::asObject(json::required<Json>(json, key), key));
}

QDateTime readDateTime(const Json &json, std::string_view key) {
    const auto value = json::required<QString>(json, key);
    const auto parsed = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!parsed.isValid())
        throw JsonError("\"" + std::string(key) + "\" is not an ISO-8601 date-time");
    return parsed;
}

// The text form: "Name(field: value, field: value)".
QString shown(const QString &value) {
    return value;
}
QString shown(std::int64_t value) {
    return QString::number(value);
}
QString shown(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString shown(const QDateTime &value) {
    return value.toString(Qt::ISODateWithMs);
}
QString shown(const QStringList &values) {
    return QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']');
}
QString shown(const std::vector<std::int64_t> &values) {
    QStringList parts;
    for (const auto value : values)
        parts << QString::number(value);
    return shown(parts);
}
template <class R> QString shown(const std::vector<R> &values) {
    QStringList parts;
    for (const auto &value : values)
        parts << value.toString();
    return shown(parts);
}
template <class R> auto shown(const R &value) -> decltype(value.toString()) {
    return value.toString();
}
QString shown(const std::optional<QString> &value) {
    return value ? *value : QStringLiteral("null");
}

class TextForm {
public:
    explicit TextForm(const char *name)
        : m_text(QString::fromLatin1(name) + QLatin1Char('(')) {}

    template <class V> TextForm &operator()(const char *field, const V &value) {
        if (m_fields++)
            m_text += QStringLiteral(", ");
        m_text += QString::fromLatin1(field) + QStringLiteral(": ") + shown(value);
        return *this;
    }
    QString done() const { return m_text + QLatin1Char(')'); }

private:
    QString m_text;
    int m_fields = 0;
};

template <class T> T pick(const std::optional<T> &replacement, const T &current) {
    return replacement ? *replacement : current;
}

} // namespace

std::int64_t JsonStringToInt::fromJson(const Json &value, std::string_view what) {
    // The assessment records read the same kind of key: one rule for both, with the key named.
    if (!value.is_number() && !value.is_string())
        throw JsonError("\"" + std::string(what) + "\" must be number or string, got " +
                        json::typeName(value));
    try {
        return nuvra::JsonStringToInt::fromJson(value);
    } catch (const JsonError &error) {
        throw JsonError("\"" + std::string(what) + "\": " + error.what());
    }
}

Json JsonStringToInt::toJson(std::int64_t value) {
    return std::to_string(value);
}

// ---- Equipment ----

Equipment Equipment::fromJson(const Json &json) {
    return Equipment{
        .id = json::required<std::int64_t>(json, "id"),
        .label = json::required<QString>(json, "label"),
    };
}

Json Equipment::toJson() const {
    return Json{{"id", id}, {"label", text(label)}};
}

QString Equipment::toString() const {
    return TextForm("Equipment")("id", id)("label", label).done();
}

Equipment Equipment::copyWith(const Patch &patch) const {
    return Equipment{.id = pick(patch.id, id), .label = pick(patch.label, label)};
}

// ---- ExerciseCue ----

ExerciseCue ExerciseCue::fromJson(const Json &json) {
    return ExerciseCue{
        .id = json::required<std::int64_t>(json, "id"),
        .exerciseId = json::required<std::int64_t>(json, "exercise_id"),
        .label = json::required<QString>(json, "label"),
        .createdAt = readDateTime(json, "created_at"),
        .updatedAt = readDateTime(json, "updated_at"),
    };
}

Json ExerciseCue::toJson() const {
    return Json{{"id", id},
                {"exercise_id", exerciseId},
                {"label", text(label)},
                {"created_at", dateTimeJson(createdAt)},
                {"updated_at", dateTimeJson(updatedAt)}};
}

QString ExerciseCue::toString() const {
    return TextForm("ExerciseCue")("id", id)("exerciseId", exerciseId)("label", label)(
               "createdAt", createdAt)("updatedAt", updatedAt)
        .done();
}

ExerciseCue ExerciseCue::copyWith(const Patch &patch) const {
    return ExerciseCue{
        .id = pick(patch.id, id),
        .exerciseId = pick(patch.exerciseId, exerciseId),
        .label = pick(patch.label, label),
        .createdAt = pick(patch.createdAt, createdAt),
        .updatedAt = pick(patch.updatedAt, updatedAt),
    };
}

// ---- ExerciseData ----

ExerciseData ExerciseData::fromJson(const Json &json) {
    return ExerciseData{
        .id = json::valueOr<std::int64_t>(json, "id", 0),
        .name = json::valueOr<QString>(json, "name", {}),
        .isBilateral = json::valueOr<bool>(json, "is_bilateral", false),
        .tags = readTexts(json, "tags", false),
        .recommendedDuration = json::valueOr<std::int64_t>(json, "recommended_duration", 0),
        .exerciseVideoUrl = json::valueOr<QString>(json, "exercise_video_url", {}),
        .exerciseImageUrl = json::valueOr<QString>(json, "exercise_image_url", {}),
        .exerciseEquipment = readRecords<Equipment>(json, "exercise_equipment", false),
        .exerciseCues = readRecords<ExerciseCue>(json, "exercise_cues", false),
        .exerciseAudioCueUrl = json::valueOr<QString>(json, "exercise_audio_cue_url", {}),
        .exerciseAudioNameUrl = json::valueOr<QString>(json, "exercise_audio_name_url", {}),
    };
}

Json ExerciseData::toJson() const {
    return Json{{"id", id},
                {"name", text(name)},
                {"is_bilateral", isBilateral},
                {"tags", texts(tags)},
                {"recommended_duration", recommendedDuration},
                {"exercise_video_url", text(exerciseVideoUrl)},
                {"exercise_image_url", text(exerciseImageUrl)},
                {"exercise_equipment", records(exerciseEquipment)},
                {"exercise_cues", records(exerciseCues)},
                {"exercise_audio_cue_url", text(exerciseAudioCueUrl)},
                {"exercise_audio_name_url", text(exerciseAudioNameUrl)}};
}

QString ExerciseData::toString() const {
    return TextForm("ExerciseData")("id", id)("name", name)("isBilateral", isBilateral)(
               "tags", tags)("recommendedDuration", recommendedDuration)(
               "exerciseVideoUrl", exerciseVideoUrl)("exerciseImageUrl", exerciseImageUrl)(
               "exerciseEquipment", exerciseEquipment)("exerciseCues", exerciseCues)(
               "exerciseAudioCueUrl", exerciseAudioCueUrl)("exerciseAudioNameUrl",
                                                           exerciseAudioNameUrl)
        .done();
}

ExerciseData ExerciseData::copyWith(const Patch &patch) const {
    return ExerciseData{
        .id = pick(patch.id, id),
        .name = pick(patch.name, name),
        .isBilateral = pick(patch.isBilateral, isBilateral),
        .tags = pick(patch.tags, tags),
        .recommendedDuration = pick(patch.recommendedDuration, recommendedDuration),
        .exerciseVideoUrl = pick(patch.exerciseVideoUrl, exerciseVideoUrl),
        .exerciseImageUrl = pick(patch.exerciseImageUrl, exerciseImageUrl),
        .exerciseEquipment = pick(patch.exerciseEquipment, exerciseEquipment),
        .exerciseCues = pick(patch.exerciseCues, exerciseCues),
        .exerciseAudioCueUrl = pick(patch.exerciseAudioCueUrl, exerciseAudioCueUrl),
        .exerciseAudioNameUrl = pick(patch.exerciseAudioNameUrl, exerciseAudioNameUrl),
    };
}

QStringList ExerciseData::getExerciseCues() const {
    QStringList labels;
    labels.reserve(qsizetype(exerciseCues.size()));
    for (const auto &cue : exerciseCues)
        labels << cue.label;
    return labels;
}

// ---- WorkoutExercise ----

WorkoutExercise WorkoutExercise::fromJson(const Json &json) {
    return WorkoutExercise{
        .reps = json::required<std::int64_t>(json, "reps"),
        .rest = json::required<std::int64_t>(json, "rest"),
        .sets = json::required<std::int64_t>(json, "sets"),
        .duration = json::required<std::int64_t>(json, "duration"),
        .isAmrap = json::required<bool>(json, "is_amrap"),
        .isTimed = json::required<bool>(json, "is_timed"),
        .exerciseId =
            JsonStringToInt::fromJson(json::required<Json>(json, "exercise_id"), "exercise_id"),
        .exerciseType = json::required<QString>(json, "exercise_type"),
        .exerciseData = readRecord<ExerciseData>(json, "exercise_data"),
        .blockName = json::optional<QString>(json, "block_name"),
    };
}

Json WorkoutExercise::toJson() const {
    return Json{{"reps", reps},
                {"rest", rest},
                {"sets", sets},
                {"duration", duration},
                {"is_amrap", isAmrap},
                {"is_timed", isTimed},
                {"exercise_id", JsonStringToInt::toJson(exerciseId)},
                {"exercise_type", text(exerciseType)},
                {"exercise_data", exerciseData.toJson()},
                {"block_name", blockName ? text(*blockName) : Json(nullptr)}};
}

QString WorkoutExercise::toString() const {
    return TextForm("WorkoutExercise")("reps", reps)("rest", rest)("sets", sets)(
               "duration", duration)("isAmrap", isAmrap)("isTimed", isTimed)("exerciseId",
                                                                             exerciseId)(
               "exerciseType", exerciseType)("exerciseData", exerciseData)("blockName", blockName)
        .done();
}

WorkoutExercise WorkoutExercise::copyWith(const Patch &patch) const {
    return WorkoutExercise{
        .reps = pick(patch.reps, reps),
        .rest = pick(patch.rest, rest),
        .sets = pick(patch.sets, sets),
        .duration = pick(patch.duration, duration),
        .isAmrap = pick(patch.isAmrap, isAmrap),
        .isTimed = pick(patch.isTimed, isTimed),
        .exerciseId = pick(patch.exerciseId, exerciseId),
        .exerciseType = pick(patch.exerciseType, exerciseType),
        .exerciseData = pick(patch.exerciseData, exerciseData),
        .blockName = patch.blockName ? patch.blockName : blockName,
    };
}

// ---- WorkoutBlock ----

WorkoutBlock WorkoutBlock::fromJson(const Json &json) {
    return WorkoutBlock{
        .workoutExercises = readRecords<WorkoutExercise>(json, "exercises", false),
        .blockName = json::required<QString>(json, "block_name"),
        .numberOfRepetitions = json::required<std::int64_t>(json, "number_of_repetitions"),
        .blockDescription = json::valueOr<QString>(json, "block_description", {}),
    };
}

Json WorkoutBlock::toJson() const {
    return Json{{"exercises", records(workoutExercises)},
                {"block_name", text(blockName)},
                {"number_of_repetitions", numberOfRepetitions},
                {"block_description", text(blockDescription)}};
}

QString WorkoutBlock::toString() const {
    return TextForm("WorkoutBlock")("workoutExercises", workoutExercises)("blockName", blockName)(
               "numberOfRepetitions", numberOfRepetitions)("blockDescription", blockDescription)
        .done();
}

WorkoutBlock WorkoutBlock::copyWith(const Patch &patch) const {
    return WorkoutBlock{
        .workoutExercises = pick(patch.workoutExercises, workoutExercises),
        .blockName = pick(patch.blockName, blockName),
        .numberOfRepetitions = pick(patch.numberOfRepetitions, numberOfRepetitions),
        .blockDescription = pick(patch.blockDescription, blockDescription),
    };
}

// ---- WorkoutTemplateBody ----

WorkoutTemplateBody WorkoutTemplateBody::fromJson(const Json &json) {
    return WorkoutTemplateBody{
        .workoutName = json::required<QString>(json, "workout_name"),
        .workoutBlocks = readRecords<WorkoutBlock>(json, "workout_blocks", true),
        .workoutDuration = json::required<std::int64_t>(json, "workout_duration"),
        .workoutModality = json::required<QString>(json, "workout_modality"),
        .workoutDescription = json::required<QString>(json, "workout_description"),
        .workoutAreaOfBody = json::required<QString>(json, "workout_area_of_body"),
        .requiredEquipmentLabels = readTexts(json, "required_equipment_labels", false),
    };
}

Json WorkoutTemplateBody::toJson() const {
    return Json{{"workout_name", text(workoutName)},
                {"workout_blocks", records(workoutBlocks)},
                {"workout_duration", workoutDuration},
                {"workout_modality", text(workoutModality)},
                {"workout_description", text(workoutDescription)},
                {"workout_area_of_body", text(workoutAreaOfBody)},
                {"required_equipment_labels", texts(requiredEquipmentLabels)}};
}

QString WorkoutTemplateBody::toString() const {
    return TextForm("WorkoutTemplateBody")("workoutName", workoutName)(
               "workoutBlocks", workoutBlocks)("workoutDuration", workoutDuration)(
               "workoutModality", workoutModality)("workoutDescription", workoutDescription)(
               "workoutAreaOfBody", workoutAreaOfBody)("requiredEquipmentLabels",
                                                       requiredEquipmentLabels)
        .done();
}

WorkoutTemplateBody WorkoutTemplateBody::copyWith(const Patch &patch) const {
    return WorkoutTemplateBody{
        .workoutName = pick(patch.workoutName, workoutName),
        .workoutBlocks = pick(patch.workoutBlocks, workoutBlocks),
        .workoutDuration = pick(patch.workoutDuration, workoutDuration),
        .workoutModality = pick(patch.workoutModality, workoutModality),
        .workoutDescription = pick(patch.workoutDescription, workoutDescription),
        .workoutAreaOfBody = pick(patch.workoutAreaOfBody, workoutAreaOfBody),
        .requiredEquipmentLabels = pick(patch.requiredEquipmentLabels, requiredEquipmentLabels),
    };
}

// ---- Workout ----

Workout Workout::fromJson(const Json &json) {
    return Workout{
        .id = json::required<std::int64_t>(json, "id"),
        .workoutTemplateBody = readRecord<WorkoutTemplateBody>(json, "workout_template_body"),
        .partnerId = json::required<std::int64_t>(json, "partner_id"),
        .createdAt = readDateTime(json, "created_at"),
        .updatedAt = readDateTime(json, "updated_at"),
    };
}

Json Workout::toJson() const {
    return Json{{"id", id},
                {"workout_template_body", workoutTemplateBody.toJson()},
                {"partner_id", partnerId},
                {"created_at", dateTimeJson(createdAt)},
                {"updated_at", dateTimeJson(updatedAt)}};
}

QString Workout::toString() const {
    return TextForm("Workout")("id", id)("workoutTemplateBody", workoutTemplateBody)(
               "partnerId", partnerId)("createdAt", createdAt)("updatedAt", updatedAt)
        .done();
}

Workout Workout::copyWith(const Patch &patch) const {
    return Workout{
        .id = pick(patch.id, id),
        .workoutTemplateBody = pick(patch.workoutTemplateBody, workoutTemplateBody),
        .partnerId = pick(patch.partnerId, partnerId),
        .createdAt = pick(patch.createdAt, createdAt),
        .updatedAt = pick(patch.updatedAt, updatedAt),
    };
}

// ---- TemplateAttributes ----

TemplateAttributes TemplateAttributes::fromJson(const Json &json) {
    return TemplateAttributes{
        .modality = readTexts(json, "Modality", true),
        .duration = json::required<std::vector<std::int64_t>>(json, "Duration"),
        .areaOfBody = readTexts(json, "Area_of_body", true),
    };
}

Json TemplateAttributes::toJson() const {
    return Json{
        {"Modality", texts(modality)}, {"Duration", duration}, {"Area_of_body", texts(areaOfBody)}};
}

QString TemplateAttributes::toString() const {
    return TextForm("TemplateAttributes")("modality", modality)("duration", duration)("areaOfBody",
                                                                                      areaOfBody)
        .done();
}

TemplateAttributes TemplateAttributes::copyWith(const Patch &patch) const {
    return TemplateAttributes{
        .modality = pick(patch.modality, modality),
        .duration = pick(patch.duration, duration),
        .areaOfBody = pick(patch.areaOfBody, areaOfBody),
    };
}

// ---- WorkoutTemplate ----

WorkoutTemplate WorkoutTemplate::fromJson(const Json &json) {
    return WorkoutTemplate{
        .id = json::required<std::int64_t>(json, "id"),
        .name = json::required<QString>(json, "name"),
        .numExercises = json::required<std::int64_t>(json, "num_exercises"),
        .linkToImage = json::valueOr<QString>(json, "link_to_image", {}),
        .modality = json::required<QString>(json, "modality"),
        .duration = json::required<std::int64_t>(json, "duration"),
        .areaOfBody = json::valueOr<QString>(json, "area_of_body", {}),
        .equipmentNeeded = json::valueOr<std::vector<std::int64_t>>(json, "equipment_needed", {}),
        .tags = readTexts(json, "tags", false),
        .description = json::valueOr<QString>(json, "description", {}),
    };
}

Json WorkoutTemplate::toJson() const {
    return Json{{"id", id},
                {"name", text(name)},
                {"num_exercises", numExercises},
                {"link_to_image", text(linkToImage)},
                {"modality", text(modality)},
                {"duration", duration},
                {"area_of_body", text(areaOfBody)},
                {"equipment_needed", equipmentNeeded},
                {"tags", texts(tags)},
                {"description", text(description)}};
}

QString WorkoutTemplate::toString() const {
    return TextForm("WorkoutTemplate")("id", id)("name", name)("numExercises", numExercises)(
               "linkToImage", linkToImage)("modality", modality)("duration", duration)(
               "areaOfBody", areaOfBody)("equipmentNeeded",
                                         equipmentNeeded)("tags", tags)("description", description)
        .done();
}

WorkoutTemplate WorkoutTemplate::copyWith(const Patch &patch) const {
    return WorkoutTemplate{
        .id = pick(patch.id, id),
        .name = pick(patch.name, name),
        .numExercises = pick(patch.numExercises, numExercises),
        .linkToImage = pick(patch.linkToImage, linkToImage),
        .modality = pick(patch.modality, modality),
        .duration = pick(patch.duration, duration),
        .areaOfBody = pick(patch.areaOfBody, areaOfBody),
        .equipmentNeeded = pick(patch.equipmentNeeded, equipmentNeeded),
        .tags = pick(patch.tags, tags),
        .description = pick(patch.description, description),
    };
}

// ---- WorkoutCategory ----

WorkoutCategory WorkoutCategory::fromJson(const Json &json) {
    return WorkoutCategory{
        .name = json::required<QString>(json, "name"),
        .tags = readTexts(json, "tags", false),
        .workoutTemplates = readRecords<WorkoutTemplate>(json, "workout_templates", false),
    };
}

Json WorkoutCategory::toJson() const {
    return Json{{"name", text(name)},
                {"tags", texts(tags)},
                {"workout_templates", records(workoutTemplates)}};
}

QString WorkoutCategory::toString() const {
    return TextForm("WorkoutCategory")("name", name)("tags", tags)("workoutTemplates",
                                                                   workoutTemplates)
        .done();
}

WorkoutCategory WorkoutCategory::copyWith(const Patch &patch) const {
    return WorkoutCategory{
        .name = pick(patch.name, name),
        .tags = pick(patch.tags, tags),
        .workoutTemplates = pick(patch.workoutTemplates, workoutTemplates),
    };
}

// ---- QuestionAnswer ----

Json QuestionAnswer::toJson() const {
    return Json{{"id", id},
                {"question_id", questionId},
                {"description", text(description)},
                {"value", text(value)},
                {"selected", selected}};
}

QString QuestionAnswer::toString() const {
    return TextForm("QuestionAnswer")("id", id)("questionId", questionId)(
               "description", description)("value", value)("selected", selected)
        .done();
}

QuestionAnswer QuestionAnswer::copyWith(const Patch &patch) const {
    return QuestionAnswer{
        .id = pick(patch.id, id),
        .questionId = pick(patch.questionId, questionId),
        .description = pick(patch.description, description),
        .value = pick(patch.value, value),
        .selected = pick(patch.selected, selected),
    };
}

// ---- WorkoutQuestion ----

Json WorkoutQuestion::toJson() const {
    return Json{{"id", id},
                {"question", text(question)},
                {"answers", records(answers)},
                {"expanded", expanded},
                {"multiple_choice", multipleChoice},
                {"type", text(type)},
                {"icon", text(icon)},
                {"answers_selected", text(answersSelected)}};
}

QString WorkoutQuestion::toString() const {
    return TextForm("WorkoutQuestion")("id", id)("question", question)("answers", answers)(
               "expanded", expanded)("multipleChoice", multipleChoice)("type", type)("icon", icon)(
               "answersSelected", answersSelected)
        .done();
}

WorkoutQuestion WorkoutQuestion::copyWith(const Patch &patch) const {
    return WorkoutQuestion{
        .id = pick(patch.id, id),
        .question = pick(patch.question, question),
        .answers = pick(patch.answers, answers),
        .expanded = pick(patch.expanded, expanded),
        .multipleChoice = pick(patch.multipleChoice, multipleChoice),
        .type = pick(patch.type, type),
        .icon = pick(patch.icon, icon),
        .answersSelected = pick(patch.answersSelected, answersSelected),
    };
}

} // namespace nuvra::workout
