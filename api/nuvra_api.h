#pragma once

// The REST client of the module's backend: one resource object per backend area, each created
// on first use and reused for the life of the client.

#include "api/api_client_error.h"
#include "api/http_response.h"
#include "api/http_transport.h"
#include "api/request_url.h"
#include "api/resources/assessments_resource.h"
#include "api/resources/configuration_resource.h"
#include "api/resources/events_resource.h"
#include "api/resources/prescriptions_resource.h"
#include "api/resources/relief_resource.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace nuvra {

class NuvraApi {
public:
    // `baseUrl` is parsed as it is; an empty or malformed one makes every request fail with a
    // NetworkError. Without a network the client makes its own. Every request keeps `limits`.
    NuvraApi(QString apiKey, QString baseUrl,
             std::shared_ptr<QNetworkAccessManager> network = nullptr, HttpLimits limits = {});
    ~NuvraApi();
    NuvraApi(const NuvraApi &) = delete;
    NuvraApi &operator=(const NuvraApi &) = delete;

    const QString &apiKey() const { return m_apiKey; }
    const QUrl &baseUrl() const { return m_baseUrl; }
    const HttpLimits &limits() const { return m_limits; }

    // GET of `path` on the base URL's scheme, host and port; parameters replace the query.
    // Any status is an answer; only a failed transfer throws (NetworkError), a stalled one too.
    QCoro::Task<HttpResponse> get(const QString &path,
                                  const std::optional<QueryParameters> &queryParameters = {}) const;

    // POST of a JSON text (UTF-8) to `path`; the base URL's query is kept.
    QCoro::Task<HttpResponse> post(const QString &path, const QByteArray &jsonBody) const;

    AssessmentsResource &assessmentsResource() { return resource(m_assessments); }
    ConfigurationResource &configurationResource() { return resource(m_configuration); }
    EventsResource &eventsResource() { return resource(m_events); }
    ReliefResource &reliefResource() { return resource(m_relief); }
    PrescriptionsResource &prescriptionsResource() { return resource(m_prescriptions); }

private:
    template <class Resource> Resource &resource(std::unique_ptr<Resource> &slot) {
        if (!slot)
            slot = std::make_unique<Resource>(*this);
        return *slot;
    }

    QString m_apiKey;
    QUrl m_baseUrl;
    std::shared_ptr<QNetworkAccessManager> m_network;
    HttpLimits m_limits;

    std::unique_ptr<AssessmentsResource> m_assessments;
    std::unique_ptr<ConfigurationResource> m_configuration;
    std::unique_ptr<EventsResource> m_events;
    std::unique_ptr<ReliefResource> m_relief;
    std::unique_ptr<PrescriptionsResource> m_prescriptions;
};

} // namespace nuvra
