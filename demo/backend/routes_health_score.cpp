#include "demo/backend/demo_backend.h"
#include "demo/backend/routes.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The movement health score and the body flags follow what the user has answered. Each body
// segment of content/health_score.json has a baseline rating from 0 to 1. Assessment id k counts
// for segment (k - 1) mod n, in the file's order; each of its answers rates the segment: a number
// on the assessments' scale from 1 (worst) to 5 (best) as 0 to 1 (clamped), any other text 0.5, a
// two-sided answer the mean of its sides. A segment's rating is the mean of its baseline and its
// answers' ratings; 0.7 or more is "GREEN", 0.45 or more "YELLOW", below that "RED". The score is
// the mean rating of all segments in percent, rounded; with no segments there is no score (null).

namespace nuvra::demo {

namespace {

struct Segment {
    Json id;
    Json label;
    double total = 0;
    int count = 0;
    double rating() const { return count > 0 ? total / count : 0; }
};

std::optional<double> ratingOfText(const Json &value) {
    if (!value.is_string())
        return std::nullopt;
    bool ok = false;
    const double number = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return 0.5;
    return std::clamp((number - 1) / 4.0, 0.0, 1.0);
}

std::optional<double> ratingOf(const Json &answer) {
    if (!answer.is_object())
        return ratingOfText(answer);
    double total = 0;
    int sides = 0;
    for (const char *side : {"left_value", "right_value"}) {
        if (!answer.contains(side))
            continue;
        if (const auto rating = ratingOfText(answer[side])) {
            total += *rating;
            ++sides;
        }
    }
    return sides > 0 ? std::optional(total / sides) : std::nullopt;
}

std::vector<Segment> ratedSegments(const DemoBackend &backend, const QString &userId) {
    std::vector<Segment> segments;
    const Json content = backend.content(QStringLiteral("health_score"));
    for (const auto &entry : content.value("body_segments", Json::array())) {
        Segment segment{entry.at("body_segment_id"), entry.at("label")};
        segment.total = entry.value("baseline", 0.5);
        segment.count = 1;
        segments.push_back(std::move(segment));
    }
    if (segments.empty())
        return segments;
    const Json answers = backend.answers().valuesFor(userId);
    for (const auto &[key, answer] : answers.items()) {
        bool ok = false;
        const qlonglong id = QString::fromStdString(key).toLongLong(&ok);
        const auto rating = ratingOf(answer);
        if (!ok || id < 1 || !rating)
            continue;
        Segment &segment = segments[std::size_t((id - 1) % qlonglong(segments.size()))];
        segment.total += *rating;
        ++segment.count;
    }
    return segments;
}

const char *statusOf(double rating) {
    if (rating >= 0.7)
        return "GREEN";
    return rating >= 0.45 ? "YELLOW" : "RED";
}

std::optional<QString> userIdOf(const DemoRequest &request) {
    const QString userId =
        request.query.queryItemValue(QStringLiteral("user_id"), QUrl::FullyDecoded);
    return userId.isEmpty() ? std::nullopt : std::optional(userId);
}

} // namespace

void registerHealthScoreRoutes(DemoRouter &router, DemoBackend &backend) {
    router.add("GET", "/api/v1/movement_health/score", [&backend](const DemoRequest &request) {
        const auto userId = userIdOf(request);
        if (!userId)
            return DemoReply::error(400, QStringLiteral("user_id is required"));
        const auto segments = ratedSegments(backend, *userId);
        Json score = nullptr;
        if (!segments.empty()) {
            double total = 0;
            for (const auto &segment : segments)
                total += segment.rating();
            score = int(std::lround(100 * total / double(segments.size())));
        }
        return DemoReply::result(Json{{"movement_health_score", score}});
    });

    router.add("GET", "/api/v1/body_segments/user_body_flags",
               [&backend](const DemoRequest &request) {
                   const auto userId = userIdOf(request);
                   if (!userId)
                       return DemoReply::error(400, QStringLiteral("user_id is required"));
                   Json flags = Json::array();
                   for (const auto &segment : ratedSegments(backend, *userId))
                       flags.push_back(Json{{"body_segment_id", segment.id},
                                            {"status", statusOf(segment.rating())},
                                            {"label", segment.label}});
                   return DemoReply::result(flags);
               });
}

} // namespace nuvra::demo
