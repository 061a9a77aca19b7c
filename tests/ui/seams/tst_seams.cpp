// The moments between states, on every timed and every loading screen: the app paused and
// resumed (also across an exercise's end), a second "getResult" (same keys, other colours,
// another start page), a sheet open when the exercise ends, two taps in one turn on next,
// previous and close, back pressed while the page slides in, and a backend that stalls,
// answers 500 or cuts its answer short. Each row says what the user must see and checks the
// route stack, the players, the counters and the requests. The screens are rendered in a
// phone-sized window over the demo backend, with fake media ports and the module's time on a
// manual clock.

#include "app/route_table.h"
#include "bridge/client_providers.h"
#include "bridge/module_keys_manager.h"
#include "bridge/usage_data_manager.h"
#include "features/player/exercise_screen_model.h"
#include "features/workout/workout_session_controller.h"
#include "media_screen.h"
#include "test_servers.h"

#include <QAccessible>
#include <QtTest>

using namespace nuvra;
using namespace std::chrono_literals;

namespace {

// The timed screens, each reached the way a user reaches it.
const QStringList kTimedScreens{"prescription", "relief-prescription", "workout-exercise",
                                "workout-phase", "workout-coming-up"};

struct Seams : testing::MediaScreen {
    using MediaScreen::MediaScreen;

    Json payload(const QString &startingPage, const QString &baseUrl = {}) {
        Json p{{"apiKey", backend.apiKey().toStdString()},
               {"userId", "seams-user"},
               {"apiBaseUrl", (baseUrl.isEmpty() ? backend.baseUrl() : baseUrl).toStdString()},
               {"startingPage", startingPage.toStdString()},
               {"reliefId", 1},
               {"workoutId", 13},
               {"assessmentId", 201}};
        return p;
    }
    void open(const QString &startingPage, const QString &baseUrl = {}) {
        QVERIFY(show());
        getResult(payload(startingPage, baseUrl));
    }

