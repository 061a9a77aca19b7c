// The session builder and the session's countdown and summary screens, rendered in a
// phone-sized window over the demo backend and driven by taps, with fake media ports and the
// module's time on a manual clock. Screenshots go to test-output/workouts/.

#include "bridge/module_keys_manager.h"
#include "bridge/playback_ports.h"
#include "bridge/usage_data_manager.h"
#include "demo/backend/demo_backend.h"
#include "features/workout/session_builder.h"
#include "features/workout/workout_session_controller.h"
#include "media/media_ports.h"
#include "media_screen.h"
#include "platform/fakes/fake_app_lifecycle.h"
#include "platform/fakes/fake_file_cache.h"
#include "platform/fakes/fake_playback_ports.h"
#include "platform/fakes/fake_video_player.h"

#include <QtTest>

#include <limits>

using namespace nuvra;
using namespace nuvra::workout;
using namespace std::chrono_literals;

namespace {

struct Screen : testing::MediaScreen {
    using MediaScreen::MediaScreen;

    void open(const QString &startingPage, std::optional<int> workoutId = {}) {
        QVERIFY(show());
        Json payload{{"apiKey", backend.apiKey().toStdString()},
                     {"userId", "screens-user"},
                     {"apiBaseUrl", backend.baseUrl().toStdString()},
                     {"startingPage", startingPage.toStdString()}};
        if (workoutId)
            payload["workoutId"] = *workoutId;
        getResult(payload);
    }
    // Pushed pages slide in on the module's clock.
    void settle() {
        QTest::qWait(20);
        clock->advance(350ms);
    }
    void shot(const QString &name) { save("workouts", name); }

    // The item of that name that is shown, the newest when a replaced screen still lingers.
    QQuickItem *shown(const QString &objectName, QQuickItem *under = nullptr) {
        QQuickItem *found = nullptr;
        for (auto *item : testing::descendants(under ? under : view.rootObject()))
            if (item->objectName() == objectName && item->isVisible())
                found = item;
        return found;
    }
    bool waitFor(const QString &objectName, int ms = 15000) {
        return QTest::qWaitFor([&] { return shown(objectName) != nullptr; }, ms);
    }
    bool showsText(const QString &text) {
        for (auto *item : testing::descendants(view.rootObject()))
            if (item->isVisible() && item->property("text").toString() == text)
                return true;
        return false;
    }
    QString countdown() {
        auto *item = shown("sessionCountdown");
        return item ? item->property("text").toString() : QString();
    }
    QString screenShown() {
        testing::finishPostedWork();
        for (const char *name :
             {"workoutSessionShowPhaseScreen", "workoutSessionComingUpScreen",
              "workoutSessionShowExerciseScreen", "workoutSessionCompleteScreen"})
            if (shown(name))
                return QString::fromLatin1(name);
        return {};
    }
    WorkoutSessionController &session() {
        return module.container().notifier(workoutSessionControllerProvider);
    }
    int workoutsStarted() {
        return module.container().read(usageDataManagerProvider).workoutsStarted;
    }

    // Taps `item` `count` times within one turn of the event loop, as a quick user on a busy
    // phone does: every tap is handled before any work it queues.
    void tapsInOneTurn(QQuickItem *item, int count) {
        QVERIFY(item && item->isVisible());
        InputLayoutSync::layOut(view.contentItem());
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const QPointF global = view.mapToGlobal(centre);
        // Delivered at once, one after the other, without a turn of the event loop between.
        static int timestamp = 0;
        for (int i = 0; i < count; ++i) {
            timestamp += 1000;
            qt_handleMouseEvent(&view, centre, global, Qt::LeftButton, Qt::LeftButton,
                                QEvent::MouseButtonPress, {}, timestamp);
            qt_handleMouseEvent(&view, centre, global, Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, {}, timestamp + 20);
        }
        testing::finishPostedWork();
    }
    // The player of exercise `number` (from 1), reached through the session.
    void openExercise(int number, bool player = true) {
        for (int i = 1; i < number; ++i)
            session().setNextExercise();
        session().showExercise();
        QTRY_COMPARE(screenShown(), QString("workoutSessionShowExerciseScreen"));
        if (!player)
            return;
        QVERIFY(waitFor("workoutSessionShowExerciseScreenContent"));
        QTRY_VERIFY(shown("nextButton"));
        settle();
    }
    int completedEvents() const {
        int count = 0;
        for (const auto &request : backend.requests())
            if (request.path == "/api/v1/events" && request.body.contains("workout_completed"))
                ++count;
        return count;
    }

