#pragma once

// The usage counters of one visit, handed to the host when the user leaves.

#include "core/json_read.h"

#include <QString>

#include <optional>

namespace nuvra {

struct UsageData {
    int assessmentsStarted = 0;
    int assessmentsSubmitted = 0;
    int exercisesViewed = 0; // nothing raises it; always sent as 0
    int workoutsStarted = 0;
    int workoutsCompleted = 0;

    // The five counters under their keys, in this order.
    Json toMap() const;
    // The JSON text of toMap(), without spaces.
    QString toJson() const;
    QString toString() const;

    struct Patch {
        std::optional<int> assessmentsStarted;
        std::optional<int> assessmentsSubmitted;
        std::optional<int> workoutsStarted;
        std::optional<int> workoutsCompleted;
    };
    UsageData copyWith(const Patch &patch) const;

    bool operator==(const UsageData &) const = default;
    std::size_t hash() const;
};

} // namespace nuvra
