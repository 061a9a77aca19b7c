/*
 * Converts assessment types and records to and from JSON and text. The types go through one table
 * of names, scanned in either direction. The records hand all their work to the templates in
 * core/record.h, which follow each record's own field table, so a change of key or field belongs
 * in that table and not here.
 */
#include "data/assessments/assessments_records.h"

namespace nuvra {

namespace {

struct TypeName {
    AssessmentType type;
    std::string_view text;
};
// The texts are matched exactly, case and punctuation included: "Drop-down" reads as dropdown,
// while "drop-down" or "Dropdown" matches nothing.
constexpr TypeName kTypeNames[] = {
    {AssessmentType::dropdown, "Drop-down"},
    {AssessmentType::videoSlider, "Video-Slider"},
    {AssessmentType::multipleChoice, "Multiple Choice"},
    {AssessmentType::discreteSlider, "Discrete slider"},
};

} // namespace

// A type without a table entry gives a null QString, not an error.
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

// Stricter than assessmentTypeFromJson: text outside the table becomes a JsonError, which names
// the key but not the text.
AssessmentType AssessmentTypeText::fromJson(const Json &value, std::string_view key) {
    const auto type = assessmentTypeFromJson(json::as<std::string>(value, key));
    if (!type)
        throw JsonError("unknown \"" + std::string(key) + "\"");
    return *type;
}

Json AssessmentTypeText::toJson(AssessmentType type) {
    return assessmentTypeToJson(type).toStdString();
}

// Where this codec is named for a field, records::text finds this method and uses it; the default
// text form has no case for an enum and would not compile.
QString AssessmentTypeText::toString(AssessmentType type) {
    return assessmentTypeToJson(type);
}

// A record nested in another is read by records::read directly, not through this method, so logic
// added here would not reach nested values. The same holds for toJson and toString.
AvailableAssessmentValue AvailableAssessmentValue::fromJson(const Json &json) {
    return records::read<AvailableAssessmentValue>(json);
}

Json AvailableAssessmentValue::toJson() const {
    return records::write(*this);
}

QString AvailableAssessmentValue::toString() const {
    return records::text(*this);
}

Assessment Assessment::fromJson(const Json &json) {
    return records::read<Assessment>(json);
}

Json Assessment::toJson() const {
    return records::write(*this);
}

QString Assessment::toString() const {
    return records::text(*this);
}

UserAssessmentValue UserAssessmentValue::fromJson(const Json &json) {
    return records::read<UserAssessmentValue>(json);
}

Json UserAssessmentValue::toJson() const {
    return records::write(*this);
}

QString UserAssessmentValue::toString() const {
    return records::text(*this);
}

AssessmentSeriesRecord AssessmentSeriesRecord::fromJson(const Json &json) {
    return records::read<AssessmentSeriesRecord>(json);
}

Json AssessmentSeriesRecord::toJson() const {
    return records::write(*this);
}

QString AssessmentSeriesRecord::toString() const {
    return records::text(*this);
}

AssessmentCategoryRecord AssessmentCategoryRecord::fromJson(const Json &json) {
    return records::read<AssessmentCategoryRecord>(json);
}

Json AssessmentCategoryRecord::toJson() const {
    return records::write(*this);
}

QString AssessmentCategoryRecord::toString() const {
    return records::text(*this);
}

AssessmentsDimensions AssessmentsDimensions::fromJson(const Json &json) {
    return records::read<AssessmentsDimensions>(json);
}

Json AssessmentsDimensions::toJson() const {
    return records::write(*this);
}

QString AssessmentsDimensions::toString() const {
    return records::text(*this);
}

} // namespace nuvra
