#include "bridge/module_keys_manager.h"
#include "core/clock.h"
#include "core/clock_provider.h"
#include "ui/navigator.h"
#include "ui/screen_route.h"
#include "ui/theme_object.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QtTest>

using namespace nuvra;

namespace {
Route page(const QString &name, RouteKind kind = RouteKind::Page) {
    Route r;
    r.name = name;
    r.kind = kind;
    return r;
}
} // namespace

class TestNavigatorTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stackOperations() {
        Navigator nav;
        nav.reset(page("a"));
        QVERIFY(!nav.canPop());
        QVERIFY(!nav.pop()); // the last route stays
        nav.push(page("b"));
        nav.push(page("c"));
        nav.replace(page("d"));
        QCOMPARE(nav.routeNames(), (QStringList{"a", "b", "d"}));
        nav.popUntil("a");
        QCOMPARE(nav.routeNames(), QStringList{"a"});
        nav.push(page("b"));
        nav.popUntil("missing"); // stops at the first route
        QCOMPARE(nav.routeNames(), QStringList{"a"});
    }

    void resultsReachTheirCaller() {
        Navigator nav;
        nav.reset(page("home"));
        std::optional<QVariant> first, second;
        auto await = [](Navigator &n, Route r, std::optional<QVariant> &out) -> QCoro::Task<> {
            out = co_await n.pushForResult(std::move(r));
        };
        await(nav, page("dialog", RouteKind::Dialog), first);
        QVERIFY(!first);
        QVERIFY(nav.isCovered(0) == false); // a dialog leaves the page below drawn
        nav.pop(true);
        QCOMPARE(*first, QVariant(true));

        await(nav, page("sheet", RouteKind::BottomSheet), second);
        nav.reset(page("other")); // discarded routes answer null
        QVERIFY(second && !second->isValid());
    }

    // A screen's own replace acts on its route, whatever was opened over it; the routes above
    // close first (their callers get null), and so does one opened while they close.
    void replaceByRouteIdentity_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("reopens"); // the sheet's caller opens a dialog as it closes
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("under a sheet and a preview")
            << "prescription" << false << true << QStringList{"list", "next"};
        QTest::newRow("the top route")
            << "preview" << false << true << QStringList{"list", "prescription", "sheet", "next"};
        QTest::newRow("something opens as the sheet closes")
            << "prescription" << true << true << QStringList{"list", "next"};
        QTest::newRow("a route no longer there")
            << "gone" << false << false << QStringList{"list", "prescription", "sheet", "preview"};
    }
    void replaceByRouteIdentity() {
        QFETCH(QString, target);
        QFETCH(bool, reopens);
        QFETCH(bool, replaced);
        QFETCH(QStringList, after);
        Navigator nav;
        nav.reset(page("list"));
        nav.push(page("gone"));
        const int goneId = nav.routeId(1);
        nav.pop();
        nav.push(page("prescription"));
        std::optional<QVariant> sheetResult;
        [](Navigator &n, std::optional<QVariant> &out, bool reopen) -> QCoro::Task<> {
            out = co_await n.pushForResult(page("sheet", RouteKind::BottomSheet));
            if (reopen)
                n.push(page("reopened", RouteKind::Dialog));
        }(nav, sheetResult, reopens);
        nav.push(page("preview", RouteKind::FullScreenDialog));
        const QStringList names = nav.routeNames();
        const int id = target == "gone" ? goneId : nav.routeId(int(names.indexOf(target)));

        QCOMPARE(nav.replaceRoute(id, page("next")), replaced);
        QCOMPARE(nav.routeNames(), after);
        QCOMPARE(nav.indexOfRoute(id), -1);
        if (target == "prescription")
            QVERIFY(sheetResult && !sheetResult->isValid());
    }

    // A screen's move waits for what is open over its route, runs once that is closed (from
    // the event loop), and is dropped when the route goes first.
    void screenRouteWaitsUntilUncovered() {
        Navigator nav;
        nav.reset(page("list"));
        nav.push(page("screen"));
        ScreenRoute route(nav, nav.routeId(1));
        int runs = 0;
        route.whenUncovered([&] { ++runs; });
        QCOMPARE(runs, 1); // nothing above: at once

        nav.push(page("sheet", RouteKind::BottomSheet));
        route.whenUncovered([&] { ++runs; });
        nav.push(page("dialog", RouteKind::Dialog));
        nav.pop();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1); // the sheet is still open
        nav.pop();
        QCOMPARE(runs, 1);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 2);
        QVERIFY(!route.isWaiting());

        nav.push(page("sheet", RouteKind::BottomSheet));
        route.whenUncovered([&] { ++runs; });
        nav.popUntil("list");
        QCoreApplication::processEvents();
        QCOMPARE(runs, 2);
        QVERIFY(!route.isWaiting());
    }

    void poppedDialogFadesOutBeforeLeavingTheModel() {
        ManualClock clock;
        Navigator nav;
        nav.setClock(&clock);
        nav.reset(page("home"));
        nav.push(page("dialog", RouteKind::Dialog));
        nav.pop(false);
        QCOMPARE(nav.routeNames(), QStringList{"home"}); // off the stack at once
        QVERIFY(!nav.canPop());
        QCOMPARE(nav.rowCount(), 2);
        QCOMPARE(nav.data(nav.index(1), Navigator::ExitingRole), QVariant(true));
        QCOMPARE(nav.data(nav.index(0), Navigator::CoveredRole), QVariant(false));
        nav.push(page("next")); // a page pushed meanwhile goes below the fading dialog's row
        QCOMPARE(nav.data(nav.index(1), Navigator::NameRole), QVariant("next"));
        clock.advance(Navigator::kExitDuration);
        QCOMPARE(nav.rowCount(), 2);
        QCOMPARE(nav.routeNames(), (QStringList{"home", "next"}));
        // A page slides out for longer.
        nav.pop();
        QCOMPARE(nav.rowCount(), 2);
        clock.advance(Navigator::kPageTransition);
        QCOMPARE(nav.rowCount(), 1);
    }

    // Where a page is while it moves: pushed pages come in from the right, popped ones go out to
    // it, eased, all on the navigator's clock; the page below stays drawn until the one above
    // has arrived.
    void pagesSlideOnTheClock_data() {
        QTest::addColumn<bool>("popping");
        QTest::addColumn<int>("at");
        QTest::addColumn<double>("slide");
        QTest::newRow("pushed, start") << false << 0 << 1.0;
        QTest::newRow("pushed, half-way") << false << 150 << 0.125; // (1 - 0.5)^3
        QTest::newRow("pushed, arrived") << false << 300 << 0.0;
        QTest::newRow("popped, start") << true << 0 << 0.0;
        QTest::newRow("popped, half-way") << true << 150 << 0.875;
    }
    void pagesSlideOnTheClock() {
        QFETCH(bool, popping);
        QFETCH(int, at);
        QFETCH(double, slide);
        ManualClock clock;
        Navigator nav;
        nav.setClock(&clock);
        nav.reset(page("home"));
        QCOMPARE(nav.slide(0), 0.0); // a first screen just appears
        nav.push(page("next"));
        if (popping) {
            clock.advance(Navigator::kPageTransition);
            nav.pop();
            QCOMPARE(nav.routeNames(), QStringList{"home"});
        }
        clock.advance(Milliseconds(at));
        QCOMPARE(nav.slide(1), slide);
        const bool arrived = !popping && at == Navigator::kPageTransition.count();
        QCOMPARE(nav.data(nav.index(0), Navigator::CoveredRole).toBool(), arrived);
        QCOMPARE(nav.isMoving(), !arrived);
    }

    void transitionsFollowTheStack() {
        ManualClock clock;
        Navigator nav;
        nav.setClock(&clock);
        nav.reset(page("home"));
        nav.push(page("a"));
        QSignalSpy redraws(&nav, &QAbstractItemModel::dataChanged);
        clock.advance(Navigator::kTransitionFrame);
        QVERIFY(!redraws.isEmpty()); // each frame while moving
        // Popped half-way in: goes back out from where it is, and is gone once out.
        clock.advance(Milliseconds(150) - Navigator::kTransitionFrame);
        nav.pop();
        QCOMPARE(nav.slide(1), 0.125);
        clock.advance(Milliseconds(149));
        QCOMPARE(nav.rowCount(), 2);
        clock.advance(Milliseconds(1));
        QCOMPARE(nav.rowCount(), 1);
        QVERIFY(!nav.isMoving());
        redraws.clear();
        clock.advance(Milliseconds(100));
        QVERIFY(redraws.isEmpty()); // still: no more frames

        // A new first screen and a replaced page come without a transition.
        nav.push(page("b"));
        nav.reset(page("restart"));
        QCOMPARE(nav.rowCount(), 1);
        QVERIFY(!nav.isMoving());
        nav.push(page("c"));
        clock.advance(Navigator::kPageTransition);
        nav.replace(page("d"));
        QCOMPARE(nav.slide(1), 0.0);
        QCOMPARE(nav.data(nav.index(0), Navigator::CoveredRole), QVariant(true));
        // Going back several routes: only the top one is seen leaving.
        nav.push(page("e"));
        clock.advance(Navigator::kPageTransition);
        nav.popUntil("restart");
        QCOMPARE(nav.rowCount(), 2);
        QCOMPARE(nav.data(nav.index(1), Navigator::NameRole), QVariant("e"));
        // Dialogs keep their fade: no slide.
        nav.push(page("dialog", RouteKind::Dialog));
        QCOMPARE(nav.slide(1), 0.0);
    }

    void colourChangesAnimateLinearlyOtherChangesAtOnce() {
        auto clock = std::make_shared<ManualClock>();
        Container c;
        c.overrideWithValue(clockProvider, std::shared_ptr<Clock>(clock));
        ThemeObject theme(c);
        const QColor navy = theme.nuvraNavy();
        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys(
                {.colors = Json{{"nuvra_navy", "#000000"}, {"hide_drop_shadow", true}},
                 .primaryColor = "#000000"});
        QVERIFY(theme.hideDropShadow());   // at once
        QCOMPARE(theme.nuvraNavy(), navy); // still where it started
        clock->advance(ThemeObject::kChangeDuration / 2);
        const QColor half = theme.nuvraNavy();
        QVERIFY(half.blue() < navy.blue() && half.blue() > 0);
        QVERIFY(qAbs(half.blue() - navy.blue() / 2) <= 10); // linear, give or take a tick
        clock->advance(ThemeObject::kChangeDuration);
        QCOMPARE(theme.nuvraNavy(), QColor(Qt::black));
        QCOMPARE(theme.primary(), QColor(Qt::black));
        QCOMPARE(clock->pending(), std::size_t(0)); // the animation has stopped
    }

    // Each optional role as the screens show it: the host's colour when the map has one, else
    // the screens' own fallback (a role or a fixed colour).
    void shownRolesTakeTheHostsColourOrTheirFallback_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("fallback");
        const auto row = [](const char *shown, const char *key, const char *fallback) {
            QTest::newRow(shown) << shown << key << fallback;
        };
        row("healthScorePanel", "health_score_background", "white");
        row("dashboardPanel", "dashboard_background", "white");
        row("dashboardTile", "dashboard_items_background", "transparent");
        row("assessmentsItem", "assessments_items_background", "nuvraBeige");
        row("assessmentLabel", "assessment_label_medium", "assessments");
        row("assessmentCompletePage", "assessment_complete_background", "assessmentsLight");
        row("sessionsPanel", "sessions_background", "white");
        row("sessionsItem", "sessions_items_background", "white");
        row("sessionPreviewInfoBox", "session_preview_info_box_background", "white");
        row("sessionWorkoutPage", "session_workout_background", "nuvraBeige");
        row("sessionCountdown", "session_workout_countdown", "session");
        row("prescriptionCountdown", "session_workout_countdown", "prescriptions");
        row("assessmentsButton", "cta_button_activated", "assessments");
        row("sessionButton", "cta_button_activated", "session");
        row("prescriptionsButton", "cta_button_activated", "prescriptions");
    }
    void shownRolesTakeTheHostsColourOrTheirFallback() {
        QFETCH(QString, shown);
        QFETCH(QString, key);
        QFETCH(QString, fallback);
        auto clock = std::make_shared<ManualClock>();
        Container c;
        c.overrideWithValue(clockProvider, std::shared_ptr<Clock>(clock));
        ThemeObject theme(c);
        const auto colour = [&](const QString &name) {
            return theme.property(name.toLatin1()).value<QColor>();
        };
        // Distinct defaults, so that a role resolved to the wrong fallback shows.
        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys({.colors = Json{{"nuvra_beige", "#010101"},
                                              {"assessments", "#020202"},
                                              {"assessments_light", "#030303"},
                                              {"session_builder", "#040404"},
                                              {"prescriptions", "#050505"}}});
        clock->advance(ThemeObject::kChangeDuration);
        QVERIFY(colour(fallback).isValid());
        QCOMPARE(colour(shown), colour(fallback));

        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys({.colors = Json{{key.toStdString(), "#80123456"}}});
        clock->advance(ThemeObject::kChangeDuration);
        QCOMPARE(colour(shown), QColor::fromRgba(0x80123456));
    }

    void themeFallsBackToDefaultsOnAMalformedMap() {
        auto clock = std::make_shared<ManualClock>();
        Container c;
        c.overrideWithValue(clockProvider, std::shared_ptr<Clock>(clock));
        ThemeObject theme(c);
        const auto settle = [&] { clock->advance(ThemeObject::kChangeDuration); };
        QSignalSpy changed(&theme, &ThemeObject::changed);
        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys(
                {.colors = Json{{"nuvra_navy", "#000000"}, {"hide_drop_shadow", true}}});
        QCOMPARE(changed.count(), 1); // one change, one signal, before the colours move
        settle();
        QCOMPARE(theme.nuvraNavy(), QColor(Qt::black));
        QVERIFY(theme.hideDropShadow());

        c.notifier(moduleKeysManagerProvider).updateModuleKeys({.colors = Json{{"nuvra_navy", 5}}});
        settle();
        QVERIFY(theme.themeError());
        QCOMPARE(theme.nuvraNavy(), QColor::fromRgba(0xFF172957)); // the built-in default
        QVERIFY(!theme.hideDropShadow());

        c.notifier(moduleKeysManagerProvider).updateModuleKeys({.primaryColor = "nothex"});
        settle();
        QVERIFY(theme.themeError());
        QCOMPARE(theme.primary(), QColor::fromRgba(0xFF3E66B9));
        QCOMPARE(ThemeObject::font(TextStyle{"Unknown Family", 12, 700}).family(),
                 QString("Montserrat"));
    }
};

QTEST_MAIN(TestNavigatorTheme)
#include "tst_navigator_theme.moc"
