#pragma once

// A usage event posted to the backend ("assessment_started", "workout_completed", ...).

#include "core/record.h"

#include <QString>

#include <optional>

namespace nuvra {

struct UserEvent {
    QString userId;
    QString name;
    std::optional<QString> refType;
    std::optional<Json> refId;
    // An object when present.
    std::optional<Json> properties;

    // All five keys in this order, absent values as null.
    static constexpr auto fields = records::describe(
        "UserEvent", records::field<"userId">(&UserEvent::userId),
        records::field<"name">(&UserEvent::name), records::field<"refType">(&UserEvent::refType),
        records::field<"refId">(&UserEvent::refId),
        records::field<"properties">(&UserEvent::properties));

    // Two events are the same event whatever their properties.
    bool operator==(const UserEvent &other) const {
        return userId == other.userId && name == other.name && refType == other.refType &&
               refId == other.refId;
    }

    Json toJson() const;
    QString toString() const;
};

} // namespace nuvra
