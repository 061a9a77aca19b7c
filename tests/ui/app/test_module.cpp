/*
 * Checks a module from the outside: messages go in through the host channel, and the tests read
 * back the navigator's route names, the theme and the rendered window. Two tables cover the pure
 * parts, the choice of the first screen and the view behind each route. The rest start a module,
 * mostly through Harness, send it getResult payloads and compare the stack before and after. A
 * module starts on the splash page and stays there until a payload names another page, so the
 * order of payloads within a test matters.
 */
#include "app/module.h"
#include "app/route_table.h"
#include "bridge/module_keys_manager.h"
#include "module_harness.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"
#include "theme/theme_providers.h"
#include "ui/navigator.h"
#include "ui/nuvra_dialog.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace nuvra;

// Needed for the Route column of everyRouteShowsAShippedView, whose values are stored in a
// QVariant.
Q_DECLARE_METATYPE(nuvra::Route)

namespace {

using Harness = testing::ModuleHarness;
using testing::testOutputDir;

} // namespace

// Every test that needs a module creates a fresh one, because routes and keys from earlier
// payloads stay in it and would change the outcome of the next test.
class TestModule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Maps what the host may send to the screen that opens. A page that needs an id falls back to
    // empty-keys without one, and a name that is not a start page opens the directory.
    void startPageTable_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariant>("assessmentId");
        QTest::addColumn<QVariant>("reliefId");
        QTest::addColumn<QString>("route");
        // An invalid QVariant means that no id was sent, which differs from an id of 0.
        const QVariant none;
        QTest::newRow("splash") << "splash-page" << none << none << "splash-page";
        QTest::newRow("assessments") << "assessments" << none << none << "assessments";
        QTest::newRow("assessment without id") << "assessment" << none << none << "empty-keys";
        QTest::newRow("assessment with id") << "assessment" << QVariant(5) << none << "assessment";
        QTest::newRow("prescriptions") << "prescriptions" << none << none << "prescriptions";
        QTest::newRow("builder") << "session-builder" << none << none << "session-builder";
        QTest::newRow("minis") << "minis" << none << none << "minis";
        QTest::newRow("workout") << "workout" << none << none << "buildr-session-loading";
        QTest::newRow("dashboard")
            << "movement-health-dashboard" << none << none << "movement-health-dashboard";
        QTest::newRow("relief without id") << "relief" << none << none << "empty-keys";
        // Zero is a real id: only a missing one leads to empty-keys.
        QTest::newRow("relief id 0") << "relief" << none << QVariant(0) << "relief";
        // Names are compared exactly, so "Minis" is not "minis".
        QTest::newRow("letter case differs") << "Minis" << none << none << "directory";
        // The route exists and can be pushed, as another test does, but the host cannot start on
        // it.
        QTest::newRow("health score is no start page")
            << "health-score" << none << none << "directory";
        QTest::newRow("unknown") << "" << none << none << "directory";
    }
    void startPageTable() {
        QFETCH(QString, page);
        QFETCH(QVariant, assessmentId);
        QFETCH(QVariant, reliefId);
        QFETCH(QString, route);
        // Keeps the difference between absent and zero: an invalid variant becomes nullopt, while
        // QVariant(0) becomes an optional holding 0.
        const auto id = [](const QVariant &v) {
            return v.isValid() ? std::optional<std::int64_t>(v.toLongLong()) : std::nullopt;
        };
        const Route r = routes::firstScreen(page, id(assessmentId), id(reliefId));
        QCOMPARE(r.name, route);
        if (route == "relief")
            QCOMPARE(r.arguments.value("reliefId").toLongLong(), 0);
    }

    // Every route, screen or dialog, names a view the module ships, under its own route name.
    void everyRouteShowsAShippedView_data() {
        QTest::addColumn<Route>("route");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        // Walking routeNames brings a newly registered route under this test without a new row.
        // All four ids are passed to each route, so those that need one find it.
        for (const QString &name : routes::routeNames())
            QTest::newRow(qPrintable(name)) << *routes::byName(name, {{"assessmentId", 1},
                                                                      {"seriesId", 2},
                                                                      {"prescribedExerciseId", 3},
                                                                      {"reliefId", 4}})
                                            << name << int(RouteKind::Page);
        // Sheets and dialogs are made by functions of their own, so each gets its row by hand. A
        // new one must be added here to be covered.
        const auto row = [](const char *tag, const Route &route, const char *name, RouteKind kind) {
            QTest::newRow(tag) << route << QString::fromLatin1(name) << int(kind);
        };
        row("assessment info", routes::assessmentInfoSheet(7, "v.mp4", {"cue"}), "assessment-info",
            RouteKind::BottomSheet);
        row("assessment complete", routes::assessmentCompleteDialog(7), "assessment-complete",
            RouteKind::FullScreenDialog);
        row("series complete", routes::assessmentSeriesCompleteDialog("S", "t.png"),
            "assessment-series-complete", RouteKind::FullScreenDialog);
        row("leave", routes::leaveDialog("m"), "leave-dialog", RouteKind::Dialog);
        row("leave exercise", routes::leaveExerciseDialog("session"), "leave-exercise",
            RouteKind::Dialog);
        // Both audio sheets share one route name, so the name alone does not tell them apart.
        row("workout audio", routes::workoutAudioSettingsSheet(), "audio-settings",
            RouteKind::Dialog);
        row("prescription audio", routes::prescriptionAudioSettingsSheet(), "audio-settings",
            RouteKind::Dialog);
        row("preview", routes::prescriptionPreviewDialog(1, PrescribedExercise{}),
            "prescription-preview", RouteKind::FullScreenDialog);
        // This dialog carries no route name, hence the empty expectation.
        row("exercise video", routes::exerciseVideoDialog("n", "v.mp4"), "", RouteKind::Dialog);
    }
    void everyRouteShowsAShippedView() {
        QFETCH(Route, route);
        QFETCH(QString, name);
        QFETCH(int, kind);
        QCOMPARE(route.name, name);
        QCOMPARE(int(route.kind), kind);
        // A qrc URL and a resource file name differ in their prefix: qrc:/a/b.qml is looked up as
        // :/a/b.qml. Any other scheme counts as not shipped.
        const auto shipped = [](const QUrl &url) {
            return url.scheme() == "qrc" && QFile::exists(":" + url.path());
        };
        QVERIFY2(shipped(route.component), qPrintable(route.component.toString()));
        // A route that still points to the placeholder fails, even if that file is in the
        // resources.
        QVERIFY(route.component.path() != "/Nuvra/App/qml/PlaceholderPage.qml");
        // A dialog in the module's frame shows its body inside it.
        if (route.component == NuvraDialog::componentUrl()) {
            // The frame's own URL says nothing about the content, so the body named in the child
            // argument is checked too.
            const QUrl child = route.arguments.value("child").toUrl();
            QVERIFY2(shipped(child), qPrintable(child.toString()));
        }
    }

    // Looks at the module straight after construction, before any message or event loop turn from
    // the test.
    void startUpLocksPortraitAndListensFirst() {
        Harness h;
        // The cast to a reference throws if the module was given another kind of chrome, so the
        // test cannot go on with a wrong object.
        auto &chrome = dynamic_cast<DesktopSystemChrome &>(h.module.systemChrome());
        QVERIFY(chrome.preferredOrientations() == QList{DeviceOrientation::PortraitUp});
        QVERIFY(chrome.systemUiOverlayStyle().statusBarColor == QColor(Qt::transparent));
        // The handler must already be set when the constructor returns, so that a host may send
        // its first message at once.
        QVERIFY(h.pair->moduleChannel().hasMethodCallHandler());
    }

    void defaultKeysShowTheSplashPage() {
        Harness h;
        QCOMPARE(h.routes(), QStringList{"splash-page"});
        QCOMPARE(h.module.container().read(appThemeProvider).viewKey, QString("key-splash-page"));
    }

    void newStartPageRestartsOtherKeysKeepTheStack() {
        Harness h;
        h.getResult(Json{{"startingPage", "assessment"}, {"assessmentId", 3}});
        QCOMPARE(h.routes(), QStringList{"assessment"});
        QCOMPARE(h.module.navigator().route(0).arguments.value("assessmentId").toInt(), 3);
        // A second page makes a restart visible: it would leave one route instead of two.
        h.module.navigator().push(routes::healthScorePage());

        // Same start page, new id and colour: the stack stays as it is.
        h.getResult(
            Json{{"startingPage", "assessment"}, {"assessmentId", 4}, {"primaryColor", "#101010"}});
        QCOMPARE(h.routes(), (QStringList{"assessment", "health-score"}));
        // The open page keeps the arguments it was created with. The new id 4 is stored in the
        // keys and is used only when the page is opened again, at the end of this test.
        QCOMPARE(h.module.navigator().route(0).arguments.value("assessmentId").toInt(), 3);
        // The payload gives six hex digits without alpha; the theme holds them as opaque ARGB.
        QCOMPARE(h.module.container().read(appThemeProvider).primary, 0xFF101010u);

        h.getResult(Json{{"startingPage", "minis"}});
        QCOMPARE(h.routes(), QStringList{"minis"});
        // Without a remembered id this payload would open empty-keys, as the start page table
        // shows.
        h.getResult(Json{{"startingPage", "assessment"}});
        QCOMPARE(h.routes(), QStringList{"assessment"}); // the id given earlier is kept
        QCOMPARE(h.module.navigator().route(0).arguments.value("assessmentId").toInt(), 4);
    }

    // Each row changes one setting and repeats the defaults for the others, radius 50 and
    // elevation 6, so a setting that leaks into another value is noticed.
    void appTheme_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("elevation");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("defaults") << "{}" << 50.0 << 6.0 << false;
        QTest::newRow("square buttons")
            << R"({"theme": {"colors": {"cta_button_radius": 0}}})" << 0.0 << 6.0 << false;
        QTest::newRow("no shadows")
            << R"({"theme": {"colors": {"hide_drop_shadow": true}}})" << 50.0 << 0.0 << false;
        QTest::newRow("transparent app bar")
            << R"({"isAppBarTransparent": true})" << 50.0 << 6.0 << true;
    }
    void appTheme() {
        QFETCH(QString, payload);
        QFETCH(double, radius);
        QFETCH(double, elevation);
        QFETCH(bool, transparent);
        Harness h;
        h.getResult(json::parseObject(payload.toStdString()));
        const AppTheme t = h.module.container().read(appThemeProvider);
        QCOMPARE(t.buttonRadius, radius);
        QCOMPARE(t.filledButtonElevation, elevation);
        QCOMPARE(t.appBarTransparent, transparent);
        // A transparent bar has the colour 0, alpha included, and draws its content in the primary
        // colour. Otherwise the primary colour is the background and the content is opaque white.
        QCOMPARE(t.appBarBackground, transparent ? 0u : t.primary);
        QCOMPARE(t.appBarForeground, transparent ? t.primary : 0xFFFFFFFFu);
        QCOMPARE(t.textTheme.bodyLarge.color, std::optional<std::uint32_t>(0xFF4F4F4F));
    }

    // While the host has not spoken, the likely first screen is compiled (after the window's
    // first frame, when there is a window) and the splash stays. The screen the host then names
    // opens as usual; "" prepares nothing.
    void expectedStartPageIsPreparedBeforeTheHostSpeaks_data() {
        // Three cases matter: an invalid variant leaves the option unset and the module picks the
        // dashboard, a page name prepares that page, and an empty string turns preparation off.
        QTest::addColumn<QVariant>("expected"); // a QString, or none
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("none: the dashboard") << QVariant() << false << true;
        QTest::newRow("none, in a window") << QVariant() << true << true;
        QTest::newRow("assessments") << QVariant("assessments") << false << true;
        QTest::newRow("nothing") << QVariant("") << false << false;
    }
    void expectedStartPageIsPreparedBeforeTheHostSpeaks() {
        QFETCH(QVariant, expected);
        QFETCH(bool, window);
        QFETCH(bool, prepared);
        auto pair = std::make_shared<InProcessChannelPair>();
        // The module is built directly because Harness has no parameter for the expected page. The
        // channel pointer shares ownership of the whole pair, so the pair lives as long as the
        // module holds its channel.
        Module module({.hostChannel = std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()),
                       .viewCloser = std::make_shared<FakeViewCloser>(),
                       .expectedStartPage =
                           expected.isValid() ? std::optional(expected.toString()) : std::nullopt});
        // Declared after the module so that it is destroyed first: the view uses the module's
        // engine.
        std::unique_ptr<QQuickView> view;
        if (window) {
            view = std::make_unique<QQuickView>(&module.engine(), nullptr);
            view->setSource(Module::rootUrl());
            view->show();
        }
        // Preparation finishes at no fixed moment, so the positive case polls. That nothing
        // happens can only be checked by waiting a while and looking again.
        if (prepared)
            QTRY_VERIFY(module.startPagePrepared());
        else
            QTest::qWait(100);
        QCOMPARE(module.startPagePrepared(), prepared);
        // Preparing a screen must not navigate: the splash stays until the host names a page.
        QCOMPARE(module.navigator().routeNames(), QStringList{"splash-page"});

        // Both the unset and the empty expectation give an empty string here, so the host then
        // names the dashboard, even in the row where nothing was prepared.
        const QString page = expected.toString().isEmpty()
                                 ? QStringLiteral("movement-health-dashboard")
                                 : expected.toString();
        // Runs the event loop until the module has replied, so the routes can be compared right
        // after it.
        const auto reply = QCoro::waitFor(pair->hostEnd().invokeMethod(
            "getResult",
            QString::fromStdString(Json{{"startingPage", page.toStdString()}}.dump())));
        QCOMPARE(reply.kind, MethodReply::Kind::Success);
        QCOMPARE(module.navigator().routeNames(), QStringList{page});
    }

    // Two modules live in one process, and a message to the first must leave the second on its
    // splash page.
    void rootViewRendersAndModulesShareNothing() {
        Harness a;
        Harness b;
        a.getResult(Json{{"startingPage", "movement-health-dashboard"}});
        QCOMPARE(b.routes(), QStringList{"splash-page"});

        // Uses the engine of the first module and is declared after it, so it goes away before
        // that engine does.
        QQuickView view(&a.module.engine(), nullptr);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(390, 844);
        view.setSource(Module::rootUrl());
        QVERIFY2(
            view.status() == QQuickView::Ready,
            qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
        view.show();
        // Grabbing waits for the window to be exposed, since before that there may be no rendered
        // frame to take.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage shot = view.grabWindow();
        QVERIFY(!shot.isNull());
        shot.save(testOutputDir() + "/module_root.png");
    }
};

// Unlike a guiless main, this one creates a GUI application, which the QQuickView windows need.
QTEST_MAIN(TestModule)
#include "test_module.moc"
