#include "ui/expansion_panel_list_controller.h"

namespace nuvra {

namespace {
constexpr qreal kGap = 8;
}

void ExpansionPanelListController::setValues(const QList<int> &values) {
    if (values == m_values)
        return;
    const int before = openIndex();
    m_values = values;
    if (m_openValue && !m_values.contains(*m_openValue))
        m_openValue.reset();
    Q_EMIT panelsChanged();
    if (openIndex() != before)
        Q_EMIT openChanged();
}

void ExpansionPanelListController::setTappableHeaders(const QList<bool> &tappable) {
    if (tappable == m_tappableHeaders)
        return;
    m_tappableHeaders = tappable;
    Q_EMIT panelsChanged();
}

QString ExpansionPanelListController::iconName(int index) const {
    if (!iconReacts(index))
        return {};
    return isOpen(index) ? QStringLiteral("Collapse") : QStringLiteral("Expand");
}

int ExpansionPanelListController::openIndex() const {
    return m_openValue ? int(m_values.indexOf(*m_openValue)) : -1;
}

void ExpansionPanelListController::press(int index) {
    if (index < 0 || index >= m_values.size())
        return;
    const int open = openIndex();
    const bool wasOpen = open == index;
    if (open >= 0 && !wasOpen)
        Q_EMIT expansionCallback(open, false);
    if (wasOpen)
        m_openValue.reset();
    else
        m_openValue = m_values[index];
    Q_EMIT openChanged();
    Q_EMIT expansionCallback(index, !wasOpen);
}

qreal ExpansionPanelListController::gapBefore(int index) const {
    return index > 0 && index < m_values.size() && !isOpen(index - 1) ? kGap : 0;
}

qreal ExpansionPanelListController::gapAfter(int index) const {
    return isOpen(index) && index < m_values.size() - 1 ? kGap : 0;
}

} // namespace nuvra
