/*
 * Maps the flow controller's state to the name and id of the page to show. attached() subscribes
 * to the flow of the relief id taken from the route, so the route arguments have to be set first.
 * refresh() works out name and id together and signals when either differs; phase() is derived
 * from the name, so the two cannot disagree.
 */
#include "features/relief/relief_flow_page_model.h"

#include "features/relief/relief_flow_controller.h"

namespace nuvra {

// The order of the checks matters: loading wins over an error or an older value, and a missing
// node means success before the page is looked at.
QString reliefFlowView(const AsyncValue<ReliefResponse> &state) {
    if (state.isLoading())
        return QStringLiteral("loading");
    if (state.hasError() || !state.value())
        return QStringLiteral("error");
    const ReliefResponse &response = *state.value();
    if (!response.nodeId)
        return QStringLiteral("success");
    if (!response.page)
        return QStringLiteral("error");
    switch (response.page->type) {
    case PageType::assessment:
        return QStringLiteral("assessment");
    case PageType::prescription:
        return QStringLiteral("prescription");
    case PageType::infographic:
        return QStringLiteral("infographic");
    case PageType::infoPage:
        return QStringLiteral("infoPage");
    }
    return QStringLiteral("error");
}

void ReliefFlowPageModel::setRouteArguments(const QVariantMap &arguments) {
    m_reliefId = arguments.value(QStringLiteral("reliefId")).toLongLong();
    Q_EMIT reliefIdChanged();
}

PagePhase::Value ReliefFlowPageModel::phase() const {
    if (m_view == QLatin1String("loading"))
        return PagePhase::Loading;
    return m_view == QLatin1String("error") ? PagePhase::Error : PagePhase::Content;
}

void ReliefFlowPageModel::attached(ModuleScope &scope) {
    m_flow =
        scope.container().listen(reliefFlowControllerProvider(m_reliefId), [this] { refresh(); });
    refresh();
}

void ReliefFlowPageModel::refresh() {
    const auto state = scope()->container().read(reliefFlowControllerProvider(m_reliefId));
    const QString view = reliefFlowView(state);
    const qint64 pageId = view != QStringLiteral("loading") && state.value() && state.value()->page
                              ? state.value()->page->id
                              : 0;
    // Two pages of one type share a view name, so the id is compared as well.
    if (view == m_view && pageId == m_pageId)
        return;
    m_view = view;
    m_pageId = pageId;
    Q_EMIT viewChanged();
}

} // namespace nuvra