    // The host's workout "leg day express": Warm Up (one exercise), then Strength (two
    // exercises, twice). Ends on the session's first phase screen, as it appears (the page is
    // still sliding in).
    void startSession() {
        open("workout", 13);
        clock->advance(2000ms); // the generation's wait
        QTRY_COMPARE(routes(), QStringList{"buildr-session-overview"});
        QVERIFY(waitFor("getStartedButton"));
        QTRY_VERIFY(shown("getStartedButton")->isEnabled());
        tap(shown("getStartedButton"));
        QTRY_COMPARE(routes(), (QStringList{"buildr-session-overview", "workout-session-screen"}));
        QTRY_COMPARE(screenShown(), QString("workoutSessionShowPhaseScreen"));
    }
};

} // namespace

class TestWorkoutScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { testing::finishPostedWork(); }

    // A tile opens only once the question before it is answered; "BUILD SESSION" only once
    // there are as many answers as questions; pressing it generates and shows the details.
    void builderTilesAndBuildSession() {
        Screen screen;
        screen.open("session-builder");
        QVERIFY(screen.waitFor("sessionBuilderInput"));
        QTRY_VERIFY(screen.shown("question-3"));
        const auto tile = [&](int i) { return screen.shown(QString("question-%1").arg(i)); };
        const auto header = [&](int i) { return screen.shown("tileHeaderArea", tile(i)); };
        // Opening a tile animates its height over 200 ms; the list takes no tap meanwhile.
        const auto open = [&](int i) {
            screen.tap(header(i));
            QTest::qWait(400);
        };
        const auto answer = [&](int q, int a) {
            return screen.shown(QString("answer-%1-%2").arg(q).arg(a));
        };
        auto *build = screen.shown("buildSessionButton");
        QVERIFY(build);

        for (int i = 1; i < 4; ++i) {
            QVERIFY2(!tile(i)->isEnabled(), qPrintable(QString::number(i)));
            open(i);
            QVERIFY(!tile(i)->property("expanded").toBool());
        }
        QVERIFY(tile(0)->isEnabled());
        open(0);
        QVERIFY(tile(0)->property("expanded").toBool());
        screen.tap(answer(0, 1)); // "10 min"
        QTRY_VERIFY(tile(1)->isEnabled());
        QVERIFY(!tile(2)->isEnabled());
        QVERIFY(!build->isEnabled());

        open(1);
        QVERIFY(tile(1)->property("expanded").toBool());
        QVERIFY(!tile(0)->property("expanded").toBool()); // one tile open at a time
        screen.tap(answer(1, 0));                         // Dumbbells
        // The button shows its answer picked, and the open tile stays open.
        QTRY_VERIFY(answer(1, 0)->property("isSelected").toBool());
        QVERIFY(!answer(1, 1)->property("isSelected").toBool());
        QVERIFY(tile(1)->property("expanded").toBool());
        screen.tap(answer(1, 1)); // Resistance Band
        QTRY_VERIFY(tile(2)->isEnabled());
        QVERIFY(!build->isEnabled()); // three answers for four questions
        screen.tap(build);
        QCOMPARE(screen.routes(), QStringList{"session-builder"});
        screen.tap(answer(1, 2)); // Kettlebell: a length and three items are enough
        QTRY_VERIFY(build->isEnabled());
        screen.shot("builder-answered");

        screen.backend.clearRequests();
        screen.tap(build);
        screen.settle();
        QCOMPARE(screen.routes(), (QStringList{"session-builder", "buildr-session-loading"}));
        QVERIFY(screen.showsText("Tailoring to you..."));
        screen.clock->advance(2000ms);
        QTRY_COMPARE(screen.routes(), (QStringList{"session-builder", "buildr-session-overview"}));
        QStringList sent;
        for (const auto &request : screen.backend.requests())
            if (request.path.endsWith("generate_workout_from_attributes"))
                for (const auto &[key, value] : request.query.queryItems(QUrl::FullyDecoded))
                    sent << key + "=" + value;
        QCOMPARE(sent,
                 (QStringList{"duration=10", "user_id=screens-user", "available_equipment[1]=1",
                              "available_equipment[2]=2", "available_equipment[3]=3"}));
    }

    // The phase screen counts down from 0:06 and gives way to the coming-up screen six seconds
    // after it appeared; forward moves on at once and the phase's count-down never fires later.
    void countdownsAndForward() {
        Screen screen;
        screen.startSession();
        QCOMPARE(screen.countdown(), QString("0:06"));
        QVERIFY(screen.showsText("STARTING IN"));
        QVERIFY(screen.showsText("Phase 1 / 2"));
        screen.shot("phase");
        screen.clock->advance(5999ms);
        QCOMPARE(screen.screenShown(), QString("workoutSessionShowPhaseScreen"));
        QCOMPARE(screen.countdown(), QString("0:00"));
        screen.clock->advance(1ms);
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionComingUpScreen"));
        QCOMPARE(screen.countdown(), QString("0:06"));
        QVERIFY(screen.showsText("GET READY"));

        // Back on the first exercise's coming-up screen: the phase again, counting afresh.
        screen.tap(screen.shown("sessionBackButton"));
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionShowPhaseScreen"));
        QCOMPARE(screen.countdown(), QString("0:06"));
        screen.clock->advance(1000ms);
        screen.tap(screen.shown("sessionForwardButton"));
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionComingUpScreen"));
        // Where the phase would have ended: the coming-up screen goes on with its own count.
        screen.clock->advance(5500ms);
        QCOMPARE(screen.screenShown(), QString("workoutSessionComingUpScreen"));
        QCOMPARE(screen.countdown(), QString("0:00"));
        screen.clock->advance(500ms);
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionShowExerciseScreen"));
    }

    // "get ready" before the first exercise only; "take a rest" before every later one, also
    // the first of a new block; back on a later phase or coming-up lands on the previous
    // exercise; back on the first phase leaves the session page.
    void comingUpWordsAndBackControls() {
        Screen screen;
        screen.startSession();
        screen.settle();
        screen.tap(screen.shown("sessionForwardButton"));
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionComingUpScreen"));
        QVERIFY(screen.showsText("GET READY"));
        screen.tap(screen.shown("sessionForwardButton"));
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionShowExerciseScreen"));

        screen.session().setNextExercise(); // the player's end: into block 2
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionShowPhaseScreen"));
        QVERIFY(screen.showsText("Phase 2 / 2"));
        QVERIFY(screen.showsText("Strength"));
        screen.tap(screen.shown("sessionBackButton"));
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionShowExerciseScreen"));
        QCOMPARE(screen.session().currentNumberExercise(), 1);

        screen.session().setNextExercise();
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionShowPhaseScreen"));
        screen.tap(screen.shown("sessionForwardButton"));
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionComingUpScreen"));
        QVERIFY(screen.showsText("TAKE A REST"));
        QVERIFY(!screen.showsText("GET READY"));
        screen.shot("coming-up-new-block");
        screen.tap(screen.shown("sessionBackButton"));
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionShowExerciseScreen"));
        QCOMPARE(screen.session().currentNumberExercise(), 1);

        screen.session().setPreviousExercise(); // at the first: nothing
        screen.session().showPhase();
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionShowPhaseScreen"));
        QVERIFY(screen.showsText("Phase 1 / 2"));
        screen.tap(screen.shown("sessionBackButton"));
        QTRY_COMPARE(screen.routes(), QStringList{"buildr-session-overview"});
    }

    // The welcome sound stops when the application goes to the background; the count-down
    // does not.
    void backgroundStopsTheWelcomeSound() {
        Screen screen;
        screen.startSession();
        QTRY_VERIFY(!screen.audios.isEmpty() && screen.audios.last() &&
                    screen.audios.last()->playingItem().contains("audio-welcome.mp3"));
        const QPointer<FakeAudioPlaylistPlayer> welcome = screen.audios.last();
        screen.lifecycle->emitPaused();
        QVERIFY(!welcome->isPlaying());
        QVERIFY(welcome->log.contains("stop"));
        screen.clock->advance(6000ms);
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionComingUpScreen"));
        QTRY_VERIFY(!welcome || welcome->released);
    }

    // A phase screen that opens while the app is in the background keeps its welcome sound
    // for the return; the exercise's audio stays stopped meanwhile.
    void phaseOpenedInTheBackgroundSpeaksOnReturn() {
        Screen screen;
        screen.startSession();
        screen.settle();
        screen.tap(screen.shown("sessionForwardButton"));
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionComingUpScreen"));
        screen.tap(screen.shown("sessionForwardButton"));
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionShowExerciseScreen"));
        const auto before = screen.audios.size();
        screen.lifecycle->emitPaused();
        screen.session().setNextExercise(); // the exercise ends in the background
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionShowPhaseScreen"));
        QTRY_VERIFY(screen.audios.size() > before && screen.audios.last() &&
                    screen.audios.last()->installed);
        const QPointer<FakeAudioPlaylistPlayer> welcome = screen.audios.last();
        QCOMPARE(welcome->queue(), QStringList{"asset:assets/audio/audio-welcome.mp3"});
        for (const auto &audio : screen.audios)
            QVERIFY(!audio || !audio->isPlaying());
        screen.lifecycle->emitResumed();
        QVERIFY(welcome->isPlaying());
    }

    // One move per exercise screen, whatever arrives before the move has replaced it: the
    // exercise's end and a tap on next, or two taps on next, move on once (on a middle exercise
    // to the next one, on the last to one completion); two double taps on previous go back once.
    void exerciseMovesOnOnce_data() {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<QString>("arrivals");
        QTest::addColumn<int>("landsOn");
        QTest::newRow("middle, next twice") << 2 << "next next" << 3;
        QTest::newRow("middle, end and next") << 2 << "end next" << 3;
        QTest::newRow("last, next twice") << 5 << "next next" << 0;
        QTest::newRow("last, end and next") << 5 << "end next" << 0;
        QTest::newRow("previous twice") << 4 << "previous" << 3;
        QTest::newRow("previous after next") << 4 << "next previous" << 5;
    }
    void exerciseMovesOnOnce() {
        QFETCH(int, exercise);
        QFETCH(QString, arrivals);
        QFETCH(int, landsOn);
        Screen screen;
        screen.startSession();
        screen.openExercise(exercise);
        const int completed =
            screen.module.container().read(usageDataManagerProvider).workoutsCompleted;
        auto *model = screen.shown("workoutSessionShowExerciseScreenContent")
                          ->property("screen")
                          .value<QObject *>();
        QVERIFY(model);

        if (arrivals == "previous") {
            screen.tapsInOneTurn(screen.shown("previousButton"), 4); // two double taps
        } else if (arrivals == "next previous") {
            QMetaObject::invokeMethod(model, "nextTap");
            QMetaObject::invokeMethod(model, "previousDoubleTap");
        } else if (arrivals == "end next") {
            // The exercise runs, its end falls due, and the tap lands before its move runs.
            QTRY_VERIFY(screen.videos->last());
            screen.videos->last()->finishInitialize();
            QTRY_VERIFY(model->property("playing").toBool());
            screen.clock->advance(std::chrono::hours(1));
            QCOMPARE(model->property("phase").toString(), QString("ended"));
            screen.tapsInOneTurn(screen.shown("nextButton"), 1);
        } else {
            screen.tapsInOneTurn(screen.shown("nextButton"), 2);
        }
        testing::finishPostedWork();

        if (landsOn == 0) {
            QTRY_COMPARE(screen.screenShown(), QString("workoutSessionCompleteScreen"));
            testing::finishPostedWork();
            QCOMPARE(screen.module.container().read(usageDataManagerProvider).workoutsCompleted,
                     completed + 1);
            QTRY_COMPARE(screen.completedEvents(), 1);
            QTest::qWait(100); // a second event would be on its way by now
            QCOMPARE(screen.completedEvents(), 1);
        } else {
            QCOMPARE(screen.session().currentNumberExercise(), landsOn);
        }
    }

    // An exercise's length is taken as the backend gives it or not at all: one that no player
    // can count down (negative, longer than a day, past the integers of the screen) shows the
    // error screen in place of the player instead of a length it was cut to.
    void exerciseDurations_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("countdown"); // empty: the error screen
        QTest::newRow("usual") << qint64(8) << "0:09";
        QTest::newRow("none") << qint64(0) << "0:01";
        QTest::newRow("a day") << qint64(86400) << "1440:01";
        QTest::newRow("a day and a second") << qint64(86401) << "";
        QTest::newRow("negative") << qint64(-1) << "";
        QTest::newRow("2147483647") << qint64(std::numeric_limits<int>::max()) << "";
        QTest::newRow("2^32 + 5") << (qint64(1) << 32) + 5 << "";
        QTest::newRow("2^63 - 1") << std::numeric_limits<qint64>::max() << "";
    }
    void exerciseDurations() {
        QFETCH(qint64, seconds);
        QFETCH(QString, countdown);
        Screen screen;
        Json content = screen.backend.content("workouts");
        content["exercise_seconds"] = seconds;
        screen.backend.setContent("workouts", content);
        screen.startSession();
        screen.openExercise(1, /*player=*/!countdown.isEmpty());
        if (countdown.isEmpty()) {
            QVERIFY(screen.waitFor("errorScreen"));
            QVERIFY(!screen.shown("workoutSessionShowExerciseScreenContent"));
            screen.clock->advance(std::chrono::hours(25));
            testing::finishPostedWork();
            QCOMPARE(screen.session().currentNumberExercise(), 1); // it does not move on
            QCOMPARE(screen.screenShown(), QString("workoutSessionShowExerciseScreen"));
        } else {
            QTRY_COMPARE(screen.shown("countdown")->property("text").toString(), countdown);
        }
    }

    // The details of a workout of 5,000 exercises make only the tiles on screen, and each tile
    // still opens its own exercise (the last one too, once scrolled to).
    void longWorkoutDetailsAreLazy() {
#if defined(__SANITIZE_ADDRESS__)
        // Generating and reading 5,000 exercises takes the sanitized backend and module minutes.
        QSKIP("a workout of 5,000 exercises: too slow under the sanitizers");
#endif
        Screen screen;
        Json content = screen.backend.content("workouts");
        for (auto &t : content["templates"])
            if (t["id"] == 13) {
                Json ids = Json::array();
                for (int i = 0; i < 5000; ++i)
                    ids.push_back(101);
                ids.push_back(102); // the last one differs
                t["blocks"][1]["exercises"] = ids;
            }
        screen.backend.setContent("workouts", content);
        screen.open("workout", 13);
        screen.clock->advance(2000ms);
        // Generating 5,000 exercises takes the demo backend a while (longer under sanitizers).
        QTRY_COMPARE_WITH_TIMEOUT(screen.routes(), QStringList{"buildr-session-overview"}, 60000);
        QVERIFY(screen.waitFor("workoutName"));
        screen.settle();
        QVERIFY(screen.showsText("5002 exercises"));
        const auto tiles = [&] {
            int count = 0;
            for (auto *item : testing::descendants(screen.view.rootObject()))
                count += item->objectName() == "exerciseInfoButton";
            return count;
        };
        QVERIFY2(tiles() < 50, qPrintable(QString::number(tiles())));
        screen.shot("details-long");

        auto *list = screen.shown("sessionDetailsList");
        QVERIFY(list);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        screen.settle();
        QVERIFY(tiles() < 50);
        QQuickItem *last = nullptr; // the lowest info button on screen
        for (auto *item : testing::descendants(list))
            if (item->objectName() == "exerciseInfoButton" && item->isVisible() &&
                (!last || item->mapToScene({0, 0}).y() > last->mapToScene({0, 0}).y()))
                last = item;
        QVERIFY(last);
        screen.tap(last);
        screen.settle();
        QVERIFY(screen.waitFor("exerciseVideoDialog"));
        QStringList said;
        for (auto *item : testing::descendants(screen.shown("exerciseVideoDialog")))
            said << item->property("text").toString();
        QVERIFY2(said.contains("Glute Bridge"), qPrintable(said.join("|")));
    }

    // The summary's rows, and its close: the session page and the details page go, back to
    // where the session was chosen.
    void completeScreenCloses() {
        Screen screen;
        screen.open("minis");
        QVERIFY(screen.waitFor("workoutItem-13"));
        screen.settle();
        screen.tap(screen.shown("workoutItem-13")->childItems().first());
        screen.settle();
        screen.clock->advance(2000ms);
        QTRY_COMPARE(screen.routes(), (QStringList{"minis", "buildr-session-overview"}));
        QTRY_VERIFY(screen.shown("getStartedButton") &&
                    screen.shown("getStartedButton")->isEnabled());
        const int started = screen.workoutsStarted();
        screen.tap(screen.shown("getStartedButton"));
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionShowPhaseScreen"));
        QCOMPARE(screen.workoutsStarted(), started + 1);
        screen.settle();

        for (int i = 0; i < 4; ++i)
            screen.session().setNextExercise();
        screen.session().showSuccess();
        QTRY_COMPARE(screen.screenShown(), QString("workoutSessionCompleteScreen"));
        for (const char *text : {"Leg Day Express", "Complete", "Time", "10 min", "Exercises", "5",
                                 "Body Area", "Lower Body", "Focus", "Strength"})
            QVERIFY2(screen.showsText(QString::fromUtf8(text)), text);
        screen.shot("complete");
        screen.tap(screen.shown("sessionCloseButton"));
        screen.settle();
        QTRY_COMPARE(screen.routes(), QStringList{"minis"});
    }
};

QTEST_MAIN(TestWorkoutScreens)
#include "test_workout_screens.moc"
