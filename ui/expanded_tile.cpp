#include "ui/expanded_tile.h"

#include <QQmlEngine>

#include <algorithm>

namespace nuvra {

ExpandedTileListModel::ExpandedTileListModel(QObject *parent)
    : QAbstractListModel(parent) {}

void ExpandedTileListModel::setCount(int count) {
    count = std::max(0, count);
    const int old = this->count();
    if (count == old)
        return;
    if (count > old) {
        beginInsertRows({}, old, count - 1);
        for (int i = old; i < count; ++i)
            m_controllers.push_back(makeController());
        endInsertRows();
    } else {
        beginRemoveRows({}, count, old - 1);
        for (int i = count; i < old; ++i) {
            auto *c = m_controllers[i];
            std::erase(m_open, c);
            c->deleteLater();
        }
        m_controllers.resize(count);
        endRemoveRows();
    }
    Q_EMIT countChanged();
}

ExpandedTileController *ExpandedTileListModel::makeController() {
    auto *c = new ExpandedTileController(this);
    QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
    return c;
}

void ExpandedTileListModel::reset() {
    beginResetModel();
    m_open.clear();
    for (auto *&c : m_controllers) {
        c->deleteLater();
        c = makeController();
    }
    endResetModel();
}

ExpandedTileController *ExpandedTileListModel::controllerAt(int index) const {
    return index >= 0 && index < count() ? m_controllers[index] : nullptr;
}

void ExpandedTileListModel::tileToggled(int index, bool enabled) {
    auto *controller = controllerAt(index);
    if (!enabled || !controller)
        return;
    if (controller->expanded()) {
        std::erase(m_open, controller);
        if (int(m_open.size()) >= maximumOpen()) {
            ExpandedTileController *oldest = m_open.front();
            m_open.erase(m_open.begin());
            oldest->collapse();
        }
        m_open.push_back(controller);
    } else {
        std::erase(m_open, controller);
    }
}

void ExpandedTileListModel::tap(int index, bool enabled) {
    auto *controller = controllerAt(index);
    if (!enabled || !controller)
        return;
    controller->toggle();
    tileToggled(index, enabled);
}

QList<int> ExpandedTileListModel::openIndices() const {
    QList<int> indices;
    for (auto *c : m_open) {
        const auto it = std::find(m_controllers.begin(), m_controllers.end(), c);
        if (it != m_controllers.end())
            indices << int(it - m_controllers.begin());
    }
    return indices;
}

int ExpandedTileListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ExpandedTileListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || role != ControllerRole)
        return {};
    return QVariant::fromValue(controllerAt(index.row()));
}

QHash<int, QByteArray> ExpandedTileListModel::roleNames() const {
    return {{ControllerRole, "controller"}};
}

void ExpandedTileTap::setController(ExpandedTileController *c) {
    if (c == m_controller)
        return;
    m_controller = c;
    Q_EMIT changed();
}

void ExpandedTileTap::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT changed();
}

void ExpandedTileTap::setList(ExpandedTileListModel *list) {
    if (list == m_list)
        return;
    m_list = list;
    Q_EMIT changed();
}

void ExpandedTileTap::setIndex(int index) {
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT changed();
}

void ExpandedTileTap::tapped() {
    if (!m_enabled || !m_controller)
        return;
    m_controller->toggle();
    if (m_list)
        m_list->tileToggled(m_index, true);
    else
        Q_EMIT tap();
}

} // namespace nuvra
