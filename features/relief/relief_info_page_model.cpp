/*
 * Loads an information page by id and shows it as a step of the flow. attached() subscribes with
 * the id set by then, and refresh() copies the provider's state into the phase and the page.
 * Arriving data also starts the entrance, and from then on the button can ask for the next page.
 */
#include "features/relief/relief_info_page_model.h"

#include "features/relief/relief_flow_controller.h"

namespace nuvra {

void ReliefInfoPageModel::setInfoPageId(qint64 id) {
    if (m_id == id)
        return;
    m_id = id;
    Q_EMIT infoPageIdChanged();
}

void ReliefInfoPageModel::attached(ModuleScope &scope) {
    m_load = scope.container().listen(getInfoPageProvider(m_id), [this] { refresh(); });
    refresh();
}

void ReliefInfoPageModel::refresh() {
    const auto value = scope()->container().read(getInfoPageProvider(m_id));
    const PagePhase::Value before = m_phase;
    if (value.hasError()) {
        m_phase = PagePhase::Error;
    } else if (value.hasData()) {
        // This local hides the signal of the same name, hence the this-> below.
        const bool pageChanged = m_page != *value.value();
        m_page = *value.value();
        m_phase = PagePhase::Content;
        if (pageChanged)
            Q_EMIT this->pageChanged();
        startEntrance();
    } else if (!m_page) {
        // Once a page is held, loading again leaves the phase and the texts as they are.
        m_phase = PagePhase::Loading;
    }
    if (m_phase != before)
        Q_EMIT phaseChanged();
}

void ReliefInfoPageModel::pressButton() {
    if (m_page)
        fetchNextPage();
}

} // namespace nuvra
