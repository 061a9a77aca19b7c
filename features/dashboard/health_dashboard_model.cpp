/*
 * Shows the dashboard tiles whose keys the module keys list, and opens their routes. A change of
 * dashboardItems runs refresh(), which filters the fixed table into m_tiles and derives the
 * translated rows for the view from it. shownKeys() and open() work on the same m_tiles, so they
 * agree with what is on screen.
 */
#include "features/dashboard/health_dashboard_model.h"

#include "app/route_table.h"
#include "bridge/module_keys_manager.h"
#include "ui/navigator.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace nuvra {

// The arg() overload with several strings replaces all the markers in one pass, so a "%1" inside a
// title is left as it is.
QString DashboardTile::toString() const {
    return QStringLiteral("DashboardTile(key: %1, title: %2, subtitle: %3, icon: %4, route: %5)")
        .arg(key, title, subtitle, icon, route().name);
}

// Built on the first call and shared afterwards. The titles stay source texts here:
// QT_TRANSLATE_NOOP just marks them for extraction, and refresh() translates them. Routes are kept
// as function pointers, so a Route is made when a tile is opened or its name is read.
const std::vector<DashboardTile> &dashboardTiles() {
    static const std::vector<DashboardTile> tiles = {
        {"assessments", QT_TRANSLATE_NOOP("HealthDashboardModel", "Assessments"),
         QT_TRANSLATE_NOOP("HealthDashboardModel",
                           "Assess your movement health with a short series of functional tests."),
         "assets/icon_assessments.svg", &routes::assessmentsPage},
        {"prescriptions", QT_TRANSLATE_NOOP("HealthDashboardModel", "Prescriptions"),
         QT_TRANSLATE_NOOP(
             "HealthDashboardModel",
             "See the best exercises for your body, based on your assessment results."),
         "assets/icon_prescriptions.svg", &routes::prescriptionsPage},
        {"session-builder", QT_TRANSLATE_NOOP("HealthDashboardModel", "Session Builder"),
         QT_TRANSLATE_NOOP("HealthDashboardModel",
                           "Create a session custom-tailored to challenge you at the right level."),
         "assets/icon_buildr.svg", &routes::sessionBuilderPage},
        {"minis", QT_TRANSLATE_NOOP("HealthDashboardModel", "Your Sessions"),
         QT_TRANSLATE_NOOP("HealthDashboardModel",
                           "Choose a short pre-made session to improve how you feel, fast."),
         "assets/icon_minis.svg", &routes::sessionsPage},
        {"health-score", QT_TRANSLATE_NOOP("HealthDashboardModel", "nuvra Health Score"),
         QT_TRANSLATE_NOOP("HealthDashboardModel",
                           "Check in on your movement health to see where to focus next."),
         "assets/icon-health-score.svg", &routes::healthScorePage},
    };
    return tiles;
}

// With items "minis", "assessments", "minis" and "other", the result is assessments, then minis.
std::vector<DashboardTile> shownDashboardTiles(const QStringList &items) {
    std::vector<DashboardTile> shown;
    // Walking the table, not the list, keeps the table's order and shows each tile once.
    for (const auto &tile : dashboardTiles())
        if (items.contains(tile.key, Qt::CaseSensitive))
            shown.push_back(tile);
    return shown;
}

HealthDashboardModel::HealthDashboardModel(QObject *parent)
    : ViewModel(parent) {}

// Selecting dashboardItems ties the subscription to that one field of the keys; the direct call
// then fills the tiles from the current value.
void HealthDashboardModel::attached(ModuleScope &scope) {
    m_items = scope.container().listen(
        moduleKeysManagerProvider.select(&ModuleKeys::dashboardItems), [this] { refresh(); });
    refresh();
}

void HealthDashboardModel::refresh() {
    auto shown =
        shownDashboardTiles(scope()->container().read(moduleKeysManagerProvider).dashboardItems);
    // Compares the filtered tiles, not the raw list, so a host that merely reorders its keys or
    // adds an unknown one leaves the rows untouched.
    if (shown == m_tiles)
        return;
    m_tiles = std::move(shown);
    std::vector<DashboardTileRow> rows;
    // The lookup needs the same context, "HealthDashboardModel", and the same source text as the
    // table's marks; with either changed, translate() finds no entry and returns the source text.
    for (const auto &tile : m_tiles)
        rows.push_back({.key = tile.key,
                        .title = QCoreApplication::translate("HealthDashboardModel",
                                                             tile.title.toUtf8().constData()),
                        .subtitle = QCoreApplication::translate("HealthDashboardModel",
                                                                tile.subtitle.toUtf8().constData()),
                        .icon = tile.icon,
                        .route = tile.route().name});
    m_rows.setRows(std::move(rows));
}

QStringList HealthDashboardModel::shownKeys() const {
    QStringList keys;
    for (const auto &tile : m_tiles)
        keys << tile.key;
    return keys;
}

// Searches the shown tiles rather than the table: "minis" gives false while the host lists just
// "assessments", although the table knows that key.
bool HealthDashboardModel::open(const QString &key) {
    if (!scope())
        return false;
    for (const auto &tile : m_tiles)
        if (tile.key == key) {
            scope()->navigator()->push(tile.route());
            return true;
        }
    return false;
}

} // namespace nuvra
