/*
 * Ends a relief flow or asks it for its next page, through the container of the model's scope;
 * unattached, it does neither.
 */
#include "features/relief/relief_screen_model.h"

#include "features/relief/relief_flow_controller.h"

namespace nuvra {

void ReliefScreenModel::setReliefId(qint64 id) {
    if (m_reliefId == id)
        return;
    m_reliefId = id;
    Q_EMIT reliefIdChanged();
}

void ReliefScreenModel::close() {
    endFlow();
}

void ReliefScreenModel::endFlow() {
    if (scope())
        invalidateReliefFlow(scope()->container());
}

void ReliefScreenModel::fetchNextPage(const std::optional<Json> &values) {
    if (!scope() || m_asked)
        return;
    // Set before the request, so a nested call during it already finds it true.
    m_asked = true;
    scope()->container().notifier(reliefFlowControllerProvider(m_reliefId)).fetchNextPage(values);
}

} // namespace nuvra
