/*
 * Compares a request with the registered patterns segment by segment, in the order they were
 * added, and builds the JSON replies that handlers return.
 */
#include "demo/backend/demo_router.h"

namespace nuvra::demo {

namespace {

bool isCapture(const QString &segment) {
    return segment.size() > 2 && segment.startsWith(u'<') && segment.endsWith(u'>');
}

} // namespace

std::optional<QByteArray> RecordedRequest::header(QByteArrayView name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// The replace handler puts U+FFFD in place of invalid UTF-8, where dump() would otherwise throw.
DemoReply DemoReply::json(const Json &body, int status) {
    return DemoReply{
        .status = status,
        .body =
            QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace)),
    };
}

DemoReply DemoReply::result(const Json &result) {
    return json(Json{{"success", true}, {"result", result}});
}

DemoReply DemoReply::error(int status, const QString &message) {
    return json(
        Json{{"success", false}, {"result", nullptr}, {"error_message", message.toStdString()}},
        status);
}

void DemoRouter::add(QByteArray method, QString pattern, DemoHandler handler) {
    m_routes.push_back({std::move(method), pattern.split(u'/'), std::move(handler)});
}

std::optional<DemoReply> DemoRouter::dispatch(const RecordedRequest &request) const {
    // "/api/v1/assessments/7" splits into "", "api", "v1", "assessments" and "7", so it fits the
    // five segments of "/api/v1/assessments/<id>" and captures "7".
    const QStringList segments = request.path.split(u'/');
    for (const Route &route : m_routes) {
        if (route.method != request.method || route.segments.size() != segments.size())
            continue;
        // Made anew for each route, so captures from a pattern that failed halfway do not reach
        // the next handler.
        DemoRequest demoRequest{request, {}};
        bool matches = true;
        for (qsizetype i = 0; i < segments.size() && matches; ++i) {
            if (isCapture(route.segments[i])) {
                // A trailing slash yields an empty last segment, which a capture refuses.
                matches = !segments[i].isEmpty();
                demoRequest.arguments.append(segments[i]);
            } else {
                matches = route.segments[i] == segments[i];
            }
        }
        if (matches)
            return route.handler(demoRequest);
    }
    return std::nullopt;
}

} // namespace nuvra::demo
