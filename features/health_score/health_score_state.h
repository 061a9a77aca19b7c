#pragma once

// What the health score screen shows: the score, the flags shown now and how many there are.

#include "data/health_score/health_score_records.h"

#include <optional>
#include <vector>

namespace nuvra {

struct HealthScoreStatePatch;

struct HealthScoreState {
    // 0 when the backend has none.
    int score = 0;
    // The flags to show now: the preview or all of them.
    std::vector<UserBodyFlag> userBodyFlags;
    // How many flags the backend returned in all.
    int totalBodyFlags = 0;

    bool operator==(const HealthScoreState &) const = default;

    // "score", "user_body_flags", "total_body_flags"; throws JsonError naming a bad key.
    static HealthScoreState fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    HealthScoreState copyWith(const HealthScoreStatePatch &patch) const;
};

struct HealthScoreStatePatch {
    std::optional<int> score;
    std::optional<std::vector<UserBodyFlag>> userBodyFlags;
    std::optional<int> totalBodyFlags;
};

} // namespace nuvra
