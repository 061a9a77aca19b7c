#pragma once

// The usage counters of one visit, handed to the host when the user leaves.

#include "core/record.h"

#include <QString>

#include <cstddef>

namespace nuvra {

struct UsageData {
    int assessmentsStarted = 0;
    int assessmentsSubmitted = 0;
    int exercisesViewed = 0; // nothing raises it; always sent as 0
    int workoutsStarted = 0;
    int workoutsCompleted = 0;

    // Keys as the host reads them, which are the field names.
    static constexpr auto fields = records::describe(
        "UsageData",
        records::field<"assessmentsStarted">(&UsageData::assessmentsStarted).nameAsKey(),
        records::field<"assessmentsSubmitted">(&UsageData::assessmentsSubmitted).nameAsKey(),
        records::field<"exercisesViewed">(&UsageData::exercisesViewed).nameAsKey(),
        records::field<"workoutsStarted">(&UsageData::workoutsStarted).nameAsKey(),
        records::field<"workoutsCompleted">(&UsageData::workoutsCompleted).nameAsKey());

    // The five counters under their keys, in this order.
    Json toMap() const;
    // The JSON text of toMap(), without spaces.
    QString toJson() const;
    QString toString() const;

    bool operator==(const UsageData &) const = default;
    std::size_t hash() const;
};

} // namespace nuvra
