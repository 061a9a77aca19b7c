/*
 * Builds the two relief routes; both carry the flow's id under "reliefId", the key under which the
 * page models expose it in routeArguments.
 */
#include "relief_routes.h"

namespace nuvra::reliefRoutes {

Route reliefPage(std::int64_t reliefId) {
    // std::int64_t can be a different type from qint64, so the cast fixes which one the arguments
    // hold.
    return Route{.name = QStringLiteral("relief"),
                 .arguments = {{"reliefId", qint64(reliefId)}},
                 .kind = RouteKind::Page,
                 .component =
                     QUrl(QStringLiteral("qrc:/Nuvra/Features/relief/qml/ReliefPage.qml"))};
}

Route reliefFlowPage(std::int64_t reliefId) {
    return Route{.name = QStringLiteral("relief-flow"),
                 .arguments = {{"reliefId", qint64(reliefId)}},
                 .kind = RouteKind::Page,
                 .component =
                     QUrl(QStringLiteral("qrc:/Nuvra/Features/relief/qml/ReliefFlowPage.qml"))};
}

} // namespace nuvra::reliefRoutes
