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
        for (int i = old; i < count; ++i) {
            auto *c = new ExpandedTileController(this);
            QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
            m_controllers.push_back(c);
        }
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

} // namespace nuvra