    // Entrances, slides and dialog fades all run on the module's clock.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            QTest::qWait(10);
            clock->advance(100ms);
        }
    }
    // Moves the module's time on in small steps, letting the screens follow.
    void advance(Milliseconds total) {
        for (Milliseconds done{0}; done < total; done += 250ms) {
            clock->advance(std::min<Milliseconds>(250ms, total - done));
            QTest::qWait(1);
        }
    }
    static bool drawn(QQuickItem *item) {
        bool visible = item->isVisible() && item->opacity() > 0;
        for (auto *p = item->parentItem(); visible && p; p = p->parentItem())
            visible = p->opacity() > 0;
        return visible;
    }
    QQuickItem *shown(const QString &objectName) {
        QQuickItem *found = nullptr;
        for (auto *item : testing::descendants(view.rootObject())) {
            bool visible = item->isVisible() && item->opacity() > 0;
            for (auto *p = item->parentItem(); visible && p; p = p->parentItem())
                visible = p->opacity() > 0;
            if (visible && item->objectName() == objectName)
                found = item; // the last one drawn is on top
        }
        return found;
    }
    // The first item of that name drawn whole inside the window.
    QQuickItem *onScreen(const QString &objectName) {
        const QRectF window(0, 0, view.width(), view.height());
        for (auto *item : testing::descendants(view.rootObject()))
            if (item->objectName() == objectName && drawn(item) &&
                window.contains(item->mapRectToScene(item->boundingRect())))
                return item;
        return nullptr;
    }
    bool waitFor(const QString &objectName, int ms = 8000) {
        return QTest::qWaitFor(
            [&] {
                clock->advance(20ms);
                return shown(objectName) != nullptr;
            },
            ms);
    }
    QQuickItem *named(const QString &name) {
        QQuickItem *found = nullptr;
        for (auto *item : testing::descendants(view.rootObject())) {
            if (!drawn(item))
                continue;
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item);
            if (a && a->text(QAccessible::Name) == name)
                found = item; // the last one drawn is on top
        }
        return found;
    }
    // Waits for the control of that accessible name to be drawn, and taps it.
    void tapNamed(const QString &name) {
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         clock->advance(50ms);
                         return named(name) != nullptr;
                     },
                     8000),
                 qPrintable(name));
        settle();
        tap(named(name));
    }
    // The exercise screen model of the player on top, if one is shown.
    // The player of the screen on top, once it is built: the prescription page builds its
    // screen over several frames behind its loading view, and a half-built one is not tapped.
    ExerciseScreenModel *player() {
        if (shown("prescriptionLoading"))
            return nullptr;
        ExerciseScreenModel *found = nullptr;
        for (auto *item : testing::descendants(view.rootObject()))
            if (item->isVisible())
                if (auto *m = item->property("screen").value<ExerciseScreenModel *>())
                    found = m;
        return found;
    }
    QString sessionScreen() {
        for (const char *name :
             {"workoutSessionShowPhaseScreen", "workoutSessionComingUpScreen",
              "workoutSessionShowExerciseScreen", "workoutSessionCompleteScreen"})
            if (shown(QString::fromLatin1(name)))
                return QString::fromLatin1(name);
        return {};
    }
    workout::WorkoutSessionController &session() {
        return module.container().notifier(workout::workoutSessionControllerProvider);
    }
    UsageData usage() { return module.container().read(usageDataManagerProvider); }

    // Dialogs and sheets lie above the last page, never under one.
    bool stackWellFormed() {
        auto &nav = module.navigator();
        int lastPage = -1;
        for (int i = 0; i < nav.depth(); ++i)
            if (nav.route(i).kind == RouteKind::Page)
                lastPage = i;
        for (int i = 0; i < lastPage; ++i)
            if (nav.route(i).kind != RouteKind::Page)
                return false;
        return true;
    }
    int count(const QString &routeName) { return int(routes().count(routeName)); }
    int requestsTo(const QString &pathPart) {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.path.contains(pathPart) ? 1 : 0;
        return n;
    }

    // Two presses in the same turn of the event loop, as two fingers or a bouncing one give.
    void doubleTap(QQuickItem *item) {
        QVERIFY(item);
        InputLayoutSync::layOut(view.contentItem());
        const QPoint centre =
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(&view, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, centre);
        QTest::mousePress(&view, Qt::LeftButton, {}, centre, 1);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, centre);
    }

    // Opens `screen` as a user reaches it, and lets its exercise or countdown run.
    void reach(const QString &screen) {
        if (screen == "prescription") {
            open("prescriptions");
            QVERIFY(waitFor("prescription-tile-1"));
            tap(shown("prescription-tile-1"));
            QVERIFY(waitFor("prescriptionContent"));
            startVideo();
        } else if (screen == "relief-prescription") {
            // A flow whose first node is a prescription.
            Json relief = backend.content("relief");
            relief["flows"]["1"]["first"] = 4;
            backend.setContent("relief", relief);
            open("relief");
            QVERIFY(waitFor("reliefPage"));
            tapNamed("Get Started");
            QVERIFY(waitFor("prescriptionContent"));
            startVideo();
        } else {
            open("workout");
            advance(2000ms); // the generation's wait
            QVERIFY(waitFor("getStartedButton"));
            QTRY_VERIFY(shown("getStartedButton")->isEnabled());
            settle();
            tap(shown("getStartedButton"));
            QTRY_COMPARE(sessionScreen(), QString("workoutSessionShowPhaseScreen"));
            settle();
            if (screen == "workout-phase")
                return;
            tap(shown("sessionForwardButton"));
            QTRY_COMPARE(sessionScreen(), QString("workoutSessionComingUpScreen"));
            settle();
            if (screen == "workout-coming-up")
                return;
            tap(shown("sessionForwardButton"));
            QTRY_COMPARE(sessionScreen(), QString("workoutSessionShowExerciseScreen"));
            startVideo();
        }
    }
    void startVideo() {
        QTRY_VERIFY(player());
        if (player()->hasVideo()) {
            QTRY_VERIFY(videos->last() && videos->last()->initializeStarted());
            videos->last()->finishInitialize();
        } else {
            player()->playPauseTap();
        }
        QTRY_VERIFY(player()->playing());
        settle();
    }
    // Long enough for any exercise, preview or countdown of the demo's content to end.
    static constexpr Milliseconds kPastTheEnd{90s};
};

} // namespace

