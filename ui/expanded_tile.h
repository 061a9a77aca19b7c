#pragma once

// Open state of expandable tiles. A tile shows its controller's flag; ExpandedTileListModel
// owns one controller per tile of a list and keeps at most one of them open.

#include <QAbstractListModel>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace nuvra {

class ExpandedTileController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Every change notifies, also one that sets the flag it already had.
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)

public:
    explicit ExpandedTileController(QObject *parent = nullptr)
        : QObject(parent) {}

    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded) {
        m_expanded = expanded;
        Q_EMIT expandedChanged();
    }
    Q_INVOKABLE void toggle() { setExpanded(!m_expanded); }
    Q_INVOKABLE void collapse() { setExpanded(false); }

Q_SIGNALS:
    void expandedChanged();

private:
    bool m_expanded = false;
};

class ExpandedTileListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(int maximumOpen READ maximumOpen CONSTANT)

public:
    enum Roles { ControllerRole = Qt::UserRole + 1 };

    explicit ExpandedTileListModel(QObject *parent = nullptr);

    // Tiles added start closed; the controllers of tiles that stay keep their state.
    int count() const { return int(m_controllers.size()); }
    void setCount(int count);
    int maximumOpen() const { return 1; }

    Q_INVOKABLE nuvra::ExpandedTileController *controllerAt(int index) const;

    // Called after the tile at `index` has toggled its controller: opening a tile closes the one
    // that was open. A disabled tile does nothing.
    Q_INVOKABLE void tileToggled(int index, bool enabled = true);
    // A tap on the tile at `index`: its controller toggles, then the rule above.
    Q_INVOKABLE void tap(int index, bool enabled = true);

    // Indices of the tiles remembered as open, oldest first.
    QList<int> openIndices() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    std::vector<ExpandedTileController *> m_controllers; // children of this model
    std::vector<ExpandedTileController *> m_open;
};

} // namespace nuvra
