/*
 * Carries out one "backendFault" command on the embedded backend. The command is checked in full
 * first, and a bad one throws JsonError before any fault is set or cleared; only then does the
 * change go through onBackend.
 */
#include "demo/host/inspector_backend.h"

#include "demo/backend/demo_backend.h"
#include "demo/host/backend_thread.h"

namespace nuvra::demo {

Json applyBackendFault(BackendThread *backend, const Json &command) {
    if (!backend)
        throw JsonError("\"backendFault\" needs the embedded backend (no --backend)");
    if (json::valueOr<bool>(command, "clear", false)) {
        qsizetype held = 0;
        // Counted before clearing, since clearing answers the held requests. The count is read
        // right after this call, so onBackend must return only once the function has run.
        backend->onBackend([&held](DemoBackend &b) {
            held = b.heldRequests();
            b.clearFaults();
        });
        return {{"held", held}};
    }
    const auto path = QString::fromStdString(json::required<std::string>(command, "path"));
    if (!path.startsWith(QLatin1Char('/')))
        throw JsonError("\"path\" must start with \"/\"");
    const auto method =
        QByteArray::fromStdString(json::valueOr<std::string>(command, "method", "GET"));
    const bool stall = json::valueOr<bool>(command, "stall", false);
    const auto status = json::optional<int>(command, "status");
    // Equal means both or neither were given: "stall" with status 500 throws, and so does a bare
    // "path".
    if (stall == status.has_value())
        throw JsonError("give either \"stall\": true or a \"status\"");
    if (status && (*status < 100 || *status > 599))
        throw JsonError("\"status\" must be an HTTP status (100 to 599)");
    // Stays empty for a stall, which is how setFault is told to hold requests instead of answering
    // them.
    std::optional<DemoReply> reply;
    if (status)
        reply = command.contains("body")
                    ? DemoReply::json(command["body"], *status)
                    : DemoReply::error(*status, QStringLiteral("Failing on purpose"));
    backend->onBackend([&](DemoBackend &b) { b.setFault(method, path, reply); });
    return Json::object();
}

} // namespace nuvra::demo