class TestSeams : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { testing::finishPostedWork(); }

    // In the background nothing plays, whatever the screens do meanwhile; back in the
    // foreground the screen on top plays again.
    void pausedAndResumed_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("acrossTheEnd");
        for (const QString &screen : kTimedScreens) {
            QTest::addRow("%s, paused and resumed", qPrintable(screen)) << screen << false;
            QTest::addRow("%s, paused across the end", qPrintable(screen)) << screen << true;
        }
    }
    void pausedAndResumed() {
        QFETCH(QString, screen);
        QFETCH(bool, acrossTheEnd);
        Seams s;
        s.reach(screen);
        const QStringList before = s.routes();
        s.lifecycle->emitPaused();
        QTRY_COMPARE(s.playing(), QStringList());
        const Milliseconds away = acrossTheEnd ? Seams::kPastTheEnd : 3s;
        for (Milliseconds done{0}; done < away; done += 500ms) {
            s.advance(500ms);
            // Whatever a new screen sets up while the app is away starts paused.
            for (const auto &video : s.videos->players)
                if (video && !video->isReleased() && !video->value().isInitialized)
                    video->finishInitialize();
            QVERIFY2(s.playing().isEmpty(), qPrintable(s.playing().join(", ")));
        }
        QVERIFY(s.stackWellFormed());
        if (!acrossTheEnd)
            QCOMPARE(s.routes(), before);
        s.lifecycle->emitResumed();
        s.settle();
        if (s.player() && !acrossTheEnd)
            QTRY_VERIFY(s.player()->playing());
    }

    // A second "getResult": the same keys change nothing, other colours restyle in place,
    // another start page replaces everything and silences the exercise.
    void secondGetResult_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("change");
        for (const QString &screen : kTimedScreens)
            for (const char *change : {"same keys", "other colours", "other start page"})
                QTest::addRow("%s, %s", qPrintable(screen), change) << screen << change;
    }
    void secondGetResult() {
        QFETCH(QString, screen);
        QFETCH(QString, change);
        Seams s;
        s.reach(screen);
        const QStringList before = s.routes();
        const QPointer<ExerciseScreenModel> player = s.player();
        const QString shownBefore = s.sessionScreen();
        const QString startingPage =
            s.module.container().read(moduleKeysManagerProvider).startingPage;
        Json payload =
            s.payload(change == "other start page" ? QString("directory") : startingPage);
        if (change == "other colours")
            payload["colorTheme"] = Json{{"primary", "#123456"}};
        s.getResult(payload);
        s.settle();
        if (change == "other start page") {
            QTRY_COMPARE(s.routes(), QStringList{"directory"});
            QTRY_COMPARE(s.playing(), QStringList());
            QVERIFY(!s.keepAwake->held());
            return;
        }
        QCOMPARE(s.routes(), before);
        QCOMPARE(s.sessionScreen(), shownBefore);
        QCOMPARE(s.player(), player.data());
        if (player)
            QVERIFY(player->playing());
    }

    // The audio settings sheet open when the exercise ends (opened over the instructions, where
    // the timer runs on): the stack stays one of pages with its
    // overlays on top, one screen of the kind, and back from there never lands on the finished
    // exercise.
    void overlayOpenAtTheEnd_data() {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"prescription", "relief-prescription", "workout-exercise"})
            QTest::addRow("%s", screen) << screen;
    }
    void overlayOpenAtTheEnd() {
        QFETCH(QString, screen);
        Seams s;
        s.reach(screen);
        const QString page = s.module.navigator().topRouteName();
        // Paused, then the instructions: their button turns the timer back on.
        s.tap(s.shown("playPauseButton"));
        s.settle();
        QVERIFY(s.shown("infoButton"));
        s.tap(s.shown("infoButton"));
        s.settle();
        QVERIFY(s.player()->showInstructions());
        s.tap(s.shown("soundButton"));
        s.settle();
        QVERIFY(s.shown("audioSettingsSheet"));
        // The end, and for a prescription the preview's five seconds after it.
        s.advance(std::chrono::seconds(s.player()->remainingSeconds() + 7));
        QVERIFY2(s.stackWellFormed(), qPrintable(s.routes().join(", ")));
        QVERIFY2(s.count(page) <= 1, qPrintable(s.routes().join(", ")));
        // A sheet of the exercise's sound settings lies over that exercise or not at all.
        const int sheet = int(s.routes().indexOf("audio-settings"));
        QVERIFY2(sheet < 0 || (sheet == s.routes().size() - 1 && s.player()),
                 qPrintable(s.routes().join(", ")));
        // Closing the sheet as the user does lets the screen move on (a prescription through its
        // five-second preview): what is left is a live screen, never the finished one.
        if (s.shown("confirmAudioSettings"))
            s.tap(s.shown("confirmAudioSettings"));
        s.settle();
        s.advance(7s);
        QVERIFY2(s.stackWellFormed(), qPrintable(s.routes().join(", ")));
        QVERIFY2(s.count(page) <= 1, qPrintable(s.routes().join(", ")));
        QVERIFY2(!s.routes().contains("audio-settings"), qPrintable(s.routes().join(", ")));
        if (auto *p = s.player())
            QVERIFY2(p->phase() != QLatin1String("ended"), qPrintable(s.routes().join(", ")));
    }

    // Two presses in one turn move once.
    void doubleTaps_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        // The relief flow has no previous; the countdowns' back is their previous.
        for (const QString &screen : kTimedScreens)
            for (const QString control : {"next", "previous", "close"}) {
                const bool countdown = screen.endsWith("-phase") || screen.endsWith("-coming-up");
                if ((screen == "relief-prescription" && control == "previous") ||
                    (countdown && control == "close"))
                    continue;
                QTest::addRow("%s, %s", qPrintable(screen), qPrintable(control))
                    << screen << control;
            }
    }
    void doubleTaps() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        Seams s;
        s.reach(screen);
        const bool session = screen.startsWith("workout");
        const auto number = session ? s.session().currentNumberExercise() : 0;
        const QString before = s.sessionScreen();
        const QStringList routesBefore = s.routes();
        QString name;
        if (control == "next")
            name = session && screen != "workout-exercise" ? "sessionForwardButton" : "nextButton";
        else if (control == "previous")
            name = session && screen != "workout-exercise" ? "sessionBackButton" : "previousButton";
        else
            name = "Back";
        QQuickItem *item = control == "close" ? s.named("Back") : s.shown(name);
        QVERIFY2(item, qPrintable(name));
        s.doubleTap(item);
        s.settle();
        QVERIFY(s.stackWellFormed());
        // At most one overlay came up.
        QVERIFY2(s.routes().size() <= routesBefore.size() + 1, qPrintable(s.routes().join(", ")));
        if (control == "next" && screen == "prescription") {
            QCOMPARE(s.count("prescription-preview"), 1);
        } else if (control == "next" && session) {
            const auto moved = s.session().currentNumberExercise() - number;
            // One step: the next screen of the session, and at most one exercise on.
            QVERIFY2(moved <= 1, qPrintable(QString::number(moved)));
            QVERIFY(s.sessionScreen() != before || moved == 1);
            QCOMPARE(s.usage().workoutsCompleted, 0);
        } else if (control == "previous" && session) {
            QVERIFY(number - s.session().currentNumberExercise() <= 1);
        } else if (control == "close") {
            QVERIFY(s.closer->closeCount <= 1);
            QVERIFY(s.hostMethods().count("receiveResult") <= 1);
        }
    }

    // Back while the page still slides in: the page goes, and with it everything it started
    // (its player, its keep-awake hold, a sheet it meant to open).
    void backDuringTheEntrance_data() {
        QTest::addColumn<QString>("startingPage");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("opened");
        QTest::newRow("prescription") << "prescriptions"
                                      << "prescription-tile-0"
                                      << "prescription";
        QTest::newRow("assessment series") << "assessments"
                                           << "assessmentCard"
                                           << "assessment-series";
        QTest::newRow("health score") << "movement-health-dashboard"
                                      << "dashboard-tile-health-score"
                                      << "health-score";
        QTest::newRow("workout details") << "minis"
                                         << "workoutItem-13"
                                         << "buildr-session-loading";
    }
    void backDuringTheEntrance() {
        QFETCH(QString, startingPage);
        QFETCH(QString, tile);
        QFETCH(QString, opened);
        Seams s;
        s.open(startingPage);
        QVERIFY(s.waitFor(tile));
        s.settle();
        QQuickItem *target = s.onScreen(tile);
        if (tile.startsWith("workoutItem"))
            target = target->childItems().first();
        s.tap(target);
        QTest::qWait(10);
        s.clock->advance(100ms); // a third of the way in
        QTRY_VERIFY2(s.routes().contains(opened), qPrintable(s.routes().join(", ")));
        s.module.navigator().pop();
        s.advance(5s);
        for (const auto &video : s.videos->players)
            if (video && !video->isReleased() && !video->value().isInitialized)
                video->finishInitialize();
        s.advance(5s);
        QCOMPARE(s.routes(), QStringList{startingPage});
        QTRY_COMPARE(s.playing(), QStringList());
        QVERIFY(!s.keepAwake->held());
    }

    // A backend that stalls keeps the loading view up until the requests' time limit (here
    // shortened to two seconds), then shows the error screen; one that answers 500 or cuts its
    // answer short shows the error screen at once, never its text.
    void backendFaults_data() {
        QTest::addColumn<QString>("startingPage");
        QTest::addColumn<int>("behaviour");
        using B = testing::RawServer::Behaviour;
        for (const char *page : {"prescriptions", "assessments", "assessment", "minis", "workout",
                                 "session-builder", "movement-health-dashboard"})
            for (const auto &[fault, behaviour] :
                 {std::pair{"stalls", B::Stall}, std::pair{"answers 500", B::Answer},
                  std::pair{"cuts the body", B::Truncate}})
                QTest::addRow("%s, backend %s", page, fault) << page << int(behaviour);
    }
    void backendFaults() {
        QFETCH(QString, startingPage);
        QFETCH(int, behaviour);
        const auto fault = testing::RawServer::Behaviour(behaviour);
        testing::RawServer server(fault);
        server.answer = "HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\n"
                        "Content-Length: 21\r\nConnection: close\r\n\r\n{\"secret\":\"internal\"}";
        Seams s;
        HttpLimits limits;
        limits.stallTimeout = 2000ms;
        s.module.container().overrideWithValue(httpLimitsProvider, limits);
        s.open(startingPage, server.url());
        s.advance(3s);
        QVERIFY(s.stackWellFormed());
        const bool dashboard = startingPage == "movement-health-dashboard";
        const bool stalls = fault == testing::RawServer::Behaviour::Stall;
        if (dashboard) {
            // The dashboard asks the backend for nothing.
            QVERIFY(!s.shown("errorScreen"));
        } else if (stalls) {
            // Still loading within the limit (real time: the network's), the error after it.
            QVERIFY(!s.shown("errorScreen") && !s.shown("sessionLoadingError"));
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             s.clock->advance(50ms);
                             return s.shown("errorScreen") || s.shown("sessionLoadingError");
                         },
                         10000),
                     qPrintable(s.routes().join(", ")));
        } else {
            // The session's loading page has an error view of its own.
            QVERIFY2(s.waitFor("errorScreen", 3000) || s.waitFor("sessionLoadingError", 3000),
                     qPrintable(s.routes().join(", ")));
        }
        for (auto *item : testing::descendants(s.view.rootObject())) {
            const QString text = item->property("text").toString();
            QVERIFY2(!text.contains("secret") && !text.contains("returned"), qPrintable(text));
        }
        QCOMPARE(s.playing(), QStringList());
    }
};

QTEST_MAIN(TestSeams)
#include "tst_seams.moc"
