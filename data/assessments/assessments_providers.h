#pragma once

// The assessments repository and the two loads the screens watch.

#include "core/provider.h"
#include "data/assessments/assessments_repository.h"

#include <memory>
#include <vector>

namespace nuvra {

// Kept alive; a new REST client gives a new repository.
extern const Provider<std::shared_ptr<AssessmentsRepository>> assessmentsRepositoryProvider;

// The record of assessment `id` among the list's entries (single or in a series), if there.
std::optional<Assessment> assessmentFromList(const std::vector<AssessmentCategory> &categories,
                                             std::int64_t id);

// One assessment by id, taken from the loaded list when it holds it; dropped when unwatched.
extern const Family<AsyncProvider<Assessment>, std::int64_t> getAssessmentProvider;

// The sections of the assessments list for the current user; dropped when unwatched, and
// invalidated by every successful submission so that the check marks follow.
extern const AsyncProvider<std::vector<AssessmentCategory>> assessmentsProvider;

} // namespace nuvra
