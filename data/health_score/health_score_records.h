#pragma once

// One body segment that the backend flagged for the user, with its traffic-light status.

#include "core/record.h"

#include <QString>

#include <cstdint>

namespace nuvra {

struct UserBodyFlag {
    std::int64_t bodySegmentId = 0;
    // "GREEN", "YELLOW" or "RED" as the backend sends it; kept as received, whatever it is.
    QString status;
    QString label;

    // All three keys are required.
    static constexpr auto fields = records::describe(
        "UserBodyFlag", records::field<"bodySegmentId">(&UserBodyFlag::bodySegmentId),
        records::field<"status">(&UserBodyFlag::status),
        records::field<"label">(&UserBodyFlag::label));

    bool operator==(const UserBodyFlag &) const = default;

    static UserBodyFlag fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
};

} // namespace nuvra
