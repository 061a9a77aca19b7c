// The timed screens (a prescription, the relief flow's prescription, a workout exercise, the
// workout's phase and coming-up countdowns) when their time runs out while a dialog or sheet
// is open over them, and the next-prescription preview over a finished prescription: rendered
// in a phone-sized window over the demo backend, driven by taps, with fake media ports and the
// module's time on a manual clock.

#include "app/route_table.h"
#include "features/relief/relief_flow_controller.h"
#include "features/workout/workout_exercise_screen_model.h"
#include "features/workout/workout_session_controller.h"
#include "media_screen.h"
#include "prescription_screen_model.h"
#include "ui/nuvra_dialog.h"

#include <QtTest>

using namespace nuvra;
using namespace std::chrono_literals;

namespace {

struct Screen : testing::MediaScreen {
    using MediaScreen::MediaScreen;

    void open(const QString &startingPage, const Json &extra = Json::object()) {
        QVERIFY(show());
        Json payload{{"apiKey", backend.apiKey().toStdString()},
                     {"userId", "overlay-user"},
                     {"apiBaseUrl", backend.baseUrl().toStdString()},
                     {"startingPage", startingPage.toStdString()}};
        payload.update(extra);
        getResult(payload);
    }
    // Slides, fades and entrances run on the module's clock.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(10);
            clock->advance(160ms);
        }
    }
    // The newest shown item of that name (a replaced screen may linger while it fades).
    QQuickItem *shown(const QString &objectName) {
        QQuickItem *found = nullptr;
        for (auto *item : testing::descendants(view.rootObject()))
            if (item->objectName() == objectName && item->isVisible())
                found = item;
        return found;
    }
    bool waitFor(const QString &objectName) {
        return QTest::qWaitFor([&] { return shown(objectName) != nullptr; }, 15000);
    }
    void tapShown(const QString &objectName) {
        QVERIFY2(waitFor(objectName), qPrintable(objectName));
        settle();
        tap(shown(objectName));
    }
    // The player of the exercise on screen, in either kind of content, once it is built (the
    // prescription page builds its screen over several frames behind its loading view).
    ExerciseScreenModel *player() {
        if (shown("prescriptionLoading"))
            return nullptr;
        if (auto *content = shown("prescriptionContent"))
            return content->property("screen").value<PrescriptionScreenModel *>();
        if (auto *content = shown("workoutSessionShowExerciseScreenContent"))
            return content->property("screen").value<workout::WorkoutExerciseScreenModel *>();
        return nullptr;
    }
    // Its video finishes initialising and the exercise runs.
    FakeVideoPlayer *videoReady() {
        if (!QTest::qWaitFor([&] { return player() && videos->last(); }, 15000))
            return nullptr;
        FakeVideoPlayer *video = videos->last();
        video->finishInitialize();
        if (!QTest::qWaitFor([&] { return player()->playing(); }))
            return nullptr;
        return video;
    }
    QString sessionScreen() {
        for (const char *name :
             {"workoutSessionShowPhaseScreen", "workoutSessionComingUpScreen",
              "workoutSessionShowExerciseScreen", "workoutSessionCompleteScreen"})
            if (shown(name))
                return QString::fromLatin1(name);
        return {};
    }
    int nextPageRequests() {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.path.endsWith("/next_page") ? 1 : 0;
        return n;
    }
    QVariantMap topArguments() {
        auto &nav = module.navigator();
        return nav.route(nav.depth() - 1).arguments;
    }
};

} // namespace

