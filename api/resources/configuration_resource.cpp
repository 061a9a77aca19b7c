#include "api/resources/configuration_resource.h"

#include "api/answer_reading.h"
#include "api/api_client_error.h"
#include "api/nuvra_api.h"

namespace nuvra {

namespace {

// The backend's historical name for this request; it is what error messages show.
const QString label = QStringLiteral("GET /theme/");

// Not a member: callers may drop the task, and the resource may be gone before the answer.
QCoro::Task<std::optional<Json>> readConfiguration(QCoro::Task<HttpResponse> request) {
    const HttpResponse response = co_await request;
    if (response.statusCode == 404)
        co_return std::nullopt;
    if (response.statusCode != 200)
        throwStatus(label, response);
    co_return co_await readResultAsync(response, label, [](const Json &result) {
        if (!result.is_object())
            throw JsonError("result is not an object");
        return std::optional<Json>(result);
    });
}

} // namespace

QCoro::Task<std::optional<Json>> ConfigurationResource::getConfiguration() const {
    return readConfiguration(m_api.get(QStringLiteral("/api/v1/sdk_configuration")));
}

} // namespace nuvra
