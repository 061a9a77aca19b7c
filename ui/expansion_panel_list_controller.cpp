/*
 * Keeps the open state of a panel list and derives from it the icon names and gaps the view shows.
 * The open panel is stored by value; its index is looked up at each call, and the per-panel lists
 * are rebuilt on each read. Setters and press store the new state before sending the change
 * signals, so bindings read current results.
 */
#include "ui/expansion_panel_list_controller.h"

#include <QCoreApplication>

namespace nuvra {

namespace {
constexpr qreal kGap = 8;
}

void ExpansionPanelListController::setValues(const QList<int> &values) {
    if (values == m_values)
        return;
    // Read before the values change, since an open panel can move: with 20 open, going from {10,
    // 20, 30} to {20, 30} takes the index from 1 to 0, so openChanged follows though the same
    // value stays open.
    const int before = openIndex();
    m_values = values;
    if (m_openValue && !m_values.contains(*m_openValue))
        m_openValue.reset();
    Q_EMIT panelsChanged();
    if (openIndex() != before)
        Q_EMIT openChanged();
    Q_EMIT layoutChanged();
}

void ExpansionPanelListController::setTappableHeaders(const QList<bool> &tappable) {
    if (tappable == m_tappableHeaders)
        return;
    m_tappableHeaders = tappable;
    Q_EMIT panelsChanged();
    Q_EMIT layoutChanged();
}

QString ExpansionPanelListController::iconName(int index) const {
    if (index < 0 || index >= m_values.size())
        return {};
    return iconNameAt(isOpen(index), headerReacts(index));
}

QString ExpansionPanelListController::iconNameAt(bool open, bool headerReacts) {
    if (headerReacts)
        return {};
    return open ? QCoreApplication::translate("NuvraExpansionPanelList", "Collapse")
                : QCoreApplication::translate("NuvraExpansionPanelList", "Expand");
}

// The panel below owns the gap unless the one above is open and adds it in gapAfterAt. With three
// panels and 1 open, the gap before 1 is 8, after 1 is 8 and before 2 is 0: 8 per boundary.
qreal ExpansionPanelListController::gapBeforeAt(int index, int openIndex) {
    return index > 0 && openIndex != index - 1 ? kGap : 0;
}

qreal ExpansionPanelListController::gapAfterAt(int index, int openIndex, int count) {
    return index >= 0 && index == openIndex && index < count - 1 ? kGap : 0;
}

// indexOf finds the first match, so panel values must be distinct.
int ExpansionPanelListController::openIndex() const {
    return m_openValue ? int(m_values.indexOf(*m_openValue)) : -1;
}

void ExpansionPanelListController::press(int index) {
    if (index < 0 || index >= m_values.size())
        return;
    const int open = openIndex();
    const bool wasOpen = open == index;
    // m_openValue still names the old panel while its closing is reported.
    if (open >= 0 && !wasOpen)
        Q_EMIT expansionCallback(open, false);
    if (wasOpen)
        m_openValue.reset();
    else
        m_openValue = m_values[index];
    Q_EMIT openChanged();
    Q_EMIT layoutChanged();
    Q_EMIT expansionCallback(index, !wasOpen);
}

namespace {
template <class T, class F> QList<T> perPanel(qsizetype count, F f) {
    QList<T> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << f(i);
    return out;
}
} // namespace

QList<bool> ExpansionPanelListController::headersReact() const {
    return perPanel<bool>(m_values.size(), [this](int i) { return headerReacts(i); });
}

QList<bool> ExpansionPanelListController::iconsReact() const {
    return perPanel<bool>(m_values.size(), [this](int i) { return iconReacts(i); });
}

QStringList ExpansionPanelListController::iconNames() const {
    return perPanel<QString>(m_values.size(), [this](int i) { return iconName(i); });
}

QList<qreal> ExpansionPanelListController::gapsBefore() const {
    return perPanel<qreal>(m_values.size(), [this](int i) { return gapBefore(i); });
}

QList<qreal> ExpansionPanelListController::gapsAfter() const {
    return perPanel<qreal>(m_values.size(), [this](int i) { return gapAfter(i); });
}

qreal ExpansionPanelListController::gapBefore(int index) const {
    // gapBeforeAt takes no count, so the upper bound is checked here.
    return index < m_values.size() ? gapBeforeAt(index, openIndex()) : 0;
}

qreal ExpansionPanelListController::gapAfter(int index) const {
    return gapAfterAt(index, openIndex(), int(m_values.size()));
}

} // namespace nuvra
