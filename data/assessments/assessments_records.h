#pragma once

// Assessments as the backend sends them: the assessment with its answer choices, the answers
// stored for a user, and the layout of series and categories of the assessments list.
//
// Every reader throws JsonError on the first key it cannot read, so one bad record makes the
// whole answer unreadable. Writers keep the keys in the backend's order.

#include "core/record.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace nuvra {

// The kind of answer input of an assessment.
enum class AssessmentType { dropdown, videoSlider, multipleChoice, discreteSlider };

// "Drop-down", "Video-Slider", "Multiple Choice", "Discrete slider".
QString assessmentTypeToJson(AssessmentType type);
// Exact texts only; anything else is none.
std::optional<AssessmentType> assessmentTypeFromJson(std::string_view text);

// An assessment type as its JSON text, in JSON and in the text form; any other text is a
// JsonError.
struct AssessmentTypeText {
    static AssessmentType fromJson(const Json &value, std::string_view key);
    static Json toJson(AssessmentType type);
    static QString toString(AssessmentType type);
};

// One answer choice.
struct AvailableAssessmentValue {
    std::int64_t id = 0;
    QString description;
    std::int64_t assessmentId = 0;
    QString value; // what is recorded when this choice is taken
    QString assessmentValueImage;

    static constexpr auto fields = records::describe(
        "AvailableAssessmentValue", records::field<"id">(&AvailableAssessmentValue::id),
        records::field<"description">(&AvailableAssessmentValue::description),
        records::field<"assessmentId">(&AvailableAssessmentValue::assessmentId),
        records::field<"value">(&AvailableAssessmentValue::value),
        records::field<"assessmentValueImage">(&AvailableAssessmentValue::assessmentValueImage)
            .optional());

    bool operator==(const AvailableAssessmentValue &) const = default;
    static AvailableAssessmentValue fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

struct Assessment {
    std::int64_t id = 0;
    std::int64_t partnerId = 0;
    QString label;
    QString assessmentThumbnail;
    QString assessmentVideo; // "" when it has none
    AssessmentType assessmentType = AssessmentType::dropdown;
    std::optional<std::int64_t> assessmentSeriesId;
    std::optional<std::int64_t> assessmentCategoryId;
    QStringList cues;
    QString description;
    std::vector<AvailableAssessmentValue> availableAssessmentValues;
    bool isBilateral = false;
    bool isCompleted = false; // never read from JSON; the repository sets it
    QString assessmentQuestion;
    QString answeringDirections;
    std::int64_t subAssessmentOrder = 0;
    std::optional<std::int64_t> primaryAssessmentId;

    // Sixteen keys in JSON, without isCompleted.
    static constexpr auto fields = records::describe(
        "Assessment", records::field<"id">(&Assessment::id),
        records::field<"partnerId">(&Assessment::partnerId),
        records::field<"label">(&Assessment::label),
        records::field<"assessmentThumbnail">(&Assessment::assessmentThumbnail).optional(),
        records::field<"assessmentVideo">(&Assessment::assessmentVideo).optional(),
        records::field<"assessmentType", AssessmentTypeText>(&Assessment::assessmentType),
        records::field<"assessmentSeriesId">(&Assessment::assessmentSeriesId),
        records::field<"assessmentCategoryId">(&Assessment::assessmentCategoryId),
        records::field<"cues">(&Assessment::cues),
        records::field<"description">(&Assessment::description),
        records::field<"availableAssessmentValues">(&Assessment::availableAssessmentValues),
        records::field<"isBilateral">(&Assessment::isBilateral),
        records::field<"isCompleted">(&Assessment::isCompleted).unwritten(),
        records::field<"assessmentQuestion">(&Assessment::assessmentQuestion).optional(),
        records::field<"answeringDirections">(&Assessment::answeringDirections).optional(),
        records::field<"subAssessmentOrder">(&Assessment::subAssessmentOrder).optional(),
        records::field<"primaryAssessmentId">(&Assessment::primaryAssessmentId));

    bool hasVideo() const { return !assessmentVideo.isEmpty(); }

    bool operator==(const Assessment &) const = default;
    static Assessment fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

// One answer the backend has stored for a user. Absent texts stay absent.
struct UserAssessmentValue {
    std::int64_t id = 0;
    QString userId;
    std::int64_t nuvraUserId = 0;
    std::int64_t partnerId = 0;
    std::int64_t assessmentId = 0;
    std::optional<QString> value;
    std::optional<QString> leftValue;
    std::optional<QString> rightValue;

    static constexpr auto fields =
        records::describe("UserAssessmentValue", records::field<"id">(&UserAssessmentValue::id),
                          records::field<"userId">(&UserAssessmentValue::userId),
                          records::field<"nuvraUserId">(&UserAssessmentValue::nuvraUserId),
                          records::field<"partnerId">(&UserAssessmentValue::partnerId),
                          records::field<"assessmentId">(&UserAssessmentValue::assessmentId),
                          records::field<"value">(&UserAssessmentValue::value),
                          records::field<"leftValue">(&UserAssessmentValue::leftValue),
                          records::field<"rightValue">(&UserAssessmentValue::rightValue));

    bool operator==(const UserAssessmentValue &) const = default;
    static UserAssessmentValue fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

// A series of assessments as the backend's layout lists it.
struct AssessmentSeriesRecord {
    std::int64_t id = 0;
    QString name;
    std::int64_t order = 0;
    QString description;
    QString thumbnailUrl;

    static constexpr auto fields = records::describe(
        "AssessmentSeriesRecord", records::field<"id">(&AssessmentSeriesRecord::id),
        records::field<"name">(&AssessmentSeriesRecord::name),
        records::field<"order">(&AssessmentSeriesRecord::order).optional(),
        records::field<"description">(&AssessmentSeriesRecord::description),
        records::field<"thumbnailUrl">(&AssessmentSeriesRecord::thumbnailUrl));

    bool operator==(const AssessmentSeriesRecord &) const = default;
    static AssessmentSeriesRecord fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

// A category as the backend's layout lists it (the list's sections, built from these, are
// AssessmentCategory).
struct AssessmentCategoryRecord {
    std::int64_t id = 0;
    QString name;
    std::int64_t order = 0;
    std::vector<AssessmentSeriesRecord> assessmentSeries;

    static constexpr auto fields = records::describe(
        "AssessmentCategoryRecord", records::field<"id">(&AssessmentCategoryRecord::id),
        records::field<"name">(&AssessmentCategoryRecord::name),
        records::field<"order">(&AssessmentCategoryRecord::order).optional(),
        records::field<"assessmentSeries">(&AssessmentCategoryRecord::assessmentSeries));

    bool operator==(const AssessmentCategoryRecord &) const = default;
    static AssessmentCategoryRecord fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

struct AssessmentsDimensions {
    std::vector<AssessmentSeriesRecord> assessmentSeries;
    std::vector<AssessmentCategoryRecord> assessmentCategories;

    static constexpr auto fields = records::describe(
        "AssessmentsDimensions",
        records::field<"assessmentSeries">(&AssessmentsDimensions::assessmentSeries),
        records::field<"assessmentCategories">(&AssessmentsDimensions::assessmentCategories));

    bool operator==(const AssessmentsDimensions &) const = default;
    static AssessmentsDimensions fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

} // namespace nuvra
