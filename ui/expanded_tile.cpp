/*
 * Keeps one controller per list row and limits how many tiles are open at once. The row count
 * comes from setCount() or, while a source model is set, from that model, whose inserts, removals,
 * resets and data changes are passed on. m_controllers follows row order and m_open the order of
 * opening; both point to the same objects, so a controller that goes must leave both. A tap
 * toggles the controller first and then calls tileToggled(), which reads the new state and may
 * collapse the oldest tile.
 */
#include "ui/expanded_tile.h"

#include <QQmlEngine>

#include <algorithm>

namespace nuvra {

ExpandedTileListModel::ExpandedTileListModel(QObject *parent)
    : QAbstractListModel(parent) {}

void ExpandedTileListModel::setCount(int count) {
    if (!m_rows)
        resize(count);
}

void ExpandedTileListModel::resize(int count) {
    count = std::max(0, count);
    const int old = this->count();
    if (count == old)
        return;
    if (count > old) {
        beginInsertRows({}, old, count - 1);
        // The controllers change between the begin and end calls, so a view that reacts to
        // endInsertRows() finds count() and controllerAt() already in step.
        insertControllers(old, count - 1);
        endInsertRows();
    } else {
        beginRemoveRows({}, count, old - 1);
        removeControllers(count, old - 1);
        endRemoveRows();
    }
    Q_EMIT countChanged();
}

void ExpandedTileListModel::insertControllers(int first, int last) {
    std::vector<ExpandedTileController *> added;
    for (int i = first; i <= last; ++i)
        added.push_back(makeController());
    m_controllers.insert(m_controllers.begin() + first, added.begin(), added.end());
}

void ExpandedTileListModel::removeControllers(int first, int last) {
    for (int i = first; i <= last; ++i) {
        auto *c = m_controllers[std::size_t(i)];
        // Left in m_open, the pointer would dangle and tileToggled() could later collapse a
        // deleted object. deleteLater() keeps the object alive until control returns to the event
        // loop, so a tile being torn down can still read it.
        std::erase(m_open, c);
        c->deleteLater();
    }
    m_controllers.erase(m_controllers.begin() + first, m_controllers.begin() + last + 1);
}

void ExpandedTileListModel::setRows(QAbstractItemModel *rows) {
    if (rows == m_rows)
        return;
    if (m_rows)
        disconnect(m_rows, nullptr, this, nullptr);
    // The tiles that stay keep their controllers; only the roles they are given change.
    beginResetModel();
    // roleNames() and data() answer from m_rows, so it changes inside the reset, after which views
    // read the role names again.
    m_rows = rows;
    const int old = count();
    // Without a source the current count stays, and setCount() may change it from then on.
    const int now = rows ? rows->rowCount() : old;
    if (now > old)
        insertControllers(old, now - 1);
    else if (now < old)
        removeControllers(now, old - 1);
    endResetModel();
    if (rows) {
        // Step by step with the rows, so that a tile made for a new row finds its controller.
        connect(rows, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &parent, int first, int last) {
                    // Rows under a valid parent are not rows of this flat list. The handler for
                    // rowsInserted skips them as well, so begin and end calls stay paired.
                    if (!parent.isValid())
                        beginInsertRows({}, first, last);
                });
        connect(rows, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &parent, int first, int last) {
                    if (parent.isValid())
                        return;
                    insertControllers(first, last);
                    endInsertRows();
                    Q_EMIT countChanged();
                });
        connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &parent, int first, int last) {
                    if (!parent.isValid())
                        beginRemoveRows({}, first, last);
                });
        connect(rows, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &parent, int first, int last) {
                    if (parent.isValid())
                        return;
                    removeControllers(first, last);
                    endRemoveRows();
                    Q_EMIT countChanged();
                });
        connect(rows, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] { beginResetModel(); });
        connect(rows, &QAbstractItemModel::modelReset, this, [this] {
            // The source already has its new size here, while count() still gives the old one. If
            // 5 rows become 3, controllers 3 and 4 go and rows 0 to 2 keep theirs.
            const int before = count();
            const int after = m_rows->rowCount();
            if (after > before)
                insertControllers(before, after - 1);
            else if (after < before)
                removeControllers(after, before - 1);
            endResetModel();
            if (after != before)
                Q_EMIT countChanged();
        });
        connect(rows, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                    Q_EMIT dataChanged(index(from.row()), index(to.row()), roles);
                });
        connect(rows, &QObject::destroyed, this, [this] { setRows(nullptr); });
    }
    if (count() != old)
        Q_EMIT countChanged();
    Q_EMIT rowsChanged();
}

ExpandedTileController *ExpandedTileListModel::makeController() {
    auto *c = new ExpandedTileController(this);
    // Keeps the QML engine from deleting a controller that m_controllers and m_open still point
    // to.
    QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
    return c;
}

void ExpandedTileListModel::reset() {
    beginResetModel();
    // The old controllers are about to go, so no pointer to them may stay in m_open. The number of
    // rows is unchanged.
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
        // A controller already listed moves to the end instead of appearing twice, and doesn't
        // count against the limit.
        std::erase(m_open, controller);
        if (int(m_open.size()) >= maximumOpen()) {
            // With a limit of 2 and A, B open, opening C collapses A and leaves B, C.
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
        // Rows are looked up now because inserts and removals shift them; opening row 4 and then
        // row 1 gives 4, 1.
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
    if (!index.isValid())
        return {};
    if (role == ControllerRole)
        return QVariant::fromValue(controllerAt(index.row()));
    return m_rows ? m_rows->data(m_rows->index(index.row(), 0), role) : QVariant();
}

QHash<int, QByteArray> ExpandedTileListModel::roleNames() const {
    QHash<int, QByteArray> names = m_rows ? m_rows->roleNames() : QHash<int, QByteArray>();
    // insert() replaces a source role with the same number, matching data(), which answers
    // ControllerRole itself.
    names.insert(ControllerRole, "controller");
    return names;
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
    // The list finds the controller by m_index, so that has to be the row of m_controller. With a
    // list set, tap() isn't emitted.
    if (m_list)
        m_list->tileToggled(m_index, true);
    else
        Q_EMIT tap();
}

} // namespace nuvra
