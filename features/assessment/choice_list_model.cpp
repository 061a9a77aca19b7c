/*
 * Turns an assessment's available values into the rows its answer inputs show, one row per value
 * in the same order, with each description passed through shownText on the way.
 */
#include "features/assessment/choice_list_model.h"

#include "theme/text_helpers.h"

namespace nuvra {

std::vector<ChoiceRow> choiceRowsOf(const Assessment &assessment) {
    std::vector<ChoiceRow> rows;
    rows.reserve(assessment.availableAssessmentValues.size());
    for (const auto &choice : assessment.availableAssessmentValues)
        rows.push_back({.choiceId = int(choice.id),
                        .description = shownText(choice.description),
                        .value = choice.value,
                        .image = choice.assessmentValueImage});
    return rows;
}

} // namespace nuvra
