/*
 * Takes the relief id from the route, plays the entrance when attached and lets getStarted() put
 * the flow page in its place.
 */
#include "features/relief/relief_page_model.h"

#include "app/route_table.h"

namespace nuvra {

void ReliefPageModel::setRouteArguments(const QVariantMap &arguments) {
    setReliefId(arguments.value(QStringLiteral("reliefId")).toLongLong());
}

void ReliefPageModel::attached(ModuleScope &) {
    startEntrance();
}

void ReliefPageModel::getStarted() {
    if (scope())
        scope()->navigator()->replace(routes::reliefFlowPage(reliefId()));
}

} // namespace nuvra
