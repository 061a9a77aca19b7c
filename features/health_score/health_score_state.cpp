#include "features/health_score/health_score_state.h"

#include <QStringList>

namespace nuvra {

HealthScoreState HealthScoreState::fromJson(const Json &json) {
    json::asObject(json, "health score state");
    if (!json.contains("user_body_flags"))
        throw JsonError("missing required key \"user_body_flags\"");
    std::vector<UserBodyFlag> flags;
    const Json &list = json.at("user_body_flags");
    if (!list.is_array())
        throw JsonError("\"user_body_flags\" must be array, got " + json::typeName(list));
    flags.reserve(list.size());
    for (const auto &flag : list)
        flags.push_back(UserBodyFlag::fromJson(flag));
    return HealthScoreState{
        .score = json::required<int>(json, "score"),
        .userBodyFlags = std::move(flags),
        .totalBodyFlags = json::required<int>(json, "total_body_flags"),
    };
}

Json HealthScoreState::toJson() const {
    Json flags = Json::array();
    for (const auto &flag : userBodyFlags)
        flags.push_back(flag.toJson());
    return Json{{"score", score}, {"user_body_flags", flags}, {"total_body_flags", totalBodyFlags}};
}

QString HealthScoreState::toString() const {
    QStringList flags;
    for (const auto &flag : userBodyFlags)
        flags << flag.toString();
    return QStringLiteral("HealthScoreState(score: %1, userBodyFlags: [%2], totalBodyFlags: %3)")
        .arg(QString::number(score), flags.join(QStringLiteral(", ")),
             QString::number(totalBodyFlags));
}

HealthScoreState HealthScoreState::copyWith(const HealthScoreStatePatch &patch) const {
    return HealthScoreState{
        .score = patch.score.value_or(score),
        .userBodyFlags = patch.userBodyFlags.value_or(userBodyFlags),
        .totalBodyFlags = patch.totalBodyFlags.value_or(totalBodyFlags),
    };
}

} // namespace nuvra
