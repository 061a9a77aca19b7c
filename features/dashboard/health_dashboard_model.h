#pragma once

// The movement health dashboard: which feature tiles the host lets the user see, and where each
// one leads.

#include "core/provider.h"
#include "ui/navigator.h"
#include "ui/row_list_model.h"
#include "ui/view_model.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <tuple>
#include <vector>

namespace nuvra {

struct DashboardTile {
    QString key; // the "dashboard_items" entry that shows the tile
    QString title;
    QString subtitle;
    QString icon;     // module asset path, "assets/..."
    Route (*route)(); // the route the tile opens, from the route table

    bool operator==(const DashboardTile &) const = default;
    QString toString() const;
};

// A shown tile as its view reads it; "route" is the route's name.
struct DashboardTileRow {
    QString key;
    QString title;
    QString subtitle;
    QString icon;
    QString route;

    static constexpr std::array roles{"key", "title", "subtitle", "icon", "route"};
    auto fields() const { return std::tie(key, title, subtitle, icon, route); }
    bool operator==(const DashboardTileRow &) const = default;
};

// Every tile the dashboard knows, in the order in which they are shown.
const std::vector<DashboardTile> &dashboardTiles();

// The tiles `items` asks for, in table order: exact (case-sensitive) keys, unknown keys ignored,
// a key given twice shown once.
std::vector<DashboardTile> shownDashboardTiles(const QStringList &items);

class HealthDashboardModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The shown tiles, in display order.
    Q_PROPERTY(QAbstractListModel *tiles READ tiles CONSTANT)

public:
    explicit HealthDashboardModel(QObject *parent = nullptr);

    QAbstractListModel *tiles() { return &m_rows; }
    const std::vector<DashboardTileRow> &tileRows() const { return m_rows.rows(); }
    const std::vector<DashboardTile> &shownTiles() const { return m_tiles; }
    QStringList shownKeys() const;

    // Opens the route of a shown tile; false for a key that has no tile on screen.
    Q_INVOKABLE bool open(const QString &key);

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    std::vector<DashboardTile> m_tiles;
    RowListModel<DashboardTileRow> m_rows;
    Subscription m_items;
};

} // namespace nuvra
