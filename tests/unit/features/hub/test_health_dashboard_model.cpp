/*
 * Checks the model that picks the dashboard's tiles and opens them. The harness stands in for the
 * module: getResult() feeds it a payload, whose dashboard_items list selects tiles from a fixed
 * table, and its navigator records the routes that open() pushes. A model has to be attached to
 * the harness's scope before it shows anything, and payloads may arrive before or after that.
 * Tiles keep the table's order whatever the order of the list.
 */
#include "app/module.h"
#include "features/dashboard/health_dashboard_model.h"
#include "module_harness.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"
#include "ui/module_scope.h"
#include "ui/navigator.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

using namespace nuvra;

namespace {

using Harness = testing::ModuleHarness;

// The keys in the table's order. Without a list in the payload the model must show exactly these.
const QStringList kAllTiles{"assessments", "prescriptions", "session-builder", "minis",
                            "health-score"};

// Starts from an explicit array, so an empty list becomes [] and still counts as a list that was
// given.
Json textArray(const QStringList &texts) {
    Json array = Json::array();
    for (const auto &t : texts)
        array.push_back(t.toStdString());
    return array;
}

} // namespace

class TestHealthDashboardModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // No payload is given at all, so the model falls back to its full set of tiles.
    void defaultKeysShowEveryTileInOrder() {
        Harness h;
        HealthDashboardModel model;
        model.attach(h.scope());
        QCOMPARE(model.shownKeys(), kAllTiles);

        // Taking the front and the back is valid because the comparison above has already shown
        // that there are five tiles.
        const DashboardTileRow &first = model.tileRows().front();
        QCOMPARE(first.title, QString("Assessments"));
        QCOMPARE(first.icon, QString("assets/icon_assessments.svg"));
        QCOMPARE(first.route, QString("assessments"));
        const DashboardTileRow &last = model.tileRows().back();
        QCOMPARE(last.title, QString("nuvra Health Score"));
        QCOMPARE(last.subtitle,
                 QString("Check in on your movement health to see where to focus next."));
        QCOMPARE(last.icon, QString("assets/icon-health-score.svg"));
    }

    void itemsChooseTheTiles_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("table order, not list order")
            << QStringList{"minis", "assessments"} << QStringList{"assessments", "minis"};
        QTest::newRow("empty") << QStringList{} << QStringList{};
        // Neither an unknown key nor an empty string leaves a gap or a blank tile.
        QTest::newRow("unknown keys ignored")
            << QStringList{"workouts", "health-score", ""} << QStringList{"health-score"};
        QTest::newRow("letter case must match")
            << QStringList{"Assessments", "MINIS", "prescriptions"} << QStringList{"prescriptions"};
        // Four entries give two tiles: each table entry is shown at most once, however often it is
        // listed.
        QTest::newRow("duplicates give one tile")
            << QStringList{"minis", "minis", "session-builder", "minis"}
            << QStringList{"session-builder", "minis"};
        QTest::newRow("near misses")
            << QStringList{" minis", "health_score", "session builder"} << QStringList{};
    }
    void itemsChooseTheTiles() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, shown);
        Harness h;
        // Sent before the model is attached, so attaching has to pick up a payload that is already
        // there.
        h.getResult(Json{{"dashboard_items", textArray(items)}});
        HealthDashboardModel model;
        model.attach(h.scope());
        QCOMPARE(model.shownKeys(), shown);
        // The row count must agree with the keys, so no tile is present without being reported.
        QCOMPARE(qsizetype(model.tileRows().size()), shown.size());
    }

    void newGetResultChangesTheTiles() {
        Harness h;
        HealthDashboardModel model;
        model.attach(h.scope());
        // The spies are created after attaching, so the first filling of the list is not counted.
        QSignalSpy rowChanges(model.tiles(), &QAbstractItemModel::dataChanged);
        QSignalSpy removals(model.tiles(), &QAbstractItemModel::rowsRemoved);

        h.getResult(Json{{"dashboard_items", {"health-score", "prescriptions"}}});
        QCOMPARE(model.shownKeys(), (QStringList{"prescriptions", "health-score"}));
        // Going from five tiles to two takes away three rows, in one removal signal and not three.
        QCOMPARE(removals.count(), 1);
        QCOMPARE(model.tiles()->rowCount(), 2);
        // Remembered rather than compared with a fixed number, as the test only cares that the
        // next, equivalent payload adds none.
        const qsizetype changes = rowChanges.count();

        // The same list in another order shows the same tiles: nothing to redraw.
        h.getResult(Json{{"dashboard_items", {"prescriptions", "health-score"}}});
        QCOMPARE(rowChanges.count(), changes);
        QCOMPARE(removals.count(), 1);

        // An empty list is a choice of no tiles, unlike the missing list below, which brings back
        // all of them.
        h.getResult(Json{{"dashboard_items", Json::array()}});
        QVERIFY(model.shownKeys().isEmpty());
        QCOMPARE(model.tiles()->rowCount(), 0);
        QCOMPARE(removals.count(), 2);

        // A payload without the list brings every tile back.
        h.getResult(Json{{"startingPage", "movement-health-dashboard"}});
        QCOMPARE(model.shownKeys(), kAllTiles);
    }

    // In each row the route equals the key, but they have separate columns because the model
    // treats them as different things: a route name without a tile is refused.
    void openPushesTheTilesRoute_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("route");
        QTest::newRow("assessments") << "assessments"
                                     << "assessments";
        QTest::newRow("prescriptions") << "prescriptions"
                                       << "prescriptions";
        QTest::newRow("session builder") << "session-builder"
                                         << "session-builder";
        QTest::newRow("minis") << "minis"
                               << "minis";
        QTest::newRow("health score") << "health-score"
                                      << "health-score";
    }
    void openPushesTheTilesRoute() {
        QFETCH(QString, key);
        QFETCH(QString, route);
        Harness h;
        // Puts a first page on the navigator, so the opened route must appear above it as the
        // second entry.
        h.getResult(Json{{"startingPage", "movement-health-dashboard"}});
        HealthDashboardModel model;
        model.attach(h.scope());
        QVERIFY(model.open(key));
        QCOMPARE(h.module.navigator().routeNames(),
                 (QStringList{"movement-health-dashboard", route}));
    }

    void openIgnoresKeysWithoutATile() {
        Harness h;
        // Limits the dashboard to a single tile, so a key that is valid elsewhere can be refused
        // here.
        h.getResult(Json{{"startingPage", "movement-health-dashboard"},
                         {"dashboard_items", {"assessments"}}});
        HealthDashboardModel model;
        model.attach(h.scope());
        QVERIFY(!model.open("minis"));     // known, but not on this dashboard
        QVERIFY(!model.open("Minis"));     // no such tile
        QVERIFY(!model.open("directory")); // a route name is no tile key
        // The refused calls must leave the navigator untouched, not merely return false.
        QCOMPARE(h.module.navigator().routeNames(), QStringList{"movement-health-dashboard"});
    }

    // Without attach() there is no scope to take tiles or a navigator from, so the model has to
    // stay empty and refuse to open even a valid key.
    void modelWithoutAModuleDoesNothing() {
        HealthDashboardModel model;
        QVERIFY(model.tileRows().empty());
        QVERIFY(!model.open("assessments"));
    }
};

QTEST_MAIN(TestHealthDashboardModel)
#include "test_health_dashboard_model.moc"
