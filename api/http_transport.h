#pragma once

// One HTTP exchange over QNetworkAccessManager, shared by NuvraApi and HttpClient.

#include "api/http_response.h"

#include <QCoroTask>
#include <QNetworkReply>
#include <QUrl>

#include <memory>
#include <stdexcept>

class QNetworkAccessManager;

namespace nuvra {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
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

// Sends one request: no time-out, no retry, no redirect following, no cookies. Besides the given
// headers Qt adds Host, Content-Length (POST), Connection, Accept-Encoding (and decompresses),
// Accept-Language and User-Agent. A header containing CR, LF or NUL is refused before anything
// is sent, so a value cannot smuggle in headers of its own.
// Everything is taken by value: the task may outlive whoever started it, and keeps the network
// alive until the reply has finished.
QCoro::Task<HttpResponse> sendHttpRequest(std::shared_ptr<QNetworkAccessManager> network,
                                          HttpRequest request);

} // namespace nuvra
