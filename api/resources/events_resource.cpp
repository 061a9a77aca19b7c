#include "api/resources/events_resource.h"

#include "api/api_client_error.h"
#include "api/nuvra_api.h"

namespace nuvra {

namespace {

// Not a member: events are posted without waiting, so the resource may be gone by the answer.
QCoro::Task<void> expectAccepted(QCoro::Task<HttpResponse> request) {
    const HttpResponse response = co_await request;
    if (response.statusCode != 200)
        throwStatus(QStringLiteral("POST /api/v1/events"), response);
}

} // namespace

QCoro::Task<void> EventsResource::submitEvent(const UserEvent &event) const {
    const std::string body = event.toJson().dump(-1, ' ', false, Json::error_handler_t::replace);
    return expectAccepted(
        m_api.post(QStringLiteral("/api/v1/events"), QByteArray::fromStdString(body)));
}

} // namespace nuvra
