/*
 * Takes each request through one handler: it is logged, announced by the signal and compared with
 * the faults, which answer it at once or park it with its open responder. What no fault catches
 * goes either to the media files or to answer(), which tries the key, the overrides and the routes
 * in that order. clearFaults() later sends the parked requests down that same path. Sample content
 * is loaded on first use and cached, and setContent() writes into the same cache.
 */
#include "demo/backend/demo_backend.h"

#include "demo/backend/media_files.h"
#include "demo/backend/routes.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponder>

#include <utility>

namespace nuvra::demo {

namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    default:
        return "OTHER";
    }
}

Json loadContent(const QString &name) {
    QFile file(QStringLiteral(":/nuvra/demo/content/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return json::parse(file.readAll().toStdString());
}

} // namespace

// A request held by a stalling fault; its responder keeps the connection open.
struct DemoBackend::Held {
    Held(RecordedRequest r, QHttpServerResponder &&s)
        : request(std::move(r))
        , responder(std::move(s)) {}
    RecordedRequest request;
    QHttpServerResponder responder;
};

DemoBackend::DemoBackend(QString apiKey, QObject *parent)
    : QObject(parent)
    , m_apiKey(std::move(apiKey))
    , m_server(std::make_unique<QHttpServer>()) {
    // Runs before listen(), while the port is still 0, so a handler has to ask for baseUrl() when
    // it is called and not while it is being registered.
    registerAllRoutes(m_router, *this);
    // Every request goes through one handler, so that the log and the key check see them all.
    m_server->setMissingHandler(
        [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            // A copy of its own, because the log and the held requests outlive the
            // QHttpServerRequest, which is valid only during this call.
            const RecordedRequest recorded{
                .method = methodName(request.method()),
                .path = request.url().path(),
                .query = request.query(),
                .headers = request.headers(),
                .body = request.body(),
            };
            m_requests.append(recorded);
            emit requestReceived(recorded);
            // Looked up after the signal, so a directly connected slot that calls setFault() or
            // clearFaults() still decides how this very request is answered.
            if (const auto *fault = faultFor(recorded)) {
                if (const auto &reply = *fault)
                    responder.write(reply->body, {{"Content-Type", reply->contentType}},
                                    QHttpServerResponder::StatusCode(reply->status));
                else
                    m_held.push_back(std::make_unique<Held>(recorded, std::move(responder)));
                return;
            }
            respond(recorded, std::move(responder));
        });
}

// Defined here because the unique_ptr members need the complete QHttpServer and Held, which the
// header only declares.
DemoBackend::~DemoBackend() = default;

// Media branch off before answer(), which would refuse a player's request with 401 for its missing
// key.
void DemoBackend::respond(const RecordedRequest &request, QHttpServerResponder &&responder) {
    if (request.path.startsWith(QLatin1String("/media/"))) {
        answerMedia(request, std::move(responder));
        return;
    }
    const DemoReply reply = answer(request);
    responder.write(reply.body, {{"Content-Type", reply.contentType}},
                    QHttpServerResponder::StatusCode(reply.status));
}

void DemoBackend::setFault(const QByteArray &method, const QString &pathPrefix,
                           std::optional<DemoReply> reply) {
    m_faults[{method, pathPrefix}] = std::move(reply);
}

// Held requests get the overrides, content and stored answers as they stand now, not as they stood
// on arrival. They go straight to respond(), so they are neither logged nor announced a second
// time.
void DemoBackend::clearFaults() {
    m_faults.clear();
    auto held = std::exchange(m_held, {});
    for (auto &request : held)
        respond(request->request, std::move(request->responder));
}

// With faults for GET "/api/" and GET "/api/v1/assessments", a GET of "/api/v1/assessments/3"
// matches both and gets the second, as 19 characters beat 5. The pointer leads into m_faults, so
// it must be used before the faults change.
const std::optional<DemoReply> *DemoBackend::faultFor(const RecordedRequest &request) const {
    const std::optional<DemoReply> *found = nullptr;
    // Starting below zero lets an empty prefix, of size 0, match as the weakest fault.
    qsizetype longest = -1;
    for (const auto &[key, reply] : m_faults)
        if (key.first == request.method && request.path.startsWith(key.second) &&
            key.second.size() > longest) {
            longest = key.second.size();
            found = &reply;
        }
    return found;
}

void DemoBackend::answerMedia(const RecordedRequest &request, QHttpServerResponder &&responder) {
    const QString path = request.path.mid(int(qstrlen("/media/")));
    const auto bytes = request.method == "GET" ? mediaFile(path) : std::nullopt;
    if (!bytes) {
        responder.write(QByteArray("Not found"), {{"Content-Type", "text/plain"}},
                        QHttpServerResponder::StatusCode::NotFound);
        return;
    }
    const MediaReply reply = rangeReply(*bytes, mediaContentType(path), request.header("Range"));
    // Counts what is sent, not the file size: "bytes=0-99" of a 1000-byte file adds 100, and a 416
    // adds nothing.
    m_mediaBytes[path] += reply.body.size();
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    // rangeReply() leaves the length out; it has to be that of the part sent, and it must be
    // written before the body.
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

QString DemoBackend::mediaUrl(const QString &path) const {
    return baseUrl() + QStringLiteral("/media/") + path;
}

qint64 DemoBackend::mediaBytesServed() const {
    qint64 sum = 0;
    for (qint64 n : m_mediaBytes)
        sum += n;
    return sum;
}

bool DemoBackend::listen(quint16 port) {
    // QHttpServer returns the port it really took, or 0 on failure, so a request for port 0 still
    // gives baseUrl() a usable number.
    m_port = m_server->listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

QString DemoBackend::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void DemoBackend::setOverride(const QByteArray &method, const QString &path, int status,
                              QByteArray body, QByteArray contentType) {
    m_overrides[{method, path}] =
        DemoReply{.status = status, .body = std::move(body), .contentType = std::move(contentType)};
}

Json DemoBackend::content(const QString &name) const {
    auto found = m_content.find(name);
    // A null from a missing file is cached too, so the resource is looked for once per name.
    if (found == m_content.end())
        found = m_content.emplace(name, loadContent(name)).first;
    return found->second;
}

void DemoBackend::setContent(const QString &name, Json value) {
    m_content[name] = std::move(value);
}

bool DemoBackend::authorised(const RecordedRequest &request) const {
    // QHttpServer trims header values, so "Apikey " for an empty key arrives as "Apikey".
    const QByteArray expected = (QStringLiteral("Apikey ") + m_apiKey).toUtf8().trimmed();
    // A missing header is nullopt, which equals no byte array, so it fails here as a wrong key
    // does.
    return request.header("Authorization") == expected;
}

DemoReply DemoBackend::answer(const RecordedRequest &request) const {
    if (!authorised(request))
        return DemoReply::error(401, QStringLiteral("Invalid or missing API key"));
    if (const auto found = m_overrides.find({request.method, request.path});
        found != m_overrides.end())
        return found->second;
    // An exception thrown by a route handler becomes a 500 reply here instead of escaping into the
    // server's callback.
    try {
        if (auto reply = m_router.dispatch(request))
            return *reply;
    } catch (const std::exception &error) {
        return DemoReply::error(500, QString::fromUtf8(error.what()));
    }
    // A known path asked for with another method also ends here, since dispatch() skips routes
    // whose method differs.
    return DemoReply::error(404, QStringLiteral("Not found"));
}

} // namespace nuvra::demo
