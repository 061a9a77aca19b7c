#pragma once

// One body segment that the backend flagged for the user, with its traffic-light status.

#include "core/json_read.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace nuvra {

struct UserBodyFlagPatch;

struct UserBodyFlag {
    std::int64_t bodySegmentId = 0;
    // "GREEN", "YELLOW" or "RED" as the backend sends it; kept as received, whatever it is.
    QString status;
    QString label;

    bool operator==(const UserBodyFlag &) const = default;

    // Throws JsonError naming the key when one of the three is absent, null or of another type.
    static UserBodyFlag fromJson(const Json &json);
    // "body_segment_id", "status", "label", in this order.
    Json toJson() const;
    QString toString() const;
    UserBodyFlag copyWith(const UserBodyFlagPatch &patch) const;
};

struct UserBodyFlagPatch {
    std::optional<std::int64_t> bodySegmentId;
    std::optional<QString> status;
    std::optional<QString> label;
};

} // namespace nuvra
