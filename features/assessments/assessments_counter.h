#pragma once

// "3/8 complete": entries of the assessments list that are done, of all entries.

#include "core/provider.h"
#include "data/assessments/assessment_info.h"

namespace nuvra {

struct AssessmentsCounter {
    int completed = 0;
    int total = 0;
    bool operator==(const AssessmentsCounter &) const = default;
    QString text() const;
};

// A series counts as one entry; entries listed in two sections count twice.
AssessmentsCounter countAssessments(const std::vector<AssessmentCategory> &categories);

// 0/0 while the list loads or failed.
extern const Provider<AssessmentsCounter> assessmentsCounterProvider;

} // namespace nuvra
