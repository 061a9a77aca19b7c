#include "bridge/usage_data.h"

#include <functional>

namespace nuvra {

Json UsageData::toMap() const {
    Json map = Json::object();
    map["assessmentsStarted"] = assessmentsStarted;
    map["assessmentsSubmitted"] = assessmentsSubmitted;
    map["exercisesViewed"] = exercisesViewed;
    map["workoutsStarted"] = workoutsStarted;
    map["workoutsCompleted"] = workoutsCompleted;
    return map;
}

QString UsageData::toJson() const {
    return QString::fromStdString(toMap().dump());
}

QString UsageData::toString() const {
    return QStringLiteral("UsageData(assessmentsStarted: %1, assessmentsSubmitted: %2, "
                          "exercisesViewed: %3, workoutsStarted: %4, workoutsCompleted: %5)")
        .arg(assessmentsStarted)
        .arg(assessmentsSubmitted)
        .arg(exercisesViewed)
        .arg(workoutsStarted)
        .arg(workoutsCompleted);
}

UsageData UsageData::copyWith(const Patch &p) const {
    UsageData d = *this;
    d.assessmentsStarted = p.assessmentsStarted.value_or(d.assessmentsStarted);
    d.assessmentsSubmitted = p.assessmentsSubmitted.value_or(d.assessmentsSubmitted);
    d.workoutsStarted = p.workoutsStarted.value_or(d.workoutsStarted);
    d.workoutsCompleted = p.workoutsCompleted.value_or(d.workoutsCompleted);
    return d;
}

std::size_t UsageData::hash() const {
    const std::hash<int> h;
    return h(assessmentsStarted) ^ h(assessmentsSubmitted) ^ h(exercisesViewed) ^
           h(workoutsStarted) ^ h(workoutsCompleted);
}

} // namespace nuvra
