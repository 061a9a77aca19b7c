#pragma once

// The assessment after another one in its section of the loaded assessments list.

#include "core/provider.h"
#include "data/assessments/assessment_info.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace nuvra {

// The next single-assessment entry after `assessmentId` in the first section that lists it;
// none after the section's last entry, or when the id is not a single-assessment entry.
std::optional<std::int64_t> nextAssessmentId(const std::vector<AssessmentCategory> &categories,
                                             std::int64_t assessmentId);

// None unless the assessments list is alive and loaded; it is never fetched for this.
extern const Family<Provider<std::optional<std::int64_t>>, std::int64_t> nextAssessmentIdProvider;

} // namespace nuvra
