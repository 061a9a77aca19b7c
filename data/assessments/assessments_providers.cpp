/*
 * Wires the assessments repository to two asynchronous loads: the sectioned list for the current
 * user and one assessment by id. A single assessment is looked up in the list first, if that is
 * there, and fetched from the repository otherwise. A new REST client rebuilds the repository, but
 * neither load restarts for it, since both read the repository without watching it.
 */
#include "data/assessments/assessments_providers.h"

#include "bridge/client_providers.h"
#include "bridge/module_keys_manager.h"

namespace nuvra {

std::optional<Assessment> assessmentFromList(const std::vector<AssessmentCategory> &categories,
                                             std::int64_t id) {
    for (const auto &category : categories)
        for (const auto &entry : category.assessmentInfos) {
            // Matches the record's own id rather than entry.id; an entry with no match here is
            // then searched through its series list.
            if (entry.record && entry.record->id == id)
                return entry.record;
            for (const auto &assessment : entry.assessments)
                if (assessment.id == id)
                    return assessment;
        }
    return std::nullopt;
}

const Provider<std::shared_ptr<AssessmentsRepository>> assessmentsRepositoryProvider =
    Provider<std::shared_ptr<AssessmentsRepository>>::keepAlive([](Ref &ref) {
        return std::make_shared<AssessmentsRepository>(ref.watch(apiClientProvider));
    });

const Family<AsyncProvider<Assessment>, std::int64_t> getAssessmentProvider =
    AsyncProvider<Assessment>::family<std::int64_t>(
        [](Ref &ref, std::int64_t id) -> QCoro::Task<Assessment> {
            // The loaded list already holds the records of its entries: opening one of them
            // takes it from there. Read, not watched: the list's reload after a submission
            // must not replace the assessment being answered.
            if (ref.exists(assessmentsProvider)) {
                // A list that has no data or lacks the id falls through to the fetch below;
                // nothing here waits for the list.
                const auto list = ref.read(assessmentsProvider);
                if (list.hasData())
                    if (auto held = assessmentFromList(*list.value(), id))
                        co_return *std::move(held);
            }
            const auto repository = ref.read(assessmentsRepositoryProvider);
            co_return co_await repository->getAssessment(id);
        });

const AsyncProvider<std::vector<AssessmentCategory>> assessmentsProvider =
    AsyncProvider<std::vector<AssessmentCategory>>(
        [](Ref &ref) -> QCoro::Task<std::vector<AssessmentCategory>> {
            // Selecting userId means that a change to another module key does not reload the list.
            const QString userId = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
            const auto repository = ref.read(assessmentsRepositoryProvider);
            co_return co_await repository->getAssessmentCategories(userId);
        });

} // namespace nuvra
