/*
 * Sends requests to the backend with the API key header and the client's limits on each. get and
 * post return the task of sendHttpRequest as it is, so a 404 or 500 comes back as an ordinary
 * answer and the caller must look at statusCode.
 */
#include "api/nuvra_api.h"

#include <QNetworkAccessManager>

namespace nuvra {

namespace {

// A key holding a line break or NUL is not rejected here; sendHttpRequest throws NetworkError for
// it before sending.
QByteArray authorization(const QString &apiKey) {
    return QByteArrayLiteral("Apikey ") + apiKey.toUtf8();
}

} // namespace

NuvraApi::NuvraApi(QString apiKey, QString baseUrl, std::shared_ptr<QNetworkAccessManager> network,
                   HttpLimits limits)
    : m_apiKey(std::move(apiKey))
    , m_baseUrl(baseUrl)
    , m_network(network ? std::move(network) : std::make_shared<QNetworkAccessManager>())
    , m_limits(limits) {}

// Members are destroyed in reverse order of declaration, so the resources, which were constructed
// with this client, go before the network and the key.
NuvraApi::~NuvraApi() = default;

QCoro::Task<HttpResponse>
NuvraApi::get(const QString &path, const std::optional<QueryParameters> &queryParameters) const {
    // The task receives its own copies of the key, URL and limits and a share of the network, so
    // it holds no pointer to this client.
    return sendHttpRequest(m_network, HttpRequest{
                                          .method = HttpMethod::Get,
                                          .url = nuvraApiUrl(m_baseUrl, path, queryParameters),
                                          .headers = {{"Authorization", authorization(m_apiKey)}},
                                          .limits = m_limits,
                                      });
}

QCoro::Task<HttpResponse> NuvraApi::post(const QString &path, const QByteArray &jsonBody) const {
    // std::nullopt leaves the base URL's query alone; an empty parameter list would remove it.
    return sendHttpRequest(m_network, HttpRequest{
                                          .method = HttpMethod::Post,
                                          .url = nuvraApiUrl(m_baseUrl, path, std::nullopt),
                                          .headers = {{"Authorization", authorization(m_apiKey)},
                                                      {"content-type", "application/json"}},
                                          .body = jsonBody,
                                          .limits = m_limits,
                                      });
}

} // namespace nuvra
