#pragma once

// A real HTTP backend for the demo host and the tests: serves what the module calls on
// 127.0.0.1, checks the API key, keeps a log of what it received, and lets a test change an
// answer. Each feature adds its endpoints in a routes_<feature>.cpp of its own (see routes.h)
// and its sample content as JSON files under content/.

#include "demo/backend/answer_store.h"
#include "demo/backend/demo_router.h"

#include <QHash>
#include <QObject>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

namespace nuvra::demo {

class DemoBackend : public QObject {
    Q_OBJECT

public:
    static constexpr const char *defaultApiKey = "demo-api-key";

    explicit DemoBackend(QString apiKey = QString::fromLatin1(defaultApiKey),
                         QObject *parent = nullptr);
    ~DemoBackend() override;

    // Listens on 127.0.0.1 only; port 0 picks a free port.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    const QString &apiKey() const { return m_apiKey; }

    const QList<RecordedRequest> &requests() const { return m_requests; }

    // "<baseUrl>/media/<path>", for example mediaUrl("videos/squat.mp4"). Media are served
    // without the API key and with byte ranges.
    QString mediaUrl(const QString &path) const;
    // Body bytes sent for "/media/<path>" requests so far, by path (and all of them).
    qint64 mediaBytesServed(const QString &path) const { return m_mediaBytes.value(path); }
    qint64 mediaBytesServed() const;
    void clearRequests() { m_requests.clear(); }

    // From now on, an authorised `method` request of `path` (exact, without query) is answered
    // with this status and body instead of its route.
    void setOverride(const QByteArray &method, const QString &path, int status, QByteArray body,
                     QByteArray contentType = "application/json; charset=utf-8");
    void clearOverrides() { m_overrides.clear(); }

    // A misbehaving backend on demand, for demos of loading, error and empty views: from now on
    // every `method` request whose path starts with `pathPrefix` (media included, key or not) is
    // held unanswered (`reply` nullopt) or given `reply`. The longest matching prefix wins; a
    // later fault of the same method and prefix replaces an earlier one.
    void setFault(const QByteArray &method, const QString &pathPrefix,
                  std::optional<DemoReply> reply);
    // Ends every fault; the requests held so far are answered as they would have been.
    void clearFaults();
    qsizetype heldRequests() const { return qsizetype(m_held.size()); }

    // Sample content by name: content/<name>.json unless a test replaced it. A null value means
    // the backend has none (the routes answer 404 where the module expects that).
    Json content(const QString &name) const;
    void setContent(const QString &name, Json value);

    // What each user has submitted so far (assessment values), shared by every area's routes.
    AnswerStore &answers() { return m_answers; }
    const AnswerStore &answers() const { return m_answers; }

signals:
    // After the request was logged, before it is answered.
    void requestReceived(const nuvra::demo::RecordedRequest &request);

private:
    DemoReply answer(const RecordedRequest &request) const;
    void answerMedia(const RecordedRequest &request, QHttpServerResponder &&responder);
    void respond(const RecordedRequest &request, QHttpServerResponder &&responder);
    // The fault for this request (its reply, or nullopt to hold it), or null when none applies.
    const std::optional<DemoReply> *faultFor(const RecordedRequest &request) const;
    bool authorised(const RecordedRequest &request) const;

    QString m_apiKey;
    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    DemoRouter m_router;
    QList<RecordedRequest> m_requests;
    std::map<std::pair<QByteArray, QString>, DemoReply> m_overrides;
    std::map<std::pair<QByteArray, QString>, std::optional<DemoReply>> m_faults;
    struct Held;
    std::vector<std::unique_ptr<Held>> m_held;
    mutable std::map<QString, Json> m_content;
    AnswerStore m_answers;
    QHash<QString, qint64> m_mediaBytes;
};

} // namespace nuvra::demo
