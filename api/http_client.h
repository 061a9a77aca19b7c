#pragma once

// The general HTTP client: a base URL and default headers. Its callers read the backend's
// envelope ("success", "result", "error_message") themselves.

#include "api/http_response.h"
#include "api/http_transport.h"
#include "api/request_url.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace nuvra {

// An answer with a status outside 200-299; the whole answer is kept for the caller to read.
class HttpClientError : public std::runtime_error {
public:
    HttpClientError(const QString &request, HttpResponse response);

    int statusCode() const { return m_response.statusCode; }
    const HttpResponse &response() const { return m_response; }

private:
    HttpResponse m_response;
};

class HttpClient {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // Without a network the client makes its own. Copies share the network. Every request
    // keeps `limits`.
    HttpClient(QString baseUrl, Headers defaultHeaders,
               std::shared_ptr<QNetworkAccessManager> network = nullptr, HttpLimits limits = {});

    const QString &baseUrl() const { return m_baseUrl; }
    const Headers &defaultHeaders() const { return m_defaultHeaders; }
    const HttpLimits &limits() const { return m_limits; }

    // A copy whose answers may be no longer than `bytes` (and no longer than this client's).
    HttpClient withMaxAnswerBytes(qint64 bytes) const;

    // `path` is appended to the base URL (see appendedUrl). A 2xx answer is returned; another
    // status throws HttpClientError, a failed transfer NetworkError.
    QCoro::Task<HttpResponse> get(const QString &path,
                                  const std::optional<QueryParameters> &queryParameters = {}) const;

    // POST of a JSON text (UTF-8) with "content-type: application/json".
    QCoro::Task<HttpResponse>
    post(const QString &path, const QByteArray &jsonBody,
         const std::optional<QueryParameters> &queryParameters = {}) const;

private:
    QString m_baseUrl;
    Headers m_defaultHeaders;
    std::shared_ptr<QNetworkAccessManager> m_network;
    HttpLimits m_limits;
};

// The client of the module's backend: `apiBaseUrl` as base URL and the header
// "authorization: Apikey <apiKey>".
HttpClient makeHttpClient(const QString &apiKey, const QString &apiBaseUrl,
                          std::shared_ptr<QNetworkAccessManager> network = nullptr,
                          HttpLimits limits = {});

} // namespace nuvra
