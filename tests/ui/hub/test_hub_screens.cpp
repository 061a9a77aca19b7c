#include "app/module.h"
#include "bridge/module_keys_manager.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "module_harness.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"
#include "ui/drop_shadow_box.h"
#include "ui/navigator.h"

#include <QAccessible>
#include <QCoroTask>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace nuvra;

namespace {

using testing::descendants;

// Every item drawn below `root`, walking the visual tree (items made by a Repeater or a Loader
// are not QObject children of the view).

// A themed host payload: no shadows and colours unlike the defaults, to see that the screens
// follow the theme.
Json themedColors() {
    return Json{{"hide_drop_shadow", true},
                {"nuvra_navy", "#5A1E6E"},
                {"assessments", "#C2185B"},
                {"prescriptions", "#00897B"},
                {"dashboard_light", "#E3F2FD"},
                {"dashboard_background", "#FFF8E1"},
                {"dashboard_items_background", "#FCE4EC"},
                {"dashboard_icons_color", "#E65100"},
                {"nuvra_grey", "#6D4C41"}};
}

// A module shown in a phone-sized window, driven through its host channel.
struct Screen : testing::ModuleScreen {
    using ModuleScreen::ModuleScreen;
    void save(const QString &name) { ModuleScreen::save("hub", name); }
    // Saves the window as it is now (a manual clock holds every animation still).
    void saveNow(const QString &name) {
        QTest::qWait(20);
        QVERIFY(view.grabWindow().save(testing::testOutputDir("hub") + "/" + name + ".png"));
    }
};

// Buttons below `root` that assistive technology announces as `name`.
QList<QQuickItem *> buttons(QQuickItem *root, const QString &name) {
    QList<QQuickItem *> found;
    for (auto *item : descendants(root)) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item);
        if (a && a->role() == QAccessible::Button && a->text(QAccessible::Name) == name)
            found << item;
    }
    return found;
}

// Instances of a QML component below `root`.
QList<QQuickItem *> ofType(QQuickItem *root, const char *component) {
    QList<QQuickItem *> found;
    const QByteArray prefix = QByteArray(component) + "_QMLTYPE_";
    for (auto *item : descendants(root))
        if (QByteArray(item->metaObject()->className()).startsWith(prefix))
            found << item;
    return found;
}

QStringList texts(QQuickItem *root) {
    QStringList all;
    for (auto *item : descendants(root)) {
        const QVariant text = item->property("text");
        if (item->isVisible() && text.typeId() == QMetaType::QString && !text.toString().isEmpty())
            all << text.toString();
    }
    return all;
}

} // namespace

class TestHubScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void screenshots_data() {
        QTest::addColumn<QString>("startingPage");
        QTest::addColumn<bool>("themed");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("expectedTexts");
        QTest::addColumn<bool>("shadows");
        const struct {
            const char *page;
            const char *route;
            bool shadows;
            QStringList texts;
        } screens[] = {
            {"splash-page", "splash-page", false, {"Powered by"}},
            {"no-such-page",
             "directory",
             true,
             {"Test your moves", "Assessments", "Improve your moves", "Prescriptions",
              "Powered by"}},
            {"assessment", "empty-keys", false, {"apiKey & userId params are required"}},
            {"movement-health-dashboard",
             "movement-health-dashboard",
             true,
             {"Movement\nHealth Dashboard", "Assessments", "Prescriptions", "Session Builder",
              "Your Sessions", "nuvra Health Score",
              "Create a session custom-tailored to challenge you at the right level."}},
        };
        for (const auto &s : screens)
            for (bool themed : {false, true})
                QTest::addRow("%s%s", s.route, themed ? "_themed" : "")
                    << s.page << themed << s.route << s.texts << (s.shadows && !themed);
    }
    void screenshots() {
        QFETCH(QString, startingPage);
        QFETCH(bool, themed);
        QFETCH(QString, route);
        QFETCH(QStringList, expectedTexts);
        QFETCH(bool, shadows);
        Screen s;
        Json payload{{"startingPage", startingPage.toStdString()}};
        if (themed)
            payload["theme"] = Json{{"colors", themedColors()}};
        s.getResult(payload);
        QVERIFY(s.show());
        QCOMPARE(s.routes(), QStringList{route});
        QVERIFY(s.topSlot());
        const QStringList shown = texts(s.topSlot());
        for (const auto &text : expectedTexts)
            QVERIFY2(shown.contains(text), qPrintable(text + " is missing"));
        // hide_drop_shadow leaves every box flat, the app bar included.
        const auto boxes = descendants(s.topSlot());
        const bool anyShadow = std::any_of(boxes.begin(), boxes.end(), [](QQuickItem *item) {
            return qobject_cast<DropShadowBox *>(item) && item->isVisible();
        });
        QCOMPARE(anyShadow, shadows);
        s.save(QString(QTest::currentDataTag()));
    }

    void splashStaysWithoutTheHost() {
        Screen s;
        QVERIFY(s.show());
        QTest::qWait(300);
        QCOMPARE(s.routes(), QStringList{"splash-page"});
        QVERIFY(s.hostMethods().isEmpty());
        QCOMPARE(s.closer->closeCount, 0);
    }

    void missingKeysPageShowsOnlyItsText() {
        Screen s;
        s.getResult(Json{{"startingPage", "relief"}});
        QVERIFY(s.show());
        QCOMPARE(s.routes(), QStringList{"empty-keys"});
        QCOMPARE(texts(s.topSlot()), QStringList{"apiKey & userId params are required"});
    }

    void directoryCardOpensItsListAndBackReturns_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("route");
        QTest::newRow("assessments") << "Assessments"
                                     << "assessments";
        QTest::newRow("prescriptions") << "Prescriptions"
                                       << "prescriptions";
    }
    void directoryCardOpensItsListAndBackReturns() {
        QFETCH(QString, card);
        QFETCH(QString, route);
        Screen s;
        s.getResult(Json{{"startingPage", "health-score"}}); // no start page: the directory
        QVERIFY(s.show());
        QCOMPARE(s.routes(), QStringList{"directory"});
        const auto cards = buttons(s.topSlot(), card);
        QCOMPARE(cards.size(), 1);
        // The ink shows while the finger is down (around the picture, on the card's white); the
        // list opens when it lifts.
        const QPoint centre = cards.first()->mapToScene(QPointF(130, 110)).toPoint();
        const QPoint beside = cards.first()->mapToScene(QPointF(16, 110)).toPoint();
        QCOMPARE(s.view.grabWindow().pixelColor(beside), QColor(Qt::white));
        QTest::mousePress(&s.view, Qt::LeftButton, {}, centre);
        QTest::qWait(250);
        s.save("directory_pressed_" + route);
        QVERIFY(s.view.grabWindow().pixelColor(beside) != QColor(Qt::white));
        QCOMPARE(s.routes(), QStringList{"directory"});
        QTest::mouseRelease(&s.view, Qt::LeftButton, {}, centre);
        QTRY_COMPARE(s.routes(), (QStringList{"directory", route}));

        QVERIFY(s.module.navigator().pop());
        QTRY_VERIFY(s.find("route:directory")->isVisible());
        QCOMPARE(s.routes(), QStringList{"directory"});
        QCOMPARE(buttons(s.topSlot(), card).size(), 1);
    }

    void dashboardTileOpensItsRouteAndBackReturns_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("route");
        QTest::newRow("assessments") << "assessments"
                                     << "assessments";
        QTest::newRow("health score") << "health-score"
                                      << "health-score";
    }
    void dashboardTileOpensItsRouteAndBackReturns() {
        QFETCH(QString, key);
        QFETCH(QString, route);
        Screen s;
        s.getResult(Json{{"startingPage", "movement-health-dashboard"}});
        QVERIFY(s.show());
        QQuickItem *tile = s.find("dashboard-tile-" + key);
        s.tap(tile);
        QTRY_COMPARE(s.routes(), (QStringList{"movement-health-dashboard", route}));

        QVERIFY(s.module.navigator().pop());
        QTRY_VERIFY(s.find("route:movement-health-dashboard")->isVisible());
        QVERIFY(s.find("dashboard-tile-" + key));
    }

    void dashboardShowsTheChosenTilesInTableOrder() {
        Screen s;
        s.getResult(Json{{"startingPage", "movement-health-dashboard"},
                         {"dashboard_items", {"minis", "bogus", "assessments", "minis"}}});
        QVERIFY(s.show());
        QQuickItem *assessments = s.find("dashboard-tile-assessments");
        QQuickItem *minis = s.find("dashboard-tile-minis");
        QVERIFY(assessments && minis);
        QVERIFY(assessments->mapToScene({}).y() < minis->mapToScene({}).y());
        QVERIFY(!s.find("dashboard-tile-prescriptions"));
        QCOMPARE(buttons(s.topSlot(), "Your Sessions").size(), 1);
        s.save("dashboard_two_tiles");

        // A new list from the host redraws the dashboard in place.
        s.getResult(Json{{"dashboard_items", Json::array()}});
        QTRY_VERIFY(!s.find("dashboard-tile-assessments"));
        QVERIFY(!s.find("dashboard-tile-minis"));
        QVERIFY(texts(s.topSlot()).contains("Movement\nHealth Dashboard"));
        QCOMPARE(s.routes(), QStringList{"movement-health-dashboard"});
        s.save("dashboard_empty");
    }

    void dashboardCloseLeavesTheModule() {
        Screen s;
        s.getResult(Json{{"startingPage", "movement-health-dashboard"}});
        QVERIFY(s.show());
        const auto close = ofType(s.topSlot(), "CustomCloseButton");
        QCOMPARE(close.size(), 1);
        s.tap(close.first());
        QTRY_COMPARE(s.closer->closeCount, 1);
        QTRY_COMPARE(s.hostMethods(), QStringList{"receiveResult"});
    }

    // A tile's page comes in from the right over the dashboard, and goes back out the same way.
    void pagesSlideInAndOutOverTheDashboard() {
        auto clock = std::make_shared<ManualClock>();
        Screen s(clock);
        s.getResult(Json{{"startingPage", "movement-health-dashboard"}});
        QVERIFY(s.show());
        QCOMPARE(s.topSlot()->x(), 0.0); // the first screen comes without a transition
        s.tap(s.find("dashboard-tile-assessments"));
        QCOMPARE(s.routes(), (QStringList{"movement-health-dashboard", "assessments"}));
        // Nine frames of 16 ms: 48% of the way, eased to 1 - 0.52^3 of the width.
        clock->advance(9 * Navigator::kTransitionFrame);
        QQuickItem *dashboard = s.find("route:movement-health-dashboard");
        QCOMPARE(s.topSlot()->x(), 0.52 * 0.52 * 0.52 * 390);
        QVERIFY(dashboard->isVisible()); // drawn below while the page comes in
        s.saveNow("transition_push_half_way");
        clock->advance(Navigator::kPageTransition - 9 * Navigator::kTransitionFrame);
        QCOMPARE(s.topSlot()->x(), 0.0);
        QVERIFY(!dashboard->isVisible());

        // The list's back button, or its error screen's "GO BACK" when no backend answers.
        QQuickItem *back = s.find("backButton");
        s.tap(back ? back : s.find("goBackButton"));
        QCOMPARE(s.routes(), QStringList{"movement-health-dashboard"});
        clock->advance(Milliseconds(100));
        QQuickItem *leaving = s.find("exiting:assessments");
        QVERIFY(leaving && dashboard->isVisible());
        QVERIFY(leaving->x() > 0 && leaving->x() < 390);
        s.saveNow("transition_pop_under_way");
        clock->advance(Milliseconds(200));
        QTRY_VERIFY(!s.find("exiting:assessments"));
    }

    // The host may change the tiles at any moment; a press that comes before the next frame
    // must still reach what the finger is on, not a new tile not yet moved to its place.
    void tapRightAfterTheTilesChangeReachesTheButtonUnderTheFinger_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<int>("closes");
        QTest::newRow("close") << "closeButton" << QStringList{"movement-health-dashboard"} << 1;
        // The first row: the only tile left is laid out there.
        QTest::newRow("first tile") << "dashboard-tile-assessments"
                                    << QStringList{"movement-health-dashboard", "minis"} << 0;
    }
    void tapRightAfterTheTilesChangeReachesTheButtonUnderTheFinger() {
        QFETCH(QString, target);
        QFETCH(QStringList, routes);
        QFETCH(int, closes);
        Screen s;
        s.getResult(Json{{"startingPage", "movement-health-dashboard"}});
        QVERIFY(s.show());
        QTest::qWait(50);
        QQuickItem *item = s.find(target);
        QVERIFY(item);
        // Where the target is drawn now: the close button stays there, the first row too.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        s.module.container()
            .notifier(moduleKeysManagerProvider)
            .updateModuleKeys({
                .dashboardItems = Json::array({"minis"}),
            });
        QTest::mouseClick(&s.view, Qt::LeftButton, {}, centre.toPoint());
        QTRY_COMPARE(s.closer->closeCount, closes);
        QTest::qWait(50);
        QCOMPARE(s.routes(), routes);
        QCOMPARE(s.closer->closeCount, closes);
    }
};

QTEST_MAIN(TestHubScreens)
#include "test_hub_screens.moc"
