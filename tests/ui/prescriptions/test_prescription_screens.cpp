// The prescription screens rendered in a phone-sized window over the demo backend, with fake
// media and audio ports and the module's time on a manual clock. Screenshots go to
// test-output/prescriptions/.

#include "app/route_table.h"
#include "bridge/client_providers.h"
#include "bridge/playback_ports.h"
#include "data/prescriptions/prescriptions_providers.h"
#include "demo/backend/demo_backend.h"
#include "media/media_ports.h"
#include "media_screen.h"
#include "platform/disk_file_cache.h"
#include "platform/fakes/fake_file_cache.h"
#include "platform/fakes/fake_playback_ports.h"
#include "platform/fakes/fake_video_player.h"
#include "prescription_screen_model.h"
#include "test_servers.h"
#include "theme/text_helpers.h"
#include "ui/module_scope.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace nuvra;
using namespace std::chrono_literals;

namespace {

struct Screen : testing::MediaScreen {
    using MediaScreen::MediaScreen;

    void open(const QString &startingPage = "prescriptions", const QString &baseUrl = {}) {
        QVERIFY(show());
        getResult(
            Json{{"apiKey", backend.apiKey().toStdString()},
                 {"userId", "screens-user"},
                 {"apiBaseUrl", (baseUrl.isEmpty() ? backend.baseUrl() : baseUrl).toStdString()},
                 {"startingPage", startingPage.toStdString()}});
    }
    void shot(const QString &name) {
        // Dialog fades run on the module's clock.
        clock->advance(250ms);
        save("prescriptions", name);
    }
    // Pushed pages slide in on the module's clock.
    void settle() {
        QTest::qWait(20);
        clock->advance(350ms);
    }
    // An item of that name that is shown (pages keep their hidden states).
    QQuickItem *shown(const QString &objectName) {
        for (auto *item : testing::descendants(view.rootObject()))
            if (item->objectName() == objectName && item->isVisible())
                return item;
        return nullptr;
    }
    bool waitFor(const QString &objectName, int ms = 15000) {
        return QTest::qWaitFor([&] { return shown(objectName) != nullptr; }, ms);
    }
    PrescriptionScreenModel *player() {
        auto *content = find("prescriptionContent");
        return content ? content->property("screen").value<PrescriptionScreenModel *>() : nullptr;
    }
    // The video of the player on screen has finished initialising, and the exercise runs.
    void videoReady() {
        QTRY_VERIFY(videos->last());
        videos->last()->finishInitialize();
        QTRY_VERIFY(player() && player()->playing());
        QVERIFY(waitForContent());
    }
    // The list, then its first prescription playing, as a tap on its tile opens it.
    bool playFirst() {
        open();
        if (!waitFor("prescription-tile-0"))
            return false;
        tap(find("prescription-tile-0"));
        settle();
        if (!waitForContent())
            return false;
        videoReady();
        return !QTest::currentTestFailed();
    }
    // The player's screen is built over several frames behind the loading view, and its items
    // are in the scene (with bindings still to run) before it is complete: it is ready for
    // taps and checks once the loading view is gone and a frame has drawn it.
    bool waitForContent() {
        if (!waitFor("prescriptionContent") ||
            !QTest::qWaitFor([&] { return !shown("prescriptionLoading"); }, 15000))
            return false;
        // The frames are reported to a receiver of this call's own, so that a report still
        // queued when it returns goes with the receiver instead of reaching `drawn`.
        bool drawn = false;
        QObject receiver;
        QObject::connect(
            &view, &QQuickWindow::frameSwapped, &receiver, [&drawn] { drawn = true; },
            Qt::QueuedConnection);
        view.update();
        return QTest::qWaitFor([&] { return drawn; }, 5000);
    }
    std::vector<PrescribedExercise> flat() {
        return flattenPrescriptions(*module.container().read(prescriptionsProvider).value());
    }
    // Requests the backend saw whose path starts with `prefix`.
    int requestsTo(const QString &prefix) {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.path.startsWith(prefix);
        return n;
    }
    FakeVideoPlayer *videoOf(PrescriptionScreenModel *model) {
        return qobject_cast<FakeVideoPlayer *>(model->videoPlayer());
    }
    QVariantMap topArguments() {
        auto &nav = module.navigator();
        return nav.route(nav.depth() - 1).arguments;
    }
};

} // namespace

class TestPrescriptionScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A screen model that goes releases its video; the wait for the video ends after it.
    void cleanup() { testing::finishPostedWork(); }

    // Tiles carry their position in the flattened list, segment by segment; a tap opens that
    // prescription on top of the list.
    void listByBodySegment() {
        Screen screen;
        screen.open();
        QVERIFY(screen.waitFor("prescription-tile-0"));
        const auto flat = screen.flat();
        QVERIFY(flat.size() >= 5);
        screen.shot("prescriptions");
        bool sawWithout = false;
        for (int i = 0; i < 4; ++i) {
            auto *tile = screen.find(QString("prescription-tile-%1").arg(i));
            QVERIFY2(tile, qPrintable(QString::number(i)));
            // A prescription without a picture shows the empty-picture placeholder instead.
            bool empty = false;
            for (auto *item : testing::descendants(tile))
                empty |= item->objectName() == "emptyImage" && item->isVisible();
            const bool without = flat[std::size_t(i)].exerciseImage.isEmpty();
            sawWithout |= without;
            QCOMPARE(empty, without);
        }
        QVERIFY(sawWithout);
        screen.tap(screen.find("prescription-tile-2"));
        screen.settle();
        QTRY_COMPARE(screen.routes(), (QStringList{"prescriptions", "prescription"}));
        QCOMPARE(screen.topArguments().value("index").toInt(), 2);
        QCOMPARE(screen.topArguments().value("prescribedExerciseId").toLongLong(), flat[2].id);
        QVERIFY(screen.waitFor("prescriptionLoading") || screen.waitForContent());
        QVERIFY(screen.waitForContent());
        QCOMPARE(screen.player()->name(), flat[2].name);

        // The list on screen holds the record: neither this visit nor the next one to the same
        // prescription asks the backend for it.
        screen.module.navigator().pop();
        screen.settle();
        QTRY_COMPARE(screen.routes(), QStringList{"prescriptions"});
        screen.tap(screen.find("prescription-tile-2"));
        screen.settle();
        QVERIFY(screen.waitForContent());
        QCOMPARE(screen.player()->name(), flat[2].name);
        QCOMPARE(screen.requestsTo("/api/v1/partner_exercises/"), 0);
        QCOMPARE(screen.requestsTo("/api/v1/body_segments/body_segment_exercises"), 1);
    }

    // A list of many body segments builds only the sections in view; the last tile, once
    // scrolled to, still opens its own prescription.
    void longListIsLazy() {
        Screen screen;
        Json segments = Json::array();
        for (int i = 1; i <= 750; ++i) {
            const std::string n = std::to_string(i);
            const Json exercise{{"id", 1000 + i},
                                {"name", "Exercise " + n},
                                {"is_bilateral", false},
                                {"recommended_duration", 30},
                                {"exercise_video", ""},
                                {"exercise_image", ""},
                                {"exercise_cues", Json::array()}};
            segments.push_back({{"body_segment_id", i},
                                {"status", "green"},
                                {"label", "Segment " + n},
                                {"prescribed_execises", Json::array({exercise})}});
        }
        screen.backend.setOverride("GET", "/api/v1/body_segments/body_segment_exercises", 200,
                                   QByteArray::fromStdString(Json{{"result", segments}}.dump()));
        screen.open();
        QVERIFY(screen.waitFor("prescription-tile-0"));
        const auto rows = [&] {
            int n = 0;
            for (auto *item : testing::descendants(screen.view.rootObject()))
                n += item->objectName() == "segmentRow";
            return n;
        };
        QVERIFY2(rows() < 40, qPrintable(QString::number(rows())));

        QQuickItem *list = screen.find("prescriptionSections");
        QVERIFY(list);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QVERIFY(screen.waitFor("prescription-tile-749"));
        screen.settle();
        QVERIFY(rows() < 40);
        screen.tap(screen.find("prescription-tile-749"));
        screen.settle();
        QTRY_COMPARE(screen.routes(), (QStringList{"prescriptions", "prescription"}));
        QCOMPARE(screen.topArguments().value("prescribedExerciseId").toLongLong(), 1750);
    }

    // The frame a tap waits for is not held up by the player: the first frame with the
    // prescription's page on it comes before its video player is made; the player follows.
    void tapIsAnsweredBeforeThePlayerIsMade() {
        Screen screen;
        screen.open();
        QVERIFY(screen.waitFor("prescription-tile-0"));
        const auto playersBefore = screen.videos->players.size();
        int playersAtFirstFrame = -1;
        bool loadingAtFirstFrame = false;
        QObject::connect(
            &screen.view, &QQuickWindow::frameSwapped, &screen.view,
            [&] {
                if (playersAtFirstFrame >= 0 || !screen.routes().contains("prescription"))
                    return;
                playersAtFirstFrame = int(screen.videos->players.size() - playersBefore);
                loadingAtFirstFrame = screen.shown("prescriptionLoading") != nullptr;
            },
            Qt::QueuedConnection);
        screen.tap(screen.find("prescription-tile-1"));
        QTRY_VERIFY(playersAtFirstFrame >= 0);
        QCOMPARE(playersAtFirstFrame, 0);
        QVERIFY(loadingAtFirstFrame);
        screen.settle();
        QVERIFY(screen.waitForContent());
        QCOMPARE(screen.videos->players.size() - playersBefore, 1);
        screen.videoReady();
    }

    void emptyListAndErrors_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty") << "empty";
        QTest::newRow("500") << "500";
        QTest::newRow("garbage") << "garbage";
    }
    void emptyListAndErrors() {
        QFETCH(QString, kind);
        Screen screen;
        const QString path = "/api/v1/body_segments/body_segment_exercises";
        if (kind == "empty")
            screen.backend.setOverride("GET", path, 200,
                                       R"({"result":[{"body_segment_id":1,"status":"green",)"
                                       R"("label":"Hips","prescribed_execises":[]}]})");
        else if (kind == "500")
            screen.backend.setOverride("GET", path, 500, "{\"secret\":\"internal\"}");
        else
            screen.backend.setOverride("GET", path, 200, "<html>oops");
        screen.open();
        if (kind == "empty") {
            QVERIFY(screen.waitFor("prescriptionsEmptyList"));
            screen.shot("prescriptions-empty");
        } else {
            QVERIFY(screen.waitFor("errorScreen"));
            QVERIFY(!screen.shown("prescriptionsContentList"));
            // Nothing of the backend's answer reaches the user.
            for (auto *item : testing::descendants(screen.view.rootObject())) {
                const QString text = item->property("text").toString();
                QVERIFY2(!text.contains("secret") && !text.contains("oops") &&
                             !text.contains("returned"),
                         qPrintable(text));
            }
            if (kind == "500")
                screen.shot("prescriptions-error");
        }
    }

    // A stalled backend shows the placeholders and nothing else; so does a prescription whose
    // exercise does not come.
    void loadingViews() {
        testing::RawServer stall(testing::RawServer::Behaviour::Stall);
        Screen screen;
        screen.open("prescriptions", stall.url());
        QVERIFY(screen.waitFor("prescriptionsLoadingList"));
        screen.shot("prescriptions-loading");
        screen.module.navigator().push(routes::prescriptionPage(101, 0));
        screen.settle();
        QVERIFY(screen.waitFor("prescriptionLoading"));
        screen.shot("prescription-loading");
    }

    // A backend that never answers ends in the error screen once nothing has moved for the
    // time limit, on the list and on a prescription alike.
    void stalledBackendEndsInTheErrorScreen() {
        testing::RawServer stall(testing::RawServer::Behaviour::Stall);
        Screen screen;
        screen.module.container().overrideWithValue(httpLimitsProvider,
                                                    HttpLimits{.stallTimeout = 300ms});
        screen.open("prescriptions", stall.url());
        QVERIFY(screen.waitFor("prescriptionsLoadingList"));
        QVERIFY(screen.waitFor("errorScreen", 5000));
        QVERIFY(!screen.shown("prescriptionsLoadingList"));
        screen.module.navigator().push(routes::prescriptionPage(101, 0));
        screen.settle();
        QVERIFY(screen.waitFor("prescriptionLoading"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen.shown("prescriptionLoading"), 5000);
        QVERIFY(screen.waitFor("errorScreen"));
    }

    // Names and labels of megabytes reach the screens cut to what a screen lays out, and the
    // pages open as with short ones.
    void hugeTextsAreCutBeforeLayout() {
        Screen screen;
        const QString huge = QString("Cat-Cow Stretch ").repeated(3 * 1024 * 1024 / 16);
        const Json exercise{{"id", 777},
                            {"name", huge.toStdString()},
                            {"is_bilateral", false},
                            {"recommended_duration", 30},
                            {"exercise_cues", Json::array()}};
        const Json list{{"result",
                         {{{"body_segment_id", 1},
                           {"status", "RED"},
                           {"label", huge.toStdString()},
                           {"prescribed_execises", {exercise}}}}}};
        screen.backend.setOverride("GET", "/api/v1/body_segments/body_segment_exercises", 200,
                                   QByteArray::fromStdString(list.dump()));
        screen.backend.setOverride("GET", "/api/v1/partner_exercises/777", 200,
                                   QByteArray::fromStdString(Json{{"result", exercise}}.dump()));
        const auto longestText = [&] {
            qsizetype longest = 0;
            for (auto *item : testing::descendants(screen.view.rootObject()))
                longest = std::max(longest, item->property("text").toString().size());
            return longest;
        };
        screen.open();
        QVERIFY(screen.waitFor("prescription-tile-0"));
        QVERIFY(longestText() > 100);
        QVERIFY2(longestText() <= kMaxShownTextLength, qPrintable(QString::number(longestText())));
        screen.module.navigator().push(routes::prescriptionPage(777, 0));
        screen.settle();
        QVERIFY(screen.waitForContent());
        QVERIFY(screen.player()->name().startsWith("Cat-Cow Stretch Cat-Cow"));
        QVERIFY2(longestText() <= kMaxShownTextLength, qPrintable(QString::number(longestText())));
    }

    void unknownPrescriptionShowsTheErrorScreen() {
        Screen screen;
        screen.open();
        QVERIFY(screen.waitFor("prescription-tile-0"));
        screen.module.navigator().push(routes::prescriptionPage(424242, 0));
        screen.settle();
        QVERIFY(screen.waitFor("errorScreen"));
    }

    // The whole way: play, the next video prefetched while this one plays, the end, the
    // preview counting down from 0:05, and the next prescription replacing the finished one,
    // its video from the local file.
    void endPreviewAndNext_data() {
        QTest::addColumn<bool>("last");
        QTest::newRow("middle prescription") << false;
        QTest::newRow("last prescription leads to the first") << true;
    }
    void endPreviewAndNext() {
        QFETCH(bool, last);
        Screen screen;
        screen.cache->holdDownloads = true;
        screen.open();
        QVERIFY(screen.waitFor("prescription-tile-0"));
        const auto flat = screen.flat();
        const int index = last ? int(flat.size()) - 1 : 0;
        const int nextIndex = last ? 0 : 1;
        screen.module.navigator().push(routes::prescriptionPage(flat[index].id, index));
        screen.settle();
        QVERIFY(screen.waitForContent());
        auto *player = screen.player();
        QVERIFY(player);
        if (player->hasVideo())
            screen.videoReady();
        else
            player->playPauseTap();
        QTRY_VERIFY(player->playing());
        QVERIFY(player->keepAwakeHeld());
        const Milliseconds startedAt = screen.clock->now();
        const QString nextVideo = flat[nextIndex].exerciseVideo;
        // The same video twice in a row is already on its way into the cache.
        const bool sameVideo = nextVideo == flat[index].exerciseVideo;
        if (!nextVideo.isEmpty()) {
            QCOMPARE(screen.cache->downloadsOf(nextVideo), 1);
            screen.cache->completeDownload(nextVideo);
        }
        if (!last)
            screen.shot("prescription-playing");

        screen.clock->advance(startedAt + std::chrono::seconds(flat[index].recommendedDuration) -
                              screen.clock->now());
        QTRY_COMPARE(screen.routes(),
                     (QStringList{"prescriptions", "prescription", "prescription-preview"}));
        QVERIFY(!player->keepAwakeHeld());
        QVERIFY(screen.waitFor("prescriptionPreviewDialog"));
        const Milliseconds previewAt = screen.clock->now();
        QCOMPARE(screen.find("previewCountdown")->property("text").toString(), QString("0:05"));
        QCOMPARE(screen.find("previewName")->property("text").toString(), flat[nextIndex].name);
        if (!last)
            screen.shot("prescription-preview");
        screen.clock->advance(previewAt + 4999ms - screen.clock->now());
        QCOMPARE(screen.routes().size(), 3);
        screen.clock->advance(1ms);
        QTRY_COMPARE(screen.routes(), (QStringList{"prescriptions", "prescription"}));
        QCOMPARE(screen.topArguments().value("index").toInt(), nextIndex);
        QTRY_VERIFY(screen.player() && screen.player()->name() == flat[nextIndex].name);
        if (!nextVideo.isEmpty() && !sameVideo) {
            QTRY_VERIFY(screen.player()->videoFromFile());
        }
    }

    // Sent to the background during an exercise and left there: the time runs on, the
    // exercise ends, the preview counts down and the next prescription opens, but nothing
    // plays, neither the players that played at the pause nor those made meanwhile. Back in
    // the foreground the next prescription's video and spoken audio play.
    void pausedAcrossTheEndAndThePreview() {
        Screen screen;
        screen.open();
        QVERIFY(screen.waitFor("prescription-tile-0"));
        const auto flat = screen.flat();
        int index = 0;
        while (index + 1 < int(flat.size()) &&
               (flat[index].exerciseVideo.isEmpty() || flat[index + 1].exerciseVideo.isEmpty()))
            ++index;
        QVERIFY(index + 1 < int(flat.size()));
        screen.module.navigator().push(routes::prescriptionPage(flat[index].id, index));
        screen.settle();
        QVERIFY(screen.waitForContent());
        screen.videoReady();
        QVERIFY(!screen.playing().isEmpty());

        screen.lifecycle->emitPaused();
        QCOMPARE(screen.playing(), QStringList());
        const auto playersBefore = screen.videos->players.size();
        screen.clock->advance(std::chrono::seconds(flat[index].recommendedDuration));
        QTRY_COMPARE(screen.routes(),
                     (QStringList{"prescriptions", "prescription", "prescription-preview"}));
        QVERIFY(screen.waitFor("prescriptionPreviewDialog"));
        // The preview's player exists and was asked to play.
        QTRY_VERIFY(screen.videos->players.size() == playersBefore + 1);
        QTRY_VERIFY(screen.videos->last()->calls.contains("play"));
        QCOMPARE(screen.playing(), QStringList());

        screen.clock->advance(5s);
        QTRY_VERIFY(screen.player() && screen.player()->name() == flat[index + 1].name);
        auto *next = screen.player();
        // The preview and the finished page leave on the module's clock, and go.
        screen.settle();
        testing::finishPostedWork();
        QTRY_VERIFY(screen.videoOf(next));
        screen.videoOf(next)->finishInitialize();
        QTRY_COMPARE(next->phase(), QString("running"));
        QTRY_VERIFY(!next->audioQueue().isEmpty());
        QCOMPARE(screen.playing(), QStringList());

        screen.lifecycle->emitResumed();
        QVERIFY(screen.videoOf(next)->isPlaying());
        QVERIFY(next->audioPlaying());
        QVERIFY2(screen.playing().size() == 2, qPrintable(screen.playing().join(", ")));
        QCOMPARE(next->audioQueue().first(), "url:" + flat[index + 1].exerciseAudioName);
    }

    // An exercise without a video, or whose video is refused or cannot be opened, shows its
    // picture (or the empty video) instead of a spinner, and starts by itself after a short
    // wait with its name and tips queued and playing.
    void exerciseWithoutAPlayableVideo_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no video, a picture") << "picture";
        QTest::newRow("no video, no picture") << "none";
        QTest::newRow("javascript: video refused") << "javascript:alert(1)";
        QTest::newRow("file: video refused") << "file:///etc/passwd";
    }
    void exerciseWithoutAPlayableVideo() {
        QFETCH(QString, kind);
        Screen screen;
        screen.open();
        QVERIFY(screen.waitFor("prescription-tile-0"));
        const auto flat = screen.flat();
        const auto withPicture = std::find_if(flat.begin(), flat.end(), [](const auto &e) {
            return !e.exerciseImage.isEmpty() && !e.exerciseAudioName.isEmpty();
        });
        QVERIFY(withPicture != flat.end());
        PrescribedExercise exercise = *withPicture;
        const bool refused = kind.contains(':');
        if (refused) {
            exercise.exerciseVideo = kind;
        } else {
            exercise.exerciseVideo.clear();
            if (kind == "none")
                exercise.exerciseImage.clear();
        }
        QVERIFY(!exercise.exerciseAudioName.isEmpty() && !exercise.exerciseAudioCue.isEmpty());
        Json record{{"id", exercise.id},
                    {"name", exercise.name.toStdString()},
                    {"is_bilateral", exercise.isBilateral},
                    {"recommended_duration", exercise.recommendedDuration},
                    {"exercise_video", exercise.exerciseVideo.toStdString()},
                    {"exercise_image", exercise.exerciseImage.toStdString()},
                    {"exercise_audio_cue", exercise.exerciseAudioCue.toStdString()},
                    {"exercise_audio_name", exercise.exerciseAudioName.toStdString()},
                    {"exercise_cues", Json::array()}};
        screen.backend.setOverride(
            "GET", QString("/api/v1/partner_exercises/%1").arg(exercise.id), 200,
            QByteArray::fromStdString(Json{{"success", true}, {"result", record}}.dump()));
        // The list shows the same record: a prescription opened from it plays the list's own.
        const Json segment{{"body_segment_id", 1},
                           {"status", "green"},
                           {"label", "Hips"},
                           {"prescribed_execises", Json::array({record})}};
        screen.backend.setOverride(
            "GET", "/api/v1/body_segments/body_segment_exercises", 200,
            QByteArray::fromStdString(Json{{"result", Json::array({segment})}}.dump()));
        screen.module.container().invalidate(prescriptionsProvider);
        QTRY_VERIFY(screen.flat().size() == 1 &&
                    screen.flat()[0].exerciseVideo == exercise.exerciseVideo);
        screen.module.navigator().push(routes::prescriptionPage(exercise.id, 0));
        screen.settle();
        QVERIFY(screen.waitForContent());
        auto *player = screen.player();
        QVERIFY(player);
        if (refused) {
            // The video player refuses the address as it tries to open it.
            QTRY_VERIFY(screen.videoOf(player));
            QCOMPARE(screen.videoOf(player)->source().url.toString(), kind);
            screen.videoOf(player)->failInitialize();
        }
        QTRY_VERIFY(!player->hasVideo());
        QVERIFY(
            screen.waitFor(exercise.exerciseImage.isEmpty() ? "emptyVideo" : "exercisePicture"));
        // No spinner of the video's own (the picture has one while it loads).
        for (auto *item : screen.find("videoSquare")->childItems())
            QVERIFY(!(item->isVisible() &&
                      QString(item->metaObject()->className()).startsWith("LoadingFadingCircle")));
        QCOMPARE(player->phase(), QString("preparing"));
        if (kind == "none")
            screen.shot("prescription-without-video");

        screen.clock->advance(ExerciseScreenModel::startWithoutVideoAfter);
        QTRY_COMPARE(player->phase(), QString("running"));
        QTRY_COMPARE(player->audioQueue(), (QStringList{"url:" + exercise.exerciseAudioName,
                                                        "url:" + exercise.exerciseAudioCue}));
        QVERIFY(player->audioPlaying());
        screen.clock->advance(std::chrono::seconds(exercise.recommendedDuration));
        QTRY_COMPARE(screen.routes(),
                     (QStringList{"prescriptions", "prescription", "prescription-preview"}));
    }

    // The preview's back arrow keeps the finished prescription; next opens a fresh preview.
    void previewBackThenNext() {
        Screen screen;
        QVERIFY(screen.playFirst());
        screen.tap(screen.find("nextButton"));
        screen.settle();
        QVERIFY(screen.waitFor("prescriptionPreviewDialog"));
        screen.clock->advance(2s);
        screen.tap(screen.find("previewBack"));
        QTRY_COMPARE(screen.routes(), (QStringList{"prescriptions", "prescription"}));
        screen.clock->advance(10s);
        QCOMPARE(screen.routes(), (QStringList{"prescriptions", "prescription"}));
        screen.clock->advance(250ms);
        screen.tap(screen.find("nextButton"));
        QVERIFY(screen.find("prescriptionPreviewDialog"));
        QCOMPARE(screen.find("previewCountdown")->property("text").toString(), QString("0:05"));
        screen.settle();
        screen.tap(screen.find("previewNext"));
        QTRY_COMPARE(screen.routes(), (QStringList{"prescriptions", "prescription"}));
        QCOMPARE(screen.topArguments().value("index").toInt(), 1);
    }

    // A double tap on previous replaces the page by the previous prescription at once; the
    // first one has none.
    void previousDoubleTap_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("with a video") << 1;
        QTest::newRow("without a video") << 5;
    }
    void previousDoubleTap() {
        QFETCH(int, index);
        Screen screen;
        screen.open();
        const QString tile = QString("prescription-tile-%1").arg(index);
        QVERIFY(screen.waitFor(tile));
        screen.tap(screen.find(tile));
        screen.settle();
        QVERIFY(screen.waitForContent());
        if (screen.player()->hasVideo())
            screen.videoReady();
        else
            screen.clock->advance(ExerciseScreenModel::startWithoutVideoAfter);
        QTRY_VERIFY(screen.player()->playing());
        QTRY_VERIFY(screen.player()->hasPrevious());
        auto *previous = screen.find("previousButton");
        const QPointF centre =
            previous->mapToScene(QPointF(previous->width() / 2, previous->height() / 2));
        QTest::mouseDClick(&screen.view, Qt::LeftButton, {}, centre.toPoint());
        QTRY_COMPARE(screen.topArguments().value("index").toInt(), index - 1);
        QCOMPARE(screen.routes(), (QStringList{"prescriptions", "prescription"}));
        QTRY_VERIFY(screen.player() &&
                    screen.player()->name() == screen.flat()[std::size_t(index - 1)].name);
        QCOMPARE(screen.player()->hasPrevious(), index > 1);
    }

    // The info button swaps the controls for the instructions; the sound button opens the
    // settings sheet, whose switches apply when it closes.
    void instructionsAndSoundSheet() {
        Screen screen;
        QVERIFY(screen.playFirst());
        auto *player = screen.player();
        screen.tap(screen.find("infoButton"));
        QVERIFY(player->showInstructions());
        QVERIFY(screen.waitFor("instructionsList"));
        QTest::qWait(600);
        screen.shot("prescription-instructions");
        screen.tap(screen.find("infoButton"));
        QVERIFY(!player->showInstructions());
        QTest::qWait(600);

        screen.tap(screen.find("soundButton"));
        QVERIFY(screen.waitFor("audioSettingsSheet"));
        QVERIFY(!player->playing());
        screen.shot("prescription-audio-settings");
        auto *tile = screen.find("settingAudioName");
        QVERIFY(tile);
        QCOMPARE(tile->property("value").toBool(), true);
        // The tile's round box is at its right end.
        const QPointF box = tile->mapToScene(QPointF(tile->width() - 20, tile->height() / 2));
        QTest::mouseClick(&screen.view, Qt::LeftButton, {}, box.toPoint());
        QTRY_COMPARE(tile->property("value").toBool(), false);
        QCOMPARE(screen.module.container().read(audioSettingsControllerProvider).audioName, true);
        screen.tap(screen.find("confirmAudioSettings"));
        QTRY_COMPARE(screen.routes(), (QStringList{"prescriptions", "prescription"}));
        QTRY_VERIFY(player->playing());
        QCOMPARE(player->audioQueue(), QStringList{"url:" + screen.flat()[0].exerciseAudioCue});
    }

    // A second of the count-down notifies the count-down alone: nothing else on the screen is
    // evaluated again for a tick. A tap on pause notifies what it changes, and the screen shows
    // both.
    void aTickNotifiesOnlyTheCountDown() {
        Screen screen;
        QVERIFY(screen.playFirst());
        auto *player = screen.player();
        QSignalSpy countdown(player, &ExerciseScreenModel::countdownTextChanged);
        QSignalSpy playing(player, &ExerciseScreenModel::playingChanged);
        QSignalSpy others[] = {{player, &ExerciseScreenModel::videoChanged},
                               {player, &ExerciseScreenModel::showInstructionsChanged},
                               {player, &ExerciseScreenModel::hasPreviousChanged},
                               {player, &ExerciseScreenModel::phaseChanged}};
        auto *shownCountdown = screen.find("countdown");
        QVERIFY(shownCountdown);
        const QString before = shownCountdown->property("text").toString();

        screen.clock->advance(1s);
        QCOMPARE(countdown.count(), 1);
        QCOMPARE(playing.count(), 0);
        for (const auto &spy : others)
            QCOMPARE(spy.count(), 0);
        QVERIFY(shownCountdown->property("text").toString() != before);
        QCOMPARE(shownCountdown->property("text").toString(), player->countdownText());

        screen.tap(screen.find("playPauseButton"));
        QTRY_COMPARE(playing.count(), 1);
        QVERIFY(!player->playing());
        screen.clock->advance(1s);
        QCOMPARE(countdown.count(), 1);
    }

    // Where a screen asks before leaving (as the relief flow does): "Stay and Finish" plays
    // on, "Leave Anyway" calls back and closes the screen; the dialog's own close only closes.
    // The spoken name and tips cross the network once: the first visit fetches them into the
    // module's file cache and the player plays the kept files, on this visit and the next.
    void spokenAudioIsFetchedOnce() {
        QTemporaryDir cacheFolder;
        Screen screen;
        auto cache =
            std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = cacheFolder.path()});
        Container &container = screen.module.container();
        container.overrideWithValue(fileCacheProvider, std::shared_ptr<FileCache>(cache));
        container.overrideWithValue(audioPlayerFactoryProvider,
                                    AudioPlayerFactory([](std::shared_ptr<FileCache> cache) {
                                        return std::unique_ptr<AudioPlaylistPlayer>(
                                            std::make_unique<QtAudioPlaylistPlayer>(cache));
                                    }));
        const auto requestsOf = [&](const QString &file) {
            int n = 0;
            for (const auto &request : screen.backend.requests())
                n += request.path == "/media/audio/" + file;
            return n;
        };
        screen.open();
        QVERIFY(screen.waitFor("prescription-tile-0"));
        const QString name = QUrl(screen.flat()[0].exerciseAudioName).fileName();
        const QString tips = QUrl(screen.flat()[0].exerciseAudioCue).fileName();
        for (int visit = 0; visit < 2; ++visit) {
            screen.tap(screen.find("prescription-tile-0"));
            screen.settle();
            QVERIFY(screen.waitForContent());
            screen.videoReady();
            QTRY_VERIFY(screen.player()->audioPlaying());
            QTRY_VERIFY(QFile::exists(cache->pathFor(screen.flat()[0].exerciseAudioCue)));
            QQuickItem *back = nullptr;
            for (auto *item : testing::descendants(screen.find("prescriptionContent")))
                if (item->objectName() == "backButton" && item->isVisible())
                    back = item;
            QVERIFY(back);
            screen.tap(back);
            screen.settle();
            QTRY_COMPARE(screen.routes(), QStringList{"prescriptions"});
        }
        QCOMPARE(requestsOf(name), 1);
        QCOMPARE(requestsOf(tips), 1);
    }

    void leaveDialog_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("stay") << "Stay and Finish";
        QTest::newRow("leave") << "Leave Anyway";
    }
    void leaveDialog() {
        QFETCH(QString, answer);
        Screen screen;
        screen.open();
        QVERIFY(screen.waitFor("prescription-tile-0"));
        const auto flat = screen.flat();
        int left = 0;
        screen.tap(screen.find("prescription-tile-0"));
        screen.settle();
        QVERIFY(screen.waitForContent());
        // The prescription page never asks; the relief flow's screen does. Its model is shown
        // in the same rendered content, and driven by taps.
        QVERIFY(!screen.player()->confirmLeave());
        // Owned by the content it is shown in, so that it goes with it.
        auto *asking = new PrescriptionScreenModel(
            screen.scope(),
            PrescriptionScreenModel::Options{.exercise = flat[0],
                                             .fileInfo = std::nullopt,
                                             .index = 0,
                                             .confirmLeave = true,
                                             .onEnded = {},
                                             .onLeave = [&] { ++left; }},
            screen.find("prescriptionContent"));
        screen.find("prescriptionContent")->setProperty("screen", QVariant::fromValue(asking));
        QVERIFY(screen.waitFor("leaveButton"));
        asking->playPauseTap();
        QVERIFY(asking->playing());
        screen.tap(screen.find("leaveButton"));
        QVERIFY(screen.waitFor("leaveExerciseDialog"));
        QVERIFY(!asking->playing());
        if (answer == "Stay and Finish")
            screen.shot("prescription-leave-dialog");
        auto buttons = testing::descendants(screen.find("leaveExerciseDialog"));
        QQuickItem *button = nullptr;
        for (auto *item : buttons)
            if (item->property("text").toString() == answer && item->isVisible())
                button = item;
        QVERIFY(button);
        screen.tap(button);
        if (answer == "Stay and Finish") {
            QTRY_VERIFY(asking->playing());
            QCOMPARE(screen.routes(), (QStringList{"prescriptions", "prescription"}));
            QCOMPARE(left, 0);
        } else {
            QTRY_COMPARE(screen.routes(), QStringList{"prescriptions"});
            QCOMPARE(left, 1);
        }
    }
};

QTEST_MAIN(TestPrescriptionScreens)
#include "test_prescription_screens.moc"
