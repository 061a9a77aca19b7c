/*
 * Answers the SDK configuration route with the backend's stored content, read anew on each
 * request, or with a 404 when that content is null.
 */
#include "demo/backend/demo_backend.h"
#include "demo/backend/routes.h"

namespace nuvra::demo {

void registerConfigurationRoutes(DemoRouter &router, DemoBackend &backend) {
    router.add("GET", "/api/v1/sdk_configuration", [&backend](const DemoRequest &) {
        const Json configuration = backend.content("sdk_configuration");
        if (configuration.is_null())
            return DemoReply::error(404, QStringLiteral("No SDK configuration for this API key"));
        return DemoReply::result(configuration);
    });
}

} // namespace nuvra::demo
