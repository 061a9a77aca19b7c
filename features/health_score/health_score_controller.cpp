#include "features/health_score/health_score_controller.h"

#include "bridge/module_keys_manager.h"
#include "data/health_score/health_score_repository.h"

namespace nuvra {

std::vector<UserBodyFlag> previewOf(const std::vector<UserBodyFlag> &all) {
    if (all.size() <= 4)
        return all;
    return {all.begin(), all.begin() + 3};
}

QCoro::Task<HealthScoreState> HealthScoreController::build() {
    const QString userId = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    const auto repository = ref().watch(healthScoreRepositoryProvider);
    const std::uint64_t build = ++m_builds;

    const int score = co_await repository->getUserHealthScore(userId);
    std::vector<UserBodyFlag> flags = co_await repository->getUserBodyFlags(userId);
    std::vector<UserBodyFlag> preview = previewOf(flags);
    HealthScoreState loaded{
        .score = score, .userBodyFlags = preview, .totalBodyFlags = int(flags.size())};
    // The lists belong to the user shown now: an earlier build that ends late changes nothing,
    // and a rebuild replaces them rather than adding to them.
    if (build == m_builds) {
        m_allFlags = std::move(flags);
        m_preview = std::move(preview);
    }
    co_return loaded;
}

void HealthScoreController::setList(bool showAll) {
    if (!mounted() || !state().hasData())
        return;
    HealthScoreState shown = *state().value();
    shown.userBodyFlags = showAll ? m_allFlags : m_preview;
    setData(std::move(shown));
}

} // namespace nuvra
