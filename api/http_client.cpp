/*
 * Builds GET and POST requests from a base URL and default headers, sends them through
 * sendHttpRequest and lets only 2xx answers through. get and post put the whole request together
 * first, then hand the running transfer to expectSuccess, which awaits it and turns other statuses
 * into HttpClientError. A NetworkError from the transfer passes through unchanged.
 */
#include "api/http_client.h"

#include <QNetworkAccessManager>

#include <algorithm>

namespace nuvra {

namespace {

// Both parameters are taken by value: the coroutine outlives the call in get or post, so
// references to their temporaries would dangle once it suspends.
QCoro::Task<HttpResponse> expectSuccess(QString requestName, QCoro::Task<HttpResponse> request) {
    HttpResponse response = co_await request;
    // The transport follows no redirects, so a 302 throws just as a 404 does. A 200 whose body was
    // refused for its size passes, with bodyTooLarge set.
    if (response.statusCode < 200 || response.statusCode > 299)
        throw HttpClientError(requestName, std::move(response));
    co_return response;
}

} // namespace

// The base class is initialised before the members, so the status code is read before the response
// is moved into m_response.
HttpClientError::HttpClientError(const QString &request, HttpResponse response)
    : std::runtime_error(
          (request + QStringLiteral(" returned status ") + QString::number(response.statusCode))
              .toStdString())
    , m_response(std::move(response)) {}

HttpClient::HttpClient(QString baseUrl, Headers defaultHeaders,
                       std::shared_ptr<QNetworkAccessManager> network, HttpLimits limits)
    : m_baseUrl(std::move(baseUrl))
    , m_defaultHeaders(std::move(defaultHeaders))
    , m_network(network ? std::move(network) : std::make_shared<QNetworkAccessManager>())
    , m_limits(limits) {}

HttpClient HttpClient::withMaxAnswerBytes(qint64 bytes) const {
    HttpClient copy = *this;
    // The limit can only shrink: from 8 MiB, asking for 1 MiB gives 1 MiB, and asking for 16 MiB
    // leaves 8.
    copy.m_limits.maxAnswerBytes = std::min(bytes, m_limits.maxAnswerBytes);
    return copy;
}

QCoro::Task<HttpResponse>
HttpClient::get(const QString &path, const std::optional<QueryParameters> &queryParameters) const {
    return expectSuccess(
        QStringLiteral("GET ") + path,
        sendHttpRequest(m_network, HttpRequest{
                                       .method = HttpMethod::Get,
                                       .url = appendedUrl(m_baseUrl, path, queryParameters),
                                       .headers = m_defaultHeaders,
                                       .limits = m_limits,
                                   }));
}

QCoro::Task<HttpResponse>
HttpClient::post(const QString &path, const QByteArray &jsonBody,
                 const std::optional<QueryParameters> &queryParameters) const {
    Headers headers = m_defaultHeaders;
    // Added to a copy, so the defaults stay as they are for GET. Being last, it also replaces a
    // default content-type, because the transport sets headers in order and a later one of the
    // same name overwrites.
    headers.append(qMakePair(QByteArray("content-type"), QByteArray("application/json")));
    return expectSuccess(
        QStringLiteral("POST ") + path,
        sendHttpRequest(m_network, HttpRequest{
                                       .method = HttpMethod::Post,
                                       .url = appendedUrl(m_baseUrl, path, queryParameters),
                                       .headers = std::move(headers),
                                       .body = jsonBody,
                                       .limits = m_limits,
                                   }));
}

HttpClient makeHttpClient(const QString &apiKey, const QString &apiBaseUrl,
                          std::shared_ptr<QNetworkAccessManager> network, HttpLimits limits) {
    return HttpClient(apiBaseUrl,
                      {{"authorization", QByteArrayLiteral("Apikey ") + apiKey.toUtf8()}},
                      std::move(network), limits);
}

} // namespace nuvra
