#pragma once

// The demo backend's route table: method plus a path pattern whose "<name>" segments capture
// one path segment each ("/api/v1/assessments/<id>").

#include "core/json_read.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <optional>
#include <vector>

namespace nuvra::demo {

// One request as the backend received it. Header values are as QHttpServer hands them over,
// which is with surrounding white space trimmed.
struct RecordedRequest {
    QByteArray method; // "GET", "POST", ...
    QString path;      // decoded
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name, compared case-insensitively.
    std::optional<QByteArray> header(QByteArrayView name) const;
};

struct DemoRequest : RecordedRequest {
    // The captured "<name>" segments of the route's pattern, in order.
    QStringList arguments;
};

struct DemoReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";

    static DemoReply json(const Json &body, int status = 200);
    // The backend's envelope: {"success": true, "result": ...}.
    static DemoReply result(const Json &result);
    // {"success": false, "result": null, "error_message": ...}.
    static DemoReply error(int status, const QString &message);
};

using DemoHandler = std::function<DemoReply(const DemoRequest &)>;

class DemoRouter {
public:
    void add(QByteArray method, QString pattern, DemoHandler handler);

    // The answer of the first route that matches, or none.
    std::optional<DemoReply> dispatch(const RecordedRequest &request) const;

private:
    struct Route {
        QByteArray method;
        QStringList segments;
        DemoHandler handler;
    };
    std::vector<Route> m_routes;
};

} // namespace nuvra::demo
