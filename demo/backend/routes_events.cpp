/*
 * Checks a posted event and acknowledges it with a null result, keeping nothing. The typed reads
 * discard their values: they are there for the JsonError they throw, which becomes a 400 reply.
 */
#include "demo/backend/demo_backend.h"
#include "demo/backend/routes.h"

namespace nuvra::demo {

void registerEventRoutes(DemoRouter &router, DemoBackend &) {
    router.add("POST", "/api/v1/events", [](const DemoRequest &request) {
        Json event;
        try {
            event = json::parseObject(request.body.toStdString());
            json::required<QString>(event, "name");
            json::as<QString>(event.value("user_id", Json()), "user_id");
        } catch (const JsonError &error) {
            return DemoReply::error(400, QString::fromStdString(error.what()));
        }
        return DemoReply::result(nullptr);
    });
}

} // namespace nuvra::demo
