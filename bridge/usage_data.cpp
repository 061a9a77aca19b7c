/*
 * Writes the counters out through the field list in UsageData, except that hash() names each
 * counter itself.
 */
#include "bridge/usage_data.h"

#include <functional>

namespace nuvra {

Json UsageData::toMap() const {
    return records::write(*this);
}

QString UsageData::toJson() const {
    return QString::fromStdString(toMap().dump());
}

QString UsageData::toString() const {
    return records::text(*this);
}

std::size_t UsageData::hash() const {
    const std::hash<int> h;
    // Equal counts cancel out in the XOR: 1, 1, 0, 0, 0 hashes like all zeros.
    return h(assessmentsStarted) ^ h(assessmentsSubmitted) ^ h(exercisesViewed) ^
           h(workoutsStarted) ^ h(workoutsCompleted);
}

} // namespace nuvra
