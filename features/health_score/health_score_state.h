#pragma once

// What the health score screen shows: the score, the flags shown now and how many there are.

#include "data/health_score/health_score_records.h"

#include <vector>

namespace nuvra {

struct HealthScoreState {
    // 0 when the backend has none.
    int score = 0;
    // The flags to show now: the preview or all of them.
    std::vector<UserBodyFlag> userBodyFlags;
    // How many flags the backend returned in all.
    int totalBodyFlags = 0;

    static constexpr auto fields =
        records::describe("HealthScoreState", records::field<"score">(&HealthScoreState::score),
                          records::field<"userBodyFlags">(&HealthScoreState::userBodyFlags),
                          records::field<"totalBodyFlags">(&HealthScoreState::totalBodyFlags));

    bool operator==(const HealthScoreState &) const = default;

    static HealthScoreState fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

} // namespace nuvra
