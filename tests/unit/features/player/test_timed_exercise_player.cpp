#include "timed_exercise_player.h"

#include "platform/fakes/fake_app_lifecycle.h"
#include "platform/fakes/fake_playback_ports.h"

#include <QtTest>

#include <limits>

using namespace nuvra;
using namespace std::chrono_literals;

namespace {

const QString kName = "url:http://media/name.mp3";
const QString kCue = "url:http://media/cue.mp3";
const QString kHalfWay = "asset:assets/audio/audio-half-way.mp3";
const QString kCountdown = "asset:assets/audio/audio-countdown.mp3";

struct FakeVideo final : ExerciseVideo {
    QStringList log;
    void play() override { log << "play"; }
    void pause() override { log << "pause"; }
    void seekToStart() override { log << "seek 0"; }
};

// One player on the manual clock with fake ports; the test holds the settings and sees every
// hook call.
struct Rig {
    ManualClock clock;
    FakeAudioPlaylistPlayer *audio = nullptr;
    std::shared_ptr<FakeAudioSession> session = std::make_shared<FakeAudioSession>();
    std::shared_ptr<FakeKeepAwake> keepAwake = std::make_shared<FakeKeepAwake>();
    std::shared_ptr<FakeAppLifecycle> lifecycle = std::make_shared<FakeAppLifecycle>();
    FakeVideo video;
    AudioSettings settings;
    int ended = 0;
    Milliseconds endedAt{-1};
    int previous = 0;
    bool hasPrevious = true;
    std::unique_ptr<TimedExercisePlayer> player;

    explicit Rig(int duration, bool workout = false, bool failSetSource = false) {
        auto fakeAudio = std::make_unique<FakeAudioPlaylistPlayer>();
        fakeAudio->failSetSource = failSetSource;
        audio = fakeAudio.get();
        const PlayerExercise exercise{.name = "Squat",
                                      .videoUrl = "http://media/squat.mp4",
                                      .audioNameUrl = "http://media/name.mp3",
                                      .audioCueUrl = "http://media/cue.mp3",
                                      .instructions = {"Feet apart", "Sit back"},
                                      .durationSeconds = duration};
        auto read = [this] { return settings; };
        player = std::make_unique<TimedExercisePlayer>(
            exercise, workout ? PlayerVariant::workout(read) : PlayerVariant::prescription(read),
            PlayerPorts{.clock = &clock,
                        .audio = std::move(fakeAudio),
                        .audioSession = session,
                        .keepAwake = keepAwake,
                        .lifecycle = lifecycle},
            PlayerHooks{.onEnded =
                            [this] {
                                ++ended;
                                endedAt = clock.now();
                            },
                        .hasPrevious = [this] { return hasPrevious; },
                        .onPrevious = [this] { ++previous; },
                        .onLeave = {}});
        player->setVideo(&video);
    }

    void start() { player->videoInitialised(); }
    // Moves to the instant when the display first shows `seconds`.
    void advanceToSeconds(int seconds) {
        while (player->remainingSeconds() > seconds && ended == 0)
            clock.advance(1ms);
    }
};

} // namespace

class TestTimedExercisePlayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The display shows the preset until the video is ready, drops a second as soon as the timer
    // runs, and the exercise ends after exactly the preset. Half-way (D / 2) and 3 s before the
    // end each append their sound and jump to it; with D of 6 or 7 both fall on 3 s and the
    // countdown cuts the half-way sound off.
    void timeline_data() {
        QTest::addColumn<bool>("workout");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("shownBefore");
        QTest::addColumn<int>("endsAfterMs");
        QTest::addColumn<int>("halfWaySecond");
        QTest::newRow("prescription D=60") << false << 60 << 60 << 60000 << 30;
        QTest::newRow("prescription D=45") << false << 45 << 45 << 45000 << 22;
        QTest::newRow("prescription D=7") << false << 7 << 7 << 7000 << 3;
        QTest::newRow("prescription D=6") << false << 6 << 6 << 6000 << 3;
        QTest::newRow("workout D=60") << true << 60 << 61 << 61000 << 30;
        QTest::newRow("workout D=7") << true << 7 << 8 << 8000 << 3;
    }
    void timeline() {
        QFETCH(bool, workout);
        QFETCH(int, duration);
        QFETCH(int, shownBefore);
        QFETCH(int, endsAfterMs);
        QFETCH(int, halfWaySecond);
        Rig rig(duration, workout);
        QCOMPARE(rig.player->remainingSeconds(), shownBefore);
        rig.clock.advance(5s); // the video is still loading: nothing runs
        QCOMPARE(rig.player->remainingSeconds(), shownBefore);
        QCOMPARE(rig.player->phase(), TimedExercisePlayer::Phase::Preparing);

        rig.start();
        const Milliseconds startedAt = rig.clock.now();
        QCOMPARE(rig.player->phase(), TimedExercisePlayer::Phase::Running);
        QCOMPARE(rig.session->configured, 1);
        QCOMPARE(rig.audio->queue(), (QStringList{kName, kCue}));
        QCOMPARE(rig.audio->playingItem(), kName);
        rig.clock.advance(1ms);
        QCOMPARE(rig.player->remainingSeconds(), shownBefore - 1);

        rig.advanceToSeconds(halfWaySecond);
        QCOMPARE(rig.player->remainingSeconds(), halfWaySecond);
        if (halfWaySecond == 3) {
            QCOMPARE(rig.audio->queue(), (QStringList{kName, kCue, kHalfWay, kCountdown}));
            QCOMPARE(rig.audio->playingItem(), kCountdown);
        } else {
            QCOMPARE(rig.audio->queue(), (QStringList{kName, kCue, kHalfWay}));
            QCOMPARE(rig.audio->playingItem(), kHalfWay);
            rig.advanceToSeconds(3);
            QCOMPARE(rig.audio->queue(), (QStringList{kName, kCue, kHalfWay, kCountdown}));
            QCOMPARE(rig.audio->playingItem(), kCountdown);
        }
        // The workout player stops what plays before each timing sound.
        const qsizetype halfWayAdd = rig.audio->log.indexOf("add " + kHalfWay);
        QCOMPARE(rig.audio->log.at(halfWayAdd - 1) == "stop", workout);

        rig.clock.advance(startedAt + Milliseconds(endsAfterMs) - rig.clock.now() - 1ms);
        QCOMPARE(rig.ended, 0);
        rig.clock.advance(1ms);
        QCOMPARE(rig.ended, 1);
        QCOMPARE(rig.endedAt - startedAt, Milliseconds(endsAfterMs));
        QCOMPARE(rig.player->remainingSeconds(), 0);
        // At the end the video keeps looping and the audio keeps playing.
        QVERIFY(!rig.video.log.contains("pause"));
        QCOMPARE(rig.audio->playingItem(), kCountdown);
    }

    // An exercise of no seconds (a prescription without a duration) ends as soon as it starts,
    // once; the play button afterwards does not end it again.
    void exerciseOfNoSecondsEndsAtOnce() {
        Rig rig(0);
        rig.start();
        rig.clock.advance(0ms);
        QCOMPARE(rig.ended, 1);
        QCOMPARE(rig.player->phase(), TimedExercisePlayer::Phase::Ended);
        rig.player->playPauseTap();
        rig.clock.advance(5s);
        QCOMPARE(rig.ended, 1);
    }

    // audioName and formTips choose the start-of-exercise queue, timingCues whether the timing
    // sounds are appended.
    void settingsGiveTheQueue_data() {
        QTest::addColumn<bool>("audioName");
        QTest::addColumn<bool>("formTips");
        QTest::addColumn<bool>("timingCues");
        QTest::addColumn<QStringList>("atStart");
        QTest::addColumn<QStringList>("atEnd");
        QTest::newRow("all on") << true << true << true << QStringList{kName, kCue}
                                << QStringList{kName, kCue, kHalfWay, kCountdown};
        QTest::newRow("name off") << false << true << true << QStringList{kCue}
                                  << QStringList{kCue, kHalfWay, kCountdown};
        QTest::newRow("tips off") << true << false << true << QStringList{kName}
                                  << QStringList{kName, kHalfWay, kCountdown};
        QTest::newRow("both off: silent start")
            << false << false << true << QStringList{} << QStringList{kHalfWay, kCountdown};
        QTest::newRow("timing cues off")
            << true << true << false << QStringList{kName, kCue} << QStringList{kName, kCue};
        QTest::newRow("all off") << false << false << false << QStringList{} << QStringList{};
    }
    void settingsGiveTheQueue() {
        QFETCH(bool, audioName);
        QFETCH(bool, formTips);
        QFETCH(bool, timingCues);
        QFETCH(QStringList, atStart);
        QFETCH(QStringList, atEnd);
        Rig rig(20);
        rig.settings = {.audioName = audioName, .timingCues = timingCues, .formTips = formTips};
        rig.start();
        QCOMPARE(rig.audio->queue(), atStart);
        rig.clock.advance(20s);
        QCOMPARE(rig.ended, 1);
        QCOMPARE(rig.audio->queue(), atEnd);
    }

    // Switching the timing cues on or off mid-exercise applies to the next due sound.
    void timingCuesAreReadWhenDue() {
        Rig rig(20);
        rig.start();
        rig.settings.timingCues = false;
        rig.advanceToSeconds(10);
        QCOMPARE(rig.audio->queue(), (QStringList{kName, kCue}));
        rig.settings.timingCues = true;
        rig.advanceToSeconds(3);
        QCOMPARE(rig.audio->queue(), (QStringList{kName, kCue, kCountdown}));
    }

    // A restart (the previous button's tap) after the half-way cue starts the time over and
    // rebuilds the queue: the timing sounds are not replayed, but fall due again.
    void restartAfterHalfWay_data() {
        QTest::addColumn<bool>("workout");
        QTest::newRow("prescription") << false;
        QTest::newRow("workout") << true;
    }
    void restartAfterHalfWay() {
        QFETCH(bool, workout);
        Rig rig(20, workout);
        rig.start();
        rig.advanceToSeconds(9);
        QCOMPARE(rig.audio->queue(), (QStringList{kName, kCue, kHalfWay}));
        rig.video.log.clear();
        const int preset = workout ? 21 : 20;
        rig.player->previousTap();
        QCOMPARE(rig.player->remainingSeconds(), preset);
        QCOMPARE(rig.video.log, (QStringList{"seek 0", "play"}));
        QCOMPARE(rig.audio->queue(), (QStringList{kName, kCue}));
        QCOMPARE(rig.audio->playingItem(), kName);
        QVERIFY(rig.player->isPlaying());
        const Milliseconds restartedAt = rig.clock.now();
        rig.clock.advance(1ms);
        QCOMPARE(rig.player->remainingSeconds(), preset - 1);
        rig.advanceToSeconds(10);
        QCOMPARE(rig.audio->queue(), (QStringList{kName, kCue, kHalfWay}));
        rig.clock.advance(30s);
        QCOMPARE(rig.ended, 1);
        QCOMPARE(rig.endedAt - restartedAt, Milliseconds(preset * 1000));
    }

    // Pause (play/pause, the arrow back, the sound button) keeps the elapsed time; the
    // audio stops keeping its place and the video pauses.
    void pauseKeepsElapsedTime_data() {
        QTest::addColumn<QString>("pauseBy");
        QTest::newRow("play/pause") << "playPause";
        QTest::newRow("back arrow, stay and finish") << "back";
        QTest::newRow("sound sheet") << "sound";
    }
    void pauseKeepsElapsedTime() {
        QFETCH(QString, pauseBy);
        Rig rig(60);
        rig.start();
        rig.clock.advance(12500ms);
        if (pauseBy == "playPause")
            rig.player->playPauseTap();
        else if (pauseBy == "back")
            rig.player->backArrowTap();
        else
            rig.player->soundTap();
        QCOMPARE(rig.player->phase(), TimedExercisePlayer::Phase::Paused);
        QVERIFY(rig.audio->playingItem().isEmpty());
        QCOMPARE(rig.video.log.last(), QString("pause"));
        rig.clock.advance(10min);
        QCOMPARE(rig.player->remaining(), 47500ms);
        QCOMPARE(rig.ended, 0);
        const qsizetype queueBuilds = rig.audio->log.count("clear");
        if (pauseBy == "playPause")
            rig.player->playPauseTap();
        else if (pauseBy == "back")
            rig.player->stayAndFinish();
        else
            rig.player->soundSheetClosed();
        QVERIFY(rig.player->isPlaying());
        QCOMPARE(rig.video.log.last(), QString("play"));
        // Closing the sound sheet rebuilds the queue so that new settings apply at once.
        QCOMPARE(rig.audio->log.count("clear") - queueBuilds, pauseBy == "sound" ? 1 : 0);
        rig.clock.advance(47499ms);
        QCOMPARE(rig.ended, 0);
        rig.clock.advance(1ms);
        QCOMPARE(rig.ended, 1);
    }

    // With the instructions shown the sound sheet neither pauses nor restarts anything; the info
    // button toggles the timer alone.
    void instructionsAndSoundSheet() {
        Rig rig(30);
        rig.start();
        rig.clock.advance(5s);
        rig.video.log.clear();
        rig.player->infoTap();
        QVERIFY(rig.player->showInstructions());
        QVERIFY(!rig.player->isPlaying());
        QVERIFY(rig.video.log.isEmpty());
        QVERIFY(!rig.audio->playingItem().isEmpty());
        rig.player->infoTap();
        QVERIFY(!rig.player->showInstructions());
        QVERIFY(rig.player->isPlaying());

        rig.player->infoTap(); // instructions shown, timer stopped
        rig.player->infoTap(); // shown no more, timer running
        rig.player->infoTap(); // shown, timer stopped
        const QStringList before = rig.audio->log;
        rig.player->soundTap();
        rig.settings.audioName = false;
        rig.player->soundSheetClosed();
        QCOMPARE(rig.audio->log, before);
        QVERIFY(!rig.player->isPlaying());
        // The new queue applies from the next restart.
        rig.player->previousTap();
        QCOMPARE(rig.audio->queue(), QStringList{kCue});
    }

    // Next pauses and hands over at once; the double tap of previous only when there is one.
    void nextAndPrevious_data() {
        QTest::addColumn<bool>("workout");
        QTest::addColumn<bool>("hasPrevious");
        QTest::newRow("prescription with previous") << false << true;
        QTest::newRow("first prescription") << false << false;
        QTest::newRow("workout with previous") << true << true;
    }
    void nextAndPrevious() {
        QFETCH(bool, workout);
        QFETCH(bool, hasPrevious);
        Rig rig(30, workout);
        rig.hasPrevious = hasPrevious;
        rig.start();
        rig.clock.advance(3s);
        QCOMPARE(rig.player->hasPreviousDoubleTap(), hasPrevious);
        rig.player->previousDoubleTap();
        QCOMPARE(rig.previous, hasPrevious ? 1 : 0);
        // Only the workout player pauses before handing over to the previous exercise.
        QCOMPARE(rig.player->isPlaying(), !(workout && hasPrevious));
        rig.player->nextTap();
        QCOMPARE(rig.ended, 1);
        QVERIFY(!rig.player->isPlaying());
        rig.clock.advance(60s);
        QCOMPARE(rig.ended, 1);
    }

    // Sent to the background the audio stops; the timer goes on measuring real time, and an
    // exercise whose time ran out meanwhile ends at its first tick after the return.
    void lifecyclePauseStopsAudio() {
        Rig rig(20);
        rig.start();
        rig.clock.advance(2s);
        QVERIFY(!rig.audio->playingItem().isEmpty());
        rig.lifecycle->emitPaused();
        QVERIFY(rig.audio->playingItem().isEmpty());
        QVERIFY(rig.player->isPlaying());
        rig.clock.advance(5s);
        rig.lifecycle->emitResumed();
        QVERIFY(rig.audio->playingItem().isEmpty());
        QCOMPARE(rig.player->remaining(), 13s);
        rig.lifecycle->emitPaused();
        rig.clock.advance(13s);
        QCOMPARE(rig.ended, 1);
    }

    // Nothing sounds in the background: a play request made there (the exercise starting, a
    // timing sound falling due) waits for the return; a stop made there cancels it.
    void backgroundHoldsPlayRequests_data() {
        QTest::addColumn<bool>("workout");
        QTest::addColumn<QString>("request");
        for (bool workout : {false, true}) {
            const QString variant = workout ? "workout " : "prescription ";
            QTest::newRow(qPrintable(variant + "start")) << workout << "start";
            QTest::newRow(qPrintable(variant + "half-way sound")) << workout << "half-way";
            QTest::newRow(qPrintable(variant + "start, then paused")) << workout << "paused";
        }
    }
    void backgroundHoldsPlayRequests() {
        QFETCH(bool, workout);
        QFETCH(QString, request);
        Rig rig(20, workout);
        if (request == "half-way") {
            rig.start();
            rig.lifecycle->emitPaused();
            rig.advanceToSeconds(10);
            QCOMPARE(rig.audio->queue().last(), kHalfWay);
        } else {
            rig.lifecycle->emitPaused();
            rig.start();
            QCOMPARE(rig.audio->queue(), (QStringList{kName, kCue}));
            if (request == "paused")
                rig.player->playPauseTap();
        }
        QVERIFY(rig.audio->playingItem().isEmpty());
        QVERIFY(!rig.audio->log.mid(rig.audio->log.lastIndexOf("stop") + 1).contains("play"));
        rig.lifecycle->emitResumed();
        if (request == "paused") {
            QVERIFY(rig.audio->playingItem().isEmpty());
            return;
        }
        QCOMPARE(rig.audio->playingItem(), request == "start" ? kName : kHalfWay);
        // Only the held request plays: audio stopped by a pause waits for the next play request.
        rig.lifecycle->emitPaused();
        rig.lifecycle->emitResumed();
        QVERIFY(rig.audio->playingItem().isEmpty());
    }

    // Durations beyond what the display shows are played for the longest it shows; negative
    // ones end at once. Nothing overflows on the way (the preset adds a second for workouts).
    void durationsOutOfRange_data() {
        QTest::addColumn<bool>("workout");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("shown");
        const int max = TimedExercisePlayer::maxDurationSeconds;
        QTest::newRow("workout INT_MAX") << true << std::numeric_limits<int>::max() << max + 1;
        QTest::newRow("prescription INT_MAX") << false << std::numeric_limits<int>::max() << max;
        QTest::newRow("workout longest shown") << true << max << max + 1;
        QTest::newRow("workout INT_MIN") << true << std::numeric_limits<int>::min() << 1;
        QTest::newRow("prescription -5") << false << -5 << 0;
    }
    void durationsOutOfRange() {
        QFETCH(bool, workout);
        QFETCH(int, duration);
        QFETCH(int, shown);
        Rig rig(duration, workout);
        QCOMPARE(rig.player->remainingSeconds(), shown);
        rig.start();
        rig.clock.advance(1s);
        QCOMPARE(rig.ended, shown <= 1 ? 1 : 0);
        if (shown > 1)
            QCOMPARE(rig.player->remainingSeconds(), shown - 1);
    }

    // The screen is kept awake exactly while the exercise's time runs.
    void keepAwakeHeldExactlyWhilePlaying() {
        Rig rig(10);
        QVERIFY(!rig.keepAwake->held());
        rig.start();
        QVERIFY(rig.keepAwake->held());
        rig.player->playPauseTap();
        QVERIFY(!rig.keepAwake->held());
        rig.player->playPauseTap();
        QVERIFY(rig.keepAwake->held());
        rig.player->backArrowTap();
        QVERIFY(!rig.keepAwake->held());
        rig.player->stayAndFinish();
        QVERIFY(rig.keepAwake->held());
        rig.player->infoTap(); // the timer stops with the instructions shown
        QVERIFY(!rig.keepAwake->held());
        rig.player->infoTap();
        QVERIFY(rig.keepAwake->held());
        rig.clock.advance(10s);
        QCOMPARE(rig.ended, 1);
        QVERIFY(!rig.keepAwake->held());
        rig.player->previousTap();
        QVERIFY(rig.keepAwake->held());
        rig.player->release();
        QVERIFY(!rig.keepAwake->held());
        QVERIFY(rig.audio->released);
        rig.clock.advance(10s);
        QCOMPARE(rig.ended, 1);
    }

    // A video that never initialises starts nothing and sets up no audio; the play button still
    // runs the timer to its end.
    void videoThatNeverInitialises() {
        Rig rig(5);
        rig.clock.advance(10s);
        QVERIFY(!rig.player->isPlaying());
        QVERIFY(rig.audio->log.isEmpty());
        rig.player->playPauseTap();
        QVERIFY(rig.player->isPlaying());
        rig.clock.advance(5s);
        QCOMPARE(rig.ended, 1);
        // The timing sounds are appended, but to a queue that was never installed.
        QVERIFY(!rig.audio->installed);
        QVERIFY(rig.audio->playingItem().isEmpty());
    }

    // A failure to install the queue is ignored: time and video go on, and the prescription
    // player still builds its queue.
    void audioSetUpFailureIsIgnored_data() {
        QTest::addColumn<bool>("workout");
        QTest::newRow("prescription") << false;
        QTest::newRow("workout") << true;
    }
    void audioSetUpFailureIsIgnored() {
        QFETCH(bool, workout);
        Rig rig(8, workout, /*failSetSource=*/true);
        rig.start();
        QVERIFY(rig.player->isPlaying());
        QCOMPARE(rig.video.log, QStringList{"play"});
        rig.clock.advance(9s);
        QCOMPARE(rig.ended, 1);
    }

    // The prescription player installs the queue before filling it; the workout player fills it
    // and then installs it without preloading.
    void audioSetUpOrder_data() {
        QTest::addColumn<bool>("workout");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("prescription")
            << false << QStringList{"setSource", "clear", "add " + kName, "add " + kCue, "play"};
        QTest::newRow("workout") << true
                                 << QStringList{"clear", "add " + kName, "add " + kCue,
                                                "setSource(no preload)", "play"};
    }
    void audioSetUpOrder() {
        QFETCH(bool, workout);
        QFETCH(QStringList, log);
        Rig rig(8, workout);
        rig.start();
        QCOMPARE(rig.audio->log, log);
    }
};

QTEST_GUILESS_MAIN(TestTimedExercisePlayer)
#include "test_timed_exercise_player.moc"
