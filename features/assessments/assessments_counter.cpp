/*
 * Counts the entries of all sections and how many are completed, for a text such as "2/5
 * complete". The provider watches the list, so the counter follows each change of it.
 */
#include "features/assessments/assessments_counter.h"

#include "data/assessments/assessments_providers.h"

#include <QCoreApplication>

namespace nuvra {

QString AssessmentsCounter::text() const {
    return QCoreApplication::translate("AssessmentsCounter", "%1/%2 complete")
        .arg(completed)
        .arg(total);
}

AssessmentsCounter countAssessments(const std::vector<AssessmentCategory> &categories) {
    AssessmentsCounter counter;
    for (const auto &category : categories)
        for (const auto &info : category.assessmentInfos) {
            // An entry counts once, so a series adds one however many questions it has.
            ++counter.total;
            counter.completed += info.isCompleted ? 1 : 0;
        }
    return counter;
}

const Provider<AssessmentsCounter> assessmentsCounterProvider =
    Provider<AssessmentsCounter>([](Ref &ref) {
        const auto list = ref.watch(assessmentsProvider);
        // Without data the counter is a default one.
        return list.hasData() ? countAssessments(*list.value()) : AssessmentsCounter{};
    });

} // namespace nuvra
