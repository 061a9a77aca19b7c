/*
 * Finds the assessment that follows a given one within its section. The provider runs the plain
 * search over the loaded list and, because it watches that list, gives a new result when the list
 * changes.
 */
#include "features/assessment/next_assessment.h"

#include "data/assessments/assessments_providers.h"

namespace nuvra {

std::optional<std::int64_t> nextAssessmentId(const std::vector<AssessmentCategory> &categories,
                                             std::int64_t assessmentId) {
    // With the entries 4, 7 and 9 in a section, 7 gives 9, and 9 gives none: later sections are
    // not tried.
    for (const auto &category : categories) {
        const auto &entries = category.assessmentInfos;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].assessmentId != assessmentId)
                continue;
            // Found in this section: its next entry, whatever it is, or none after the last.
            if (i + 1 >= entries.size())
                return std::nullopt;
            return entries[i + 1].assessmentId;
        }
    }
    return std::nullopt;
}

const Family<Provider<std::optional<std::int64_t>>, std::int64_t> nextAssessmentIdProvider =
    Provider<std::optional<std::int64_t>>::family<std::int64_t>(
        [](Ref &ref, std::int64_t id) -> std::optional<std::int64_t> {
            // Checked before the watch, since watching would itself bring the list to life and
            // fetch it.
            if (!ref.exists(assessmentsProvider))
                return std::nullopt;
            const auto list = ref.watch(assessmentsProvider);
            if (!list.hasData())
                return std::nullopt;
            return nextAssessmentId(*list.value(), id);
        });

} // namespace nuvra
