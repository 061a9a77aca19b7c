#pragma once

// One HTTP exchange over QNetworkAccessManager, shared by NuvraApi and HttpClient.

#include "api/http_response.h"

#include <QCoroTask>
#include <QNetworkReply>
#include <QUrl>

#include <chrono>
#include <memory>
#include <stdexcept>

class QNetworkAccessManager;

namespace nuvra {

enum class HttpMethod { Get, Post };

// What one request may cost. A backend that stops answering, or answers without end, must not
// keep a screen loading forever or fill the phone's memory.
struct HttpLimits {
    // A request that sends and receives nothing for this long fails with a NetworkError of code
    // TimeoutError. Every chunk that arrives starts the wait again, so a slow answer that keeps
    // coming is not cut off. Zero: no limit.
    std::chrono::milliseconds stallTimeout{30000};
    // An answer whose body is longer than this is refused as it arrives (or at once, when its
    // Content-Length announces more): the response then has bodyTooLarge set and no body.
    qint64 maxAnswerBytes = qint64(8) * 1024 * 1024;

    bool operator==(const HttpLimits &) const = default;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    HttpLimits limits;
};

// The request never produced a complete HTTP answer: refused, reset or closed connection,
// unknown host or scheme, a truncated body, a reply that is not HTTP, or an abort. An answer with
// any status code is not a network error.
class NetworkError : public std::runtime_error {
public:
    NetworkError(QNetworkReply::NetworkError code, const QString &message);

    QNetworkReply::NetworkError code() const { return m_code; }
    QString message() const { return QString::fromStdString(what()); }

private:
    QNetworkReply::NetworkError m_code;
};

// Sends one request within its limits: no retry, no redirect following, no cookies. Besides the
// given headers Qt adds Host, Content-Length (POST), Connection, Accept-Encoding (and
// decompresses), Accept-Language and User-Agent. A header containing CR, LF or NUL is refused
// before anything is sent, so a value cannot smuggle in headers of its own. Everything is taken by
// value: the task may outlive whoever started it, and keeps the network alive until the reply has
// finished.
QCoro::Task<HttpResponse> sendHttpRequest(std::shared_ptr<QNetworkAccessManager> network,
                                          HttpRequest request);

} // namespace nuvra
