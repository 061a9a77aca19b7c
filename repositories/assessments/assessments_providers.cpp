/*
 * Wires assessments into the provider graph: one kept-alive repository is built on the API client,
 * and two asynchronous providers fetch through it, one assessment per id and the category list for
 * the user id found in the module keys.
 */
#include "repositories/assessments/assessments_providers.h"

#include "bridge/client_providers.h"
#include "bridge/module_keys_manager.h"

namespace nuvra {

const Provider<std::shared_ptr<AssessmentsRepository>> assessmentsRepositoryProvider =
    Provider<std::shared_ptr<AssessmentsRepository>>::keepAlive([](Ref &ref) {
        return std::make_shared<AssessmentsRepository>(ref.watch(apiClientProvider));
    });

const Family<AsyncProvider<Assessment>, std::int64_t> getAssessmentProvider =
    AsyncProvider<Assessment>::family<std::int64_t>(
        [](Ref &ref, std::int64_t id) -> QCoro::Task<Assessment> {
            const auto repository = ref.read(assessmentsRepositoryProvider);
            co_return co_await repository->getAssessment(id);
        });

const AsyncProvider<std::vector<AssessmentCategory>> assessmentsProvider =
    AsyncProvider<std::vector<AssessmentCategory>>(
        [](Ref &ref) -> QCoro::Task<std::vector<AssessmentCategory>> {
            // Selects only the user id, the one module key the request depends on, and takes it
            // before the coroutine first suspends.
            const QString userId = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
            const auto repository = ref.read(assessmentsRepositoryProvider);
            co_return co_await repository->getAssessmentCategories(userId);
        });

} // namespace nuvra
