#pragma once

// The health score screen's state: the score and the body flags of the current user, and which
// of the flags are shown (a preview, or all of them after "SEE ALL").

#include "core/provider.h"
#include "data/health_score/health_score_records.h"
#include "features/health_score/health_score_state.h"

#include <vector>

namespace nuvra {

// The flags shown before the user asks for all: all of them up to 4, else the first 3.
std::vector<UserBodyFlag> previewOf(const std::vector<UserBodyFlag> &all);

class HealthScoreController : public AsyncNotifier<HealthScoreState> {
public:
    // Fetches the score, then the flags, for the watched user id.
    QCoro::Task<HealthScoreState> build() override;

    // Shows all flags or the preview again; fetches nothing. Ignored until data is at hand.
    void setList(bool showAll);

    const std::vector<UserBodyFlag> &allFlags() const { return m_allFlags; }
    const std::vector<UserBodyFlag> &preview() const { return m_preview; }

private:
    std::vector<UserBodyFlag> m_allFlags;
    std::vector<UserBodyFlag> m_preview;
    // Builds started so far; only the latest may set the lists.
    std::uint64_t m_builds = 0;
};

// Rebuilt when the user id changes; dropped when no screen watches it.
inline const auto healthScoreControllerProvider = AsyncNotifierProvider<HealthScoreController>();

} // namespace nuvra
