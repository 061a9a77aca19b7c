#pragma once

// The movement health dashboard: which feature tiles the host lets the user see, and where each
// one leads.

#include "core/provider.h"
#include "ui/navigator.h"
#include "ui/view_model.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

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

// Every tile the dashboard knows, in the order in which they are shown.
const std::vector<DashboardTile> &dashboardTiles();

// The tiles `items` asks for, in table order: exact (case-sensitive) keys, unknown keys ignored,
// a key given twice shown once.
std::vector<DashboardTile> shownDashboardTiles(const QStringList &items);

class HealthDashboardModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // [{key, title, subtitle, icon, route}], in display order; "route" is the route's name.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)

public:
    explicit HealthDashboardModel(QObject *parent = nullptr);

    QVariantList tiles() const;
    const std::vector<DashboardTile> &shownTiles() const { return m_tiles; }
    QStringList shownKeys() const;

    // Opens the route of a shown tile; false for a key that has no tile on screen.
    Q_INVOKABLE bool open(const QString &key);

Q_SIGNALS:
    void tilesChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    std::vector<DashboardTile> m_tiles;
    Subscription m_items;
};

} // namespace nuvra
