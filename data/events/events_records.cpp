#include "data/events/events_records.h"

namespace nuvra {

namespace {

template <class T> Json orNull(const std::optional<T> &value) {
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return value->toStdString();
    else
        return *value;
}

} // namespace

Json UserEvent::toJson() const {
    return Json{{"user_id", userId.toStdString()},
                {"name", name.toStdString()},
                {"ref_type", orNull(refType)},
                {"ref_id", orNull(refId)},
                {"properties", orNull(properties)}};
}

QString UserEvent::toString() const {
    const auto text = [](const std::optional<Json> &value) {
        return value ? QString::fromStdString(value->dump()) : QStringLiteral("null");
    };
    return QStringLiteral("UserEvent(userId: %1, name: %2, refType: %3, refId: %4, properties: %5)")
        .arg(userId, name, refType.value_or(QStringLiteral("null")), text(refId), text(properties));
}

UserEvent UserEvent::copyWith(const UserEventPatch &patch) const {
    return UserEvent{
        .userId = patch.userId.value_or(userId),
        .name = patch.name.value_or(name),
        .refType = patch.refType ? patch.refType : refType,
        .refId = patch.refId ? patch.refId : refId,
        .properties = patch.properties ? patch.properties : properties,
    };
}

} // namespace nuvra
