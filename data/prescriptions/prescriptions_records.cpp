#include "data/prescriptions/prescriptions_records.h"

#include <QStringList>

namespace nuvra {

namespace {

template <class T> QString listText(const std::vector<T> &items) {
    QStringList parts;
    for (const auto &item : items)
        parts << item.toString();
    return "[" + parts.join(", ") + "]";
}

template <class T> Json listJson(const std::vector<T> &items) {
    Json list = Json::array();
    for (const auto &item : items)
        list.push_back(item.toJson());
    return list;
}

template <class T> std::vector<T> listFrom(const Json &json, std::string_view key) {
    const Json list = json::required<Json>(json, key);
    if (!list.is_array())
        throw JsonError("\"" + std::string(key) + "\" is not an array");
    std::vector<T> items;
    items.reserve(list.size());
    for (const auto &element : list)
        items.push_back(T::fromJson(element));
    return items;
}

std::string utf8(const QString &text) {
    return text.toStdString();
}

} // namespace

ExerciseCue ExerciseCue::fromJson(const Json &json) {
    json::asObject(json, "exercise cue");
    return ExerciseCue{
        .id = json::required<std::int64_t>(json, "id"),
        .exerciseId = json::required<std::int64_t>(json, "exercise_id"),
        .label = json::required<QString>(json, "label"),
    };
}

Json ExerciseCue::toJson() const {
    return Json{{"id", id}, {"exercise_id", exerciseId}, {"label", utf8(label)}};
}

QString ExerciseCue::toString() const {
    return QStringLiteral("ExerciseCue(id: %1, exerciseId: %2, label: %3)")
        .arg(id)
        .arg(exerciseId)
        .arg(label);
}

ExerciseCue ExerciseCue::copyWith(const ExerciseCuePatch &patch) const {
    return ExerciseCue{.id = patch.id.value_or(id),
                       .exerciseId = patch.exerciseId.value_or(exerciseId),
                       .label = patch.label.value_or(label)};
}

PrescribedExercise PrescribedExercise::fromJson(const Json &json) {
    json::asObject(json, "prescribed exercise");
    return PrescribedExercise{
        .id = json::required<std::int64_t>(json, "id"),
        .name = json::required<QString>(json, "name"),
        .isBilateral = json::required<bool>(json, "is_bilateral"),
        .recommendedDuration = json::valueOr<int>(json, "recommended_duration", 0),
        .exerciseVideo = json::valueOr<QString>(json, "exercise_video", {}),
        .exerciseImage = json::valueOr<QString>(json, "exercise_image", {}),
        .exerciseAudioCue = json::valueOr<QString>(json, "exercise_audio_cue", {}),
        .exerciseAudioName = json::valueOr<QString>(json, "exercise_audio_name", {}),
        .exerciseCues = listFrom<ExerciseCue>(json, "exercise_cues"),
    };
}

Json PrescribedExercise::toJson() const {
    return Json{{"id", id},
                {"name", utf8(name)},
                {"is_bilateral", isBilateral},
                {"recommended_duration", recommendedDuration},
                {"exercise_video", utf8(exerciseVideo)},
                {"exercise_image", utf8(exerciseImage)},
                {"exercise_audio_cue", utf8(exerciseAudioCue)},
                {"exercise_audio_name", utf8(exerciseAudioName)},
                {"exercise_cues", listJson(exerciseCues)}};
}

QString PrescribedExercise::toString() const {
    return QStringLiteral("PrescribedExercise(id: %1, name: %2, isBilateral: %3, "
                          "recommendedDuration: %4, exerciseVideo: %5, exerciseImage: %6, "
                          "exerciseAudioCue: %7, exerciseAudioName: %8, exerciseCues: %9)")
        .arg(id)
        .arg(name, isBilateral ? "true" : "false")
        .arg(recommendedDuration)
        .arg(exerciseVideo, exerciseImage, exerciseAudioCue, exerciseAudioName,
             listText(exerciseCues));
}

PrescribedExercise PrescribedExercise::copyWith(const PrescribedExercisePatch &patch) const {
    return PrescribedExercise{
        .id = patch.id.value_or(id),
        .name = patch.name.value_or(name),
        .isBilateral = patch.isBilateral.value_or(isBilateral),
        .recommendedDuration = patch.recommendedDuration.value_or(recommendedDuration),
        .exerciseVideo = patch.exerciseVideo.value_or(exerciseVideo),
        .exerciseImage = patch.exerciseImage.value_or(exerciseImage),
        .exerciseAudioCue = patch.exerciseAudioCue.value_or(exerciseAudioCue),
        .exerciseAudioName = patch.exerciseAudioName.value_or(exerciseAudioName),
        .exerciseCues = patch.exerciseCues.value_or(exerciseCues),
    };
}

BodySegmentExercise BodySegmentExercise::fromJson(const Json &json) {
    json::asObject(json, "body segment");
    return BodySegmentExercise{
        .bodySegmentId = json::required<std::int64_t>(json, "body_segment_id"),
        .status = json::required<QString>(json, "status"),
        .label = json::required<QString>(json, "label"),
        .prescribedExercises = listFrom<PrescribedExercise>(json, "prescribed_execises"),
    };
}

Json BodySegmentExercise::toJson() const {
    return Json{{"body_segment_id", bodySegmentId},
                {"status", utf8(status)},
                {"label", utf8(label)},
                {"prescribed_execises", listJson(prescribedExercises)}};
}

QString BodySegmentExercise::toString() const {
    return QStringLiteral("BodySegmentExercise(bodySegmentId: %1, status: %2, label: %3, "
                          "prescribedExercises: %4)")
        .arg(bodySegmentId)
        .arg(status, label, listText(prescribedExercises));
}

BodySegmentExercise BodySegmentExercise::copyWith(const BodySegmentExercisePatch &patch) const {
    return BodySegmentExercise{
        .bodySegmentId = patch.bodySegmentId.value_or(bodySegmentId),
        .status = patch.status.value_or(status),
        .label = patch.label.value_or(label),
        .prescribedExercises = patch.prescribedExercises.value_or(prescribedExercises),
    };
}

} // namespace nuvra
