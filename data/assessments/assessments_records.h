#pragma once

// Assessments as the backend sends them: the assessment with its answer choices, the answers
// stored for a user, and the layout of series and categories of the assessments list.
//
// Every reader throws JsonError on the first key it cannot read, so one bad record makes the
// whole answer unreadable. Writers keep the keys in the backend's order.

#include "core/json_read.h"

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

// A key that the backend sends as a number or as numeric text.
struct JsonStringToInt {
    // A number truncated toward zero; a text that spells a decimal integer (optional sign and
    // digits), or 0 when it spells none; any other value is a JsonError.
    static std::int64_t fromJson(const Json &value);
    // The decimal text: 42 is written as "42".
    static Json toJson(std::int64_t value);
};

// One answer choice.
struct AvailableAssessmentValue {
    std::int64_t id = 0;
    QString description;
    std::int64_t assessmentId = 0;
    QString value; // what is recorded when this choice is taken
    QString assessmentValueImage;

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

    struct Patch {
        std::optional<bool> isCompleted;
    };
    Assessment copyWith(const Patch &patch) const;

    bool hasVideo() const { return !assessmentVideo.isEmpty(); }

    bool operator==(const Assessment &) const = default;
    static Assessment fromJson(const Json &json);
    // Sixteen keys, without isCompleted.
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

    bool operator==(const UserAssessmentValue &) const = default;
    static UserAssessmentValue fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

struct AssessmentSerie {
    std::int64_t id = 0;
    QString name;
    std::int64_t order = 0;
    QString description;
    QString thumbnailUrl;

    bool operator==(const AssessmentSerie &) const = default;
    static AssessmentSerie fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

namespace api {

// A category of the backend's layout (the list's sections are nuvra::AssessmentCategory).
struct AssessmentCategory {
    std::int64_t id = 0;
    QString name;
    std::int64_t order = 0;
    std::vector<AssessmentSerie> assessmentSeries;

    bool operator==(const AssessmentCategory &) const = default;
    static AssessmentCategory fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

} // namespace api

struct AssessmentsDimensions {
    std::vector<AssessmentSerie> assessmentSeries;
    std::vector<api::AssessmentCategory> assessmentCategories;

    bool operator==(const AssessmentsDimensions &) const = default;
    static AssessmentsDimensions fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

// Reads a JSON array of objects with `read`, in order; anything else is a JsonError.
template <class T, class Read>
std::vector<T> readList(const Json &array, std::string_view what, Read read) {
    if (!array.is_array())
        throw JsonError("\"" + std::string(what) + "\" must be array, got " +
                        json::typeName(array));
    std::vector<T> out;
    out.reserve(array.size());
    for (const auto &element : array)
        out.push_back(read(element));
    return out;
}

} // namespace nuvra
