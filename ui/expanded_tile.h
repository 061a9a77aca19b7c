#pragma once

// Open state of expandable tiles. A tile shows its controller's flag; ExpandedTileListModel
// owns one controller per tile of a list and keeps at most one of them open; ExpandedTileTap
// is what a tap on a tile's header does.

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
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
    // Without rows: as many tiles as set. With rows: one tile per row, each tile's row given
    // with its controller, so that a tile binds the row's roles.
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(QAbstractItemModel *rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int maximumOpen READ maximumOpen CONSTANT)

public:
    // Above the roles of any rows.
    enum Roles { ControllerRole = Qt::UserRole + 0x1000 };

    explicit ExpandedTileListModel(QObject *parent = nullptr);

    // Tiles added start closed; the controllers of tiles that stay keep their state.
    int count() const { return int(m_controllers.size()); }
    // Ignored while there are rows: then the rows count.
    void setCount(int count);
    QAbstractItemModel *rows() const { return m_rows; }
    void setRows(QAbstractItemModel *rows);
    int maximumOpen() const { return 1; }

    Q_INVOKABLE nuvra::ExpandedTileController *controllerAt(int index) const;

    // Called after the tile at `index` has toggled its controller: opening a tile closes the one
    // that was open. A disabled tile does nothing.
    Q_INVOKABLE void tileToggled(int index, bool enabled = true);
    // A tap on the tile at `index`: its controller toggles, then the rule above.
    Q_INVOKABLE void tap(int index, bool enabled = true);

    // A new identity for the list: every tile starts again closed, with a new controller.
    Q_INVOKABLE void reset();

    // Indices of the tiles remembered as open, oldest first.
    QList<int> openIndices() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void rowsChanged();

private:
    ExpandedTileController *makeController();
    void resize(int count);
    void insertControllers(int first, int last);
    void removeControllers(int first, int last);

    QPointer<QAbstractItemModel> m_rows;
    std::vector<ExpandedTileController *> m_controllers; // children of this model
    std::vector<ExpandedTileController *> m_open;
};

// A tap on a tile's header. An enabled tile toggles its controller and then runs its on-tap
// action (`tap`); in an ExpandedTileList the list's one-open rule takes that action's place.
// A disabled tile does nothing.
class ExpandedTileTap : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nuvra::ExpandedTileController *controller READ controller WRITE setController NOTIFY
                   changed)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY changed)
    // Set by the list that shows the tile, with the tile's index there.
    Q_PROPERTY(nuvra::ExpandedTileListModel *list READ list WRITE setList NOTIFY changed)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)

public:
    explicit ExpandedTileTap(QObject *parent = nullptr)
        : QObject(parent) {}

    ExpandedTileController *controller() const { return m_controller; }
    void setController(ExpandedTileController *c);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    ExpandedTileListModel *list() const { return m_list; }
    void setList(ExpandedTileListModel *list);
    int index() const { return m_index; }
    void setIndex(int index);

    Q_INVOKABLE void tapped();

Q_SIGNALS:
    void changed();
    void tap();

private:
    QPointer<ExpandedTileController> m_controller;
    bool m_enabled = true;
    QPointer<ExpandedTileListModel> m_list;
    int m_index = -1;
};

} // namespace nuvra
