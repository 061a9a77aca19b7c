/*
 * Converts the health score state to and from JSON and text through the field list declared with
 * it.
 */
#include "features/health_score/health_score_state.h"

namespace nuvra {

HealthScoreState HealthScoreState::fromJson(const Json &json) {
    return records::read<HealthScoreState>(json);
}

Json HealthScoreState::toJson() const {
    return records::write(*this);
}

QString HealthScoreState::toString() const {
    return records::text(*this);
}

} // namespace nuvra
