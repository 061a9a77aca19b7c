#pragma once

// The sections and entries of the assessments list, built by the assessments repository from
// the backend's assessments and layout.

#include "data/assessments/assessments_records.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace nuvra {

// One entry of the list: a single assessment (assessmentId) or a whole series
// (assessmentSerieId); exactly one of the two is present.
struct AssessmentInfo {
    std::int64_t id = 0;
    QString name;
    std::int64_t order = 0;
    QString description;
    QString thumbnailUrl;
    bool isCompleted = false;
    std::optional<std::int64_t> assessmentSerieId;
    std::optional<std::int64_t> assessmentId;
    // A series' assessments in list order; empty for a single assessment. Not compared.
    std::vector<Assessment> assessments;
    // A single assessment's own record, as the list read it, so that opening the entry needs no
    // second fetch. Not compared.
    std::optional<Assessment> record;

    bool operator==(const AssessmentInfo &other) const {
        return id == other.id && name == other.name && order == other.order &&
               description == other.description && thumbnailUrl == other.thumbnailUrl &&
               isCompleted == other.isCompleted && assessmentSerieId == other.assessmentSerieId &&
               assessmentId == other.assessmentId;
    }
    QString toString() const;

    static AssessmentInfo forAssessment(const Assessment &assessment);
};

// One section of the list; the implicit section of a layout without categories has id 0 and
// the name "" (no heading).
struct AssessmentCategory {
    std::int64_t id = 0;
    QString name;
    std::int64_t order = 0;
    std::vector<AssessmentInfo> assessmentInfos;

    bool operator==(const AssessmentCategory &) const = default;
    QString toString() const;
};

} // namespace nuvra
