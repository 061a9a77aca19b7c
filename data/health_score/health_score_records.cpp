#include "data/health_score/health_score_records.h"

namespace nuvra {

UserBodyFlag UserBodyFlag::fromJson(const Json &json) {
    json::asObject(json, "user body flag");
    return UserBodyFlag{
        .bodySegmentId = json::required<std::int64_t>(json, "body_segment_id"),
        .status = json::required<QString>(json, "status"),
        .label = json::required<QString>(json, "label"),
    };
}

Json UserBodyFlag::toJson() const {
    return Json{{"body_segment_id", bodySegmentId},
                {"status", status.toStdString()},
                {"label", label.toStdString()}};
}

QString UserBodyFlag::toString() const {
    return QStringLiteral("UserBodyFlag(bodySegmentId: %1, status: %2, label: %3)")
        .arg(QString::number(bodySegmentId), status, label);
}

UserBodyFlag UserBodyFlag::copyWith(const UserBodyFlagPatch &patch) const {
    return UserBodyFlag{
        .bodySegmentId = patch.bodySegmentId.value_or(bodySegmentId),
        .status = patch.status.value_or(status),
        .label = patch.label.value_or(label),
    };
}

} // namespace nuvra