class TestTimedScreenOverlays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { testing::finishPostedWork(); }

    // The instructions shown over a running time (the info button starts the time alone when
    // the exercise is paused), the sound button opens its sheet without pausing. When it runs out,
    // the screen waits at 0:00 under the sheet; closing the sheet moves on, and the move replaces
    // the timed screen, never the sheet. The phase and coming-up screens open no sheet of their
    // own: a dialog over the session page holds their countdowns the same way.
    void endWhileCovered_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("prescription") << "prescription";
        QTest::newRow("relief prescription") << "relief prescription";
        QTest::newRow("workout exercise") << "workout exercise";
        QTest::newRow("workout phase") << "workout phase";
        QTest::newRow("workout coming up") << "workout coming up";
    }
    void endWhileCovered() {
        QFETCH(QString, screen);
        Screen s;
        QStringList below; // the routes under the sheet
        if (screen == "prescription") {
            s.open("prescriptions");
            s.tapShown("prescription-tile-0");
            below = QStringList{"prescriptions", "prescription"};
        } else if (screen == "relief prescription") {
            s.open("relief", {{"reliefId", 1}});
            s.tapShown("reliefButton");
            auto &flow = s.module.container().notifier(reliefFlowControllerProvider(1));
            QVERIFY(s.waitFor("infoPageContent"));
            flow.fetchNextPage();
            QVERIFY(s.waitFor("assessmentContent"));
            flow.fetchNextPage(json::parse(R"({"201": "1"})"));
            QTRY_VERIFY(!s.module.container().read(reliefFlowControllerProvider(1)).isLoading());
            flow.fetchNextPage(json::parse(R"({"202": "3"})"));
            below = QStringList{"relief-flow"};
        } else {
            s.open("workout", {{"workoutId", 13}});
            s.clock->advance(2000ms); // the generation's wait
            QTRY_VERIFY(s.shown("getStartedButton") && s.shown("getStartedButton")->isEnabled());
            s.tapShown("getStartedButton");
            below = QStringList{"buildr-session-overview", "workout-session-screen"};
            QTRY_COMPARE(s.sessionScreen(), QString("workoutSessionShowPhaseScreen"));
            if (screen != "workout phase")
                s.tapShown("sessionForwardButton");
            if (screen == "workout exercise")
                s.tapShown("sessionForwardButton");
        }
        const QStringList covered = below + QStringList{"audio-settings"};

        if (screen.startsWith("workout") && screen != "workout exercise") {
            const QString shownBefore = s.sessionScreen();
            QTRY_COMPARE(s.routes(), below);
            s.settle();
            // The workout's sheet, over the session page as the exercise opens it.
            s.module.navigator().push(routes::workoutAudioSettingsSheet());
            QVERIFY(s.waitFor("audioSettingsSheet"));
            s.clock->advance(7s);
            QTest::qWait(50);
            QCOMPARE(s.routes(), covered);
            QCOMPARE(s.sessionScreen(), shownBefore);
            s.tapShown("confirmAudioSettings");
            QTRY_COMPARE(s.routes(), below);
            QTRY_COMPARE(s.sessionScreen(),
                         QString(screen == "workout phase" ? "workoutSessionComingUpScreen"
                                                           : "workoutSessionShowExerciseScreen"));
            return;
        }

        QTRY_VERIFY_WITH_TIMEOUT(s.player(), 15000);
        // The relief flow's exercise has no video: it starts by itself after a short wait.
        if (s.player()->hasVideo()) {
            QVERIFY(s.videoReady());
        } else {
            s.clock->advance(ExerciseScreenModel::startWithoutVideoAfter);
            QTRY_VERIFY(s.player()->playing());
        }
        QPointer<ExerciseScreenModel> player = s.player();
        s.settle();
        // Paused, the info button shows the instructions and starts the time alone.
        if (player->playing())
            s.tapShown("playPauseButton");
        QVERIFY(!player->playing());
        s.tapShown("infoButton");
        QVERIFY(player->showInstructions());
        QVERIFY(player->playing());
        s.tapShown("soundButton");
        QVERIFY(s.waitFor("audioSettingsSheet"));
        QCOMPARE(s.routes(), covered);
        QVERIFY(player->playing()); // the instructions keep the time running
        const int asked = s.nextPageRequests();

        s.clock->advance(player->player().remaining() + 1s);
        QTest::qWait(50);
        // At 0:00 under the sheet: nothing has moved on.
        QVERIFY(player);
        QCOMPARE(player->phase(), QString("ended"));
        QCOMPARE(player->countdownText(), QString("0:00"));
        QCOMPARE(s.routes(), covered);
        QCOMPARE(s.nextPageRequests(), asked);
        if (screen == "workout exercise")
            QCOMPARE(s.sessionScreen(), QString("workoutSessionShowExerciseScreen"));

        s.tapShown("confirmAudioSettings");
        if (screen == "prescription") {
            QTRY_COMPARE(s.routes(), below + QStringList{"prescription-preview"});
            s.tapShown("previewNext");
            QTRY_COMPARE(s.routes(), below);
            QCOMPARE(s.topArguments().value("index").toInt(), 1);
            QTRY_VERIFY(s.player() && s.player()->countdownText() != "0:00");
            // Back leaves the one prescription page for the list.
            s.tapShown("backButton");
            QTRY_COMPARE(s.routes(), QStringList{"prescriptions"});
        } else if (screen == "relief prescription") {
            QTRY_COMPARE(s.nextPageRequests(), asked + 1);
            QVERIFY(s.waitFor("infoPageContent"));
            QCOMPARE(s.routes(), below);
        } else {
            QTRY_COMPARE(s.sessionScreen(), QString("workoutSessionShowPhaseScreen"));
            QCOMPARE(s.routes(), below);
            // The next screen's countdown runs as usual.
            s.clock->advance(6s);
            QTRY_COMPARE(s.sessionScreen(), QString("workoutSessionComingUpScreen"));
        }
    }

    // While the preview counts down, only its video is heard: the finished one, hidden under
    // it, pauses, and plays on when the user goes back to it.
    void previewSilencesTheFinishedVideo() {
        Screen s;
        s.open("prescriptions");
        s.tapShown("prescription-tile-0");
        FakeVideoPlayer *finished = s.videoReady();
        QVERIFY(finished);
        QPointer<ExerciseScreenModel> player = s.player();
        s.clock->advance(player->player().remaining());
        QTRY_COMPARE(s.routes(),
                     (QStringList{"prescriptions", "prescription", "prescription-preview"}));
        QVERIFY(s.waitFor("prescriptionPreviewDialog"));
        s.settle();
        // The preview's own player, for the next exercise's video, plays with its sound.
        FakeVideoPlayer *next = nullptr;
        QTRY_VERIFY((next = s.videos->last()) && next != finished);
        next->finishInitialize();
        QTRY_VERIFY(next->isPlaying());
        QVERIFY(next->value().volume > 0);
        QVERIFY(!finished->isPlaying());

        s.tapShown("previewBack");
        QTRY_COMPARE(s.routes(), (QStringList{"prescriptions", "prescription"}));
        QTRY_VERIFY(finished->isPlaying());
        QCOMPARE(player->phase(), QString("ended"));
    }
};

QTEST_MAIN(TestTimedScreenOverlays)
#include "tst_timed_screen_overlays.moc"
