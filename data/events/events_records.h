#pragma once

// A usage event posted to the backend ("assessment_started", "workout_completed", ...).

#include "core/json_read.h"

#include <QString>

#include <optional>

namespace nuvra {

struct UserEventPatch;

struct UserEvent {
    QString userId;
    QString name;
    std::optional<QString> refType;
    std::optional<Json> refId;
    // An object when present.
    std::optional<Json> properties;

    // Two events are the same event whatever their properties.
    bool operator==(const UserEvent &other) const {
        return userId == other.userId && name == other.name && refType == other.refType &&
               refId == other.refId;
    }

    // All five keys in this order, absent values as null.
    Json toJson() const;
    QString toString() const;
    UserEvent copyWith(const UserEventPatch &patch) const;
};

struct UserEventPatch {
    std::optional<QString> userId;
    std::optional<QString> name;
    std::optional<QString> refType;
    std::optional<Json> refId;
    std::optional<Json> properties;
};

} // namespace nuvra
