#include "data/assessments/assessments_records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace nuvra {

namespace {

const Json &object(const Json &json, std::string_view what) {
    return json::asObject(json, what);
}

QString textOr(const Json &json, std::string_view key) {
    return json::valueOr<QString>(json, key, QString());
}

Json text(const QString &value) {
    return value.toStdString();
}

// The value under a required key, without copying it.
const Json &member(const Json &json, std::string_view key) {
    const Json *value = json::detail::find(json, key);
    if (!value || value->is_null())
        throw JsonError("missing required key \"" + std::string(key) + "\"");
    return *value;
}

Json orNull(const std::optional<std::int64_t> &value) {
    return value ? Json(*value) : Json(nullptr);
}

Json orNull(const std::optional<QString> &value) {
    return value ? text(*value) : Json(nullptr);
}

QString show(const std::optional<std::int64_t> &value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString show(const std::optional<QString> &value) {
    return value ? *value : QStringLiteral("null");
}

QString show(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

template <class T> QString showList(const std::vector<T> &items) {
    QStringList parts;
    for (const auto &item : items)
        parts << item.toString();
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

template <class T> Json writeList(const std::vector<T> &items) {
    Json array = Json::array();
    for (const auto &item : items)
        array.push_back(item.toJson());
    return array;
}

struct TypeName {
    AssessmentType type;
    std::string_view text;
};
constexpr TypeName kTypeNames[] = {
    {AssessmentType::dropdown, "Drop-down"},
    {AssessmentType::videoSlider, "Video-Slider"},
    {AssessmentType::multipleChoice, "Multiple Choice"},
    {AssessmentType::discreteSlider, "Discrete slider"},
};

} // namespace

QString assessmentTypeToJson(AssessmentType type) {
    for (const auto &entry : kTypeNames)
        if (entry.type == type)
            return QString::fromLatin1(entry.text.data(), qsizetype(entry.text.size()));
    return {};
}

std::optional<AssessmentType> assessmentTypeFromJson(std::string_view text) {
    for (const auto &entry : kTypeNames)
        if (entry.text == text)
            return entry.type;
    return std::nullopt;
}

std::int64_t JsonStringToInt::fromJson(const Json &value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            throw JsonError("integer out of range");
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        // A real beyond the integers cannot be truncated to one.
        if (!(number >= -9.2233720368547758e18 && number < 9.2233720368547758e18))
            throw JsonError("number out of range");
        return static_cast<std::int64_t>(number);
    }
    if (value.is_string()) {
        std::string_view digits = value.get_ref<const std::string &>();
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        if (digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        // Parsed with its sign, so that the smallest integer still fits.
        const std::string withSign = (negative ? "-" : "") + std::string(digits);
        std::int64_t parsed = 0;
        const auto [end, error] =
            std::from_chars(withSign.data(), withSign.data() + withSign.size(), parsed);
        return error == std::errc() && end == withSign.data() + withSign.size() ? parsed : 0;
    }
    throw JsonError("expected a number or a numeric text, got " + json::typeName(value));
}

Json JsonStringToInt::toJson(std::int64_t value) {
    return std::to_string(value);
}

// ---- AvailableAssessmentValue ----

AvailableAssessmentValue AvailableAssessmentValue::fromJson(const Json &json) {
    object(json, "available_assessment_values[]");
    return AvailableAssessmentValue{
        .id = json::required<std::int64_t>(json, "id"),
        .description = json::required<QString>(json, "description"),
        .assessmentId = json::required<std::int64_t>(json, "assessment_id"),
        .value = json::required<QString>(json, "value"),
        .assessmentValueImage = textOr(json, "assessment_value_image"),
    };
}

Json AvailableAssessmentValue::toJson() const {
    return Json{{"id", id},
                {"description", text(description)},
                {"assessment_id", assessmentId},
                {"value", text(value)},
                {"assessment_value_image", text(assessmentValueImage)}};
}

QString AvailableAssessmentValue::toString() const {
    return QStringLiteral("AvailableAssessmentValue(id: %1, description: %2, assessmentId: %3, "
                          "value: %4, assessmentValueImage: %5)")
        .arg(QString::number(id), description, QString::number(assessmentId), value,
             assessmentValueImage);
}

// ---- Assessment ----

Assessment Assessment::copyWith(const Patch &patch) const {
    Assessment copy = *this;
    if (patch.isCompleted)
        copy.isCompleted = *patch.isCompleted;
    return copy;
}

Assessment Assessment::fromJson(const Json &json) {
    object(json, "assessment");
    const std::string type = json::required<std::string>(json, "assessment_type");
    const auto assessmentType = assessmentTypeFromJson(type);
    if (!assessmentType)
        throw JsonError("unknown \"assessment_type\"");
    return Assessment{
        .id = json::required<std::int64_t>(json, "id"),
        .partnerId = json::required<std::int64_t>(json, "partner_id"),
        .label = json::required<QString>(json, "label"),
        .assessmentThumbnail = textOr(json, "assessment_thumbnail"),
        .assessmentVideo = textOr(json, "assessment_video"),
        .assessmentType = *assessmentType,
        .assessmentSeriesId = json::optional<std::int64_t>(json, "assessment_series_id"),
        .assessmentCategoryId = json::optional<std::int64_t>(json, "assessment_category_id"),
        .cues =
            [&] {
                QStringList cues;
                for (auto &cue : json::required<std::vector<QString>>(json, "cues"))
                    cues << std::move(cue);
                return cues;
            }(),
        .description = json::required<QString>(json, "description"),
        .availableAssessmentValues = readList<AvailableAssessmentValue>(
            member(json, "available_assessment_values"), "available_assessment_values",
            &AvailableAssessmentValue::fromJson),
        .isBilateral = json::required<bool>(json, "is_bilateral"),
        .isCompleted = false,
        .assessmentQuestion = textOr(json, "assessment_question"),
        .answeringDirections = textOr(json, "answering_directions"),
        .subAssessmentOrder = json::valueOr<std::int64_t>(json, "sub_assessment_order", 0),
        .primaryAssessmentId = json::optional<std::int64_t>(json, "primary_assessment_id"),
    };
}

Json Assessment::toJson() const {
    Json cuesJson = Json::array();
    for (const auto &cue : cues)
        cuesJson.push_back(text(cue));
    return Json{{"id", id},
                {"partner_id", partnerId},
                {"label", text(label)},
                {"assessment_thumbnail", text(assessmentThumbnail)},
                {"assessment_video", text(assessmentVideo)},
                {"assessment_type", text(assessmentTypeToJson(assessmentType))},
                {"assessment_series_id", orNull(assessmentSeriesId)},
                {"assessment_category_id", orNull(assessmentCategoryId)},
                {"cues", std::move(cuesJson)},
                {"description", text(description)},
                {"available_assessment_values", writeList(availableAssessmentValues)},
                {"is_bilateral", isBilateral},
                {"assessment_question", text(assessmentQuestion)},
                {"answering_directions", text(answeringDirections)},
                {"sub_assessment_order", subAssessmentOrder},
                {"primary_assessment_id", orNull(primaryAssessmentId)}};
}

QString Assessment::toString() const {
    return QStringLiteral("Assessment(id: %1, partnerId: %2, label: %3, assessmentThumbnail: %4, "
                          "assessmentVideo: %5, assessmentType: %6, assessmentSeriesId: %7, "
                          "assessmentCategoryId: %8, cues: [%9], description: %10, ")
               .arg(QString::number(id), QString::number(partnerId), label, assessmentThumbnail,
                    assessmentVideo, assessmentTypeToJson(assessmentType), show(assessmentSeriesId),
                    show(assessmentCategoryId), cues.join(QStringLiteral(", ")))
               .arg(description) +
           QStringLiteral("availableAssessmentValues: %1, isBilateral: %2, isCompleted: %3, "
                          "assessmentQuestion: %4, answeringDirections: %5, "
                          "subAssessmentOrder: %6, primaryAssessmentId: %7)")
               .arg(showList(availableAssessmentValues), show(isBilateral), show(isCompleted),
                    assessmentQuestion, answeringDirections, QString::number(subAssessmentOrder),
                    show(primaryAssessmentId));
}

// ---- UserAssessmentValue ----

UserAssessmentValue UserAssessmentValue::fromJson(const Json &json) {
    object(json, "assessment value");
    return UserAssessmentValue{
        .id = json::required<std::int64_t>(json, "id"),
        .userId = json::required<QString>(json, "user_id"),
        .nuvraUserId = json::required<std::int64_t>(json, "nuvra_user_id"),
        .partnerId = json::required<std::int64_t>(json, "partner_id"),
        .assessmentId = json::required<std::int64_t>(json, "assessment_id"),
        .value = json::optional<QString>(json, "value"),
        .leftValue = json::optional<QString>(json, "left_value"),
        .rightValue = json::optional<QString>(json, "right_value"),
    };
}

Json UserAssessmentValue::toJson() const {
    return Json{{"id", id},
                {"user_id", text(userId)},
                {"nuvra_user_id", nuvraUserId},
                {"partner_id", partnerId},
                {"assessment_id", assessmentId},
                {"value", orNull(value)},
                {"left_value", orNull(leftValue)},
                {"right_value", orNull(rightValue)}};
}

QString UserAssessmentValue::toString() const {
    return QStringLiteral("UserAssessmentValue(id: %1, userId: %2, nuvraUserId: %3, partnerId: %4, "
                          "assessmentId: %5, value: %6, leftValue: %7, rightValue: %8)")
        .arg(QString::number(id), userId, QString::number(nuvraUserId), QString::number(partnerId),
             QString::number(assessmentId), show(value), show(leftValue), show(rightValue));
}

// ---- AssessmentSerie ----

AssessmentSerie AssessmentSerie::fromJson(const Json &json) {
    object(json, "assessment_series[]");
    return AssessmentSerie{
        .id = json::required<std::int64_t>(json, "id"),
        .name = json::required<QString>(json, "name"),
        .order = json::valueOr<std::int64_t>(json, "order", 0),
        .description = json::required<QString>(json, "description"),
        .thumbnailUrl = json::required<QString>(json, "thumbnail_url"),
    };
}

Json AssessmentSerie::toJson() const {
    return Json{{"id", id},
                {"name", text(name)},
                {"order", order},
                {"description", text(description)},
                {"thumbnail_url", text(thumbnailUrl)}};
}

QString AssessmentSerie::toString() const {
    return QStringLiteral(
               "AssessmentSerie(id: %1, name: %2, order: %3, description: %4, thumbnailUrl: %5)")
        .arg(QString::number(id), name, QString::number(order), description, thumbnailUrl);
}

// ---- api::AssessmentCategory ----

api::AssessmentCategory api::AssessmentCategory::fromJson(const Json &json) {
    object(json, "assessment_categories[]");
    return AssessmentCategory{
        .id = json::required<std::int64_t>(json, "id"),
        .name = json::required<QString>(json, "name"),
        .order = json::valueOr<std::int64_t>(json, "order", 0),
        .assessmentSeries = readList<AssessmentSerie>(
            member(json, "assessment_series"), "assessment_series", &AssessmentSerie::fromJson),
    };
}

Json api::AssessmentCategory::toJson() const {
    return Json{{"id", id},
                {"name", text(name)},
                {"order", order},
                {"assessment_series", writeList(assessmentSeries)}};
}

QString api::AssessmentCategory::toString() const {
    return QStringLiteral("AssessmentCategory(id: %1, name: %2, order: %3, assessmentSeries: %4)")
        .arg(QString::number(id), name, QString::number(order), showList(assessmentSeries));
}

// ---- AssessmentsDimensions ----

AssessmentsDimensions AssessmentsDimensions::fromJson(const Json &json) {
    object(json, "assessments dimensions");
    return AssessmentsDimensions{
        .assessmentSeries = readList<AssessmentSerie>(
            member(json, "assessment_series"), "assessment_series", &AssessmentSerie::fromJson),
        .assessmentCategories = readList<api::AssessmentCategory>(
            member(json, "assessment_categories"), "assessment_categories",
            &api::AssessmentCategory::fromJson),
    };
}

Json AssessmentsDimensions::toJson() const {
    return Json{{"assessment_series", writeList(assessmentSeries)},
                {"assessment_categories", writeList(assessmentCategories)}};
}

QString AssessmentsDimensions::toString() const {
    return QStringLiteral("AssessmentsDimensions(assessmentSeries: %1, assessmentCategories: %2)")
        .arg(showList(assessmentSeries), showList(assessmentCategories));
}

} // namespace nuvra
