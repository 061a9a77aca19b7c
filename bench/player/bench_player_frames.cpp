// What a user sees while an exercise plays: the prescription player with its real video and
// audio in a 390 x 844 window, beside a bare QML MediaPlayer + VideoOutput looping the same clip
// in the same run. The demo backend runs on a thread of its own and the module's file cache is a
// fresh folder, so the module's first run is a first showing (it streams, then plays the kept
// copy); later runs (--runs) play the kept copy.
// Run it under xvfb-run (offscreen draws no video frames):
//
//   xvfb-run -a bench_player_frames [--seconds 20] [--runs 1]
//
// For each, over the measured seconds (from the first video frame on):
//   video frames   frames the video sink received against those the clip's rate promises over
//                  that time (missing = late or dropped), and the gaps between received frames
//                  over 1.5 frame periods;
//   UI thread      a 1 ms heartbeat timer: the longest gap between beats and the gaps over 16 ms
//                  (a frame at 60 Hz the thread could not have served).

#include "app/route_table.h"
#include "bench/support/backend_on_thread.h"
#include "bench/support/frame_report.h"
#include "module_harness.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QMutex>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace nuvra;

namespace {

constexpr int kExercise = 101;

QElapsedTimer g_clock;
double nowMs() {
    return double(g_clock.nsecsElapsed()) / 1e6;
}

void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

template <class Test> bool waitUntil(Test test, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (test())
            return true;
        spin(5);
    }
    return false;
}

// Arrival times of a sink's frames and the UI thread's heartbeats. The sink may be fed from a
// media thread: what it records is kept alive by its connection, so a frame still being
// delivered when the recorder goes touches nothing freed.
class Recorder {
public:
    explicit Recorder(QVideoSink *sink)
        : m_log(std::make_shared<FrameLog>()) {
        m_frames = QObject::connect(
            sink, &QVideoSink::videoFrameChanged, sink,
            [log = m_log](const QVideoFrame &frame) {
                if (!frame.isValid())
                    return;
                const double at = nowMs();
                QMutexLocker lock(&log->mutex);
                log->times.push_back(at);
                if (frame.startTime() >= 0)
                    log->mediaTimesUs.push_back(frame.startTime());
            },
            Qt::DirectConnection);
        m_beat.setTimerType(Qt::PreciseTimer);
        m_beat.setInterval(1);
        QObject::connect(&m_beat, &QTimer::timeout, [this] { m_beats.push_back(nowMs()); });
        m_beat.start();
    }
    ~Recorder() { QObject::disconnect(m_frames); }
    std::vector<double> frames() {
        QMutexLocker lock(&m_log->mutex);
        return m_log->times;
    }
    // The clip's frame period as its frames tell it: the median step of their timestamps.
    double periodFromTimestampsMs() {
        QMutexLocker lock(&m_log->mutex);
        const auto &media = m_log->mediaTimesUs;
        std::vector<double> steps;
        for (std::size_t i = 1; i < media.size(); ++i)
            if (media[i] > media[i - 1])
                steps.push_back(double(media[i] - media[i - 1]) / 1000);
        if (steps.empty())
            return 0;
        std::sort(steps.begin(), steps.end());
        return steps[steps.size() / 2];
    }
    const std::vector<double> &beats() const { return m_beats; }

private:
    struct FrameLog {
        QMutex mutex;
        std::vector<double> times;
        std::vector<qint64> mediaTimesUs;
    };
    std::shared_ptr<FrameLog> m_log;
    QMetaObject::Connection m_frames;
    std::vector<double> m_beats;
    QTimer m_beat;
};

struct Figures {
    double seconds = 0;
    double periodMs = 0;
    int received = 0;
    int expected = 0;
    int longGaps = 0;
    double longestGapMs = 0;
    double longestStallMs = 0;
    int stalls = 0;
};

// Waits for the sink's first frame, then records `seconds` of playing.
std::optional<Figures> measure(QVideoSink *sink, int seconds, double clipPeriodMs) {
    Recorder recorder(sink);
    if (!waitUntil([&] { return !recorder.frames().empty(); }, 15000))
        return std::nullopt;
    const double from = recorder.frames().front();
    spin(seconds * 1000);
    const double to = nowMs();

    Figures f;
    f.seconds = (to - from) / 1000;
    f.periodMs = clipPeriodMs > 0 ? clipPeriodMs : recorder.periodFromTimestampsMs();
    if (f.periodMs <= 0)
        f.periodMs = 1000.0 / 24;
    const bench::GapSummary video =
        bench::summarize(bench::gapsBetween(recorder.frames(), from, to), 1.5 * f.periodMs);
    f.received = int(video.count);
    f.longestGapMs = video.longest;
    f.longGaps = int(video.late);
    f.expected = int(std::floor((to - from) / f.periodMs)) + 1;
    const bench::GapSummary beats =
        bench::summarize(bench::gapsBetween(recorder.beats(), from, to), 16);
    f.longestStallMs = beats.longest;
    f.stalls = int(beats.late);
    return f;
}

void report(const char *who, const Figures &f) {
    const int missing = std::max(0, f.expected - f.received);
    std::printf("  %-8s %5.1f s at %.2f ms a frame: video frames %4d of %4d expected (missing %3d, "
                "%4.1f %%), gaps over 1.5 periods %3d, longest %6.1f ms; UI thread: longest gap "
                "%6.1f ms, gaps over 16 ms %3d\n",
                who, f.seconds, f.periodMs, f.received, f.expected, missing,
                f.expected ? 100.0 * missing / f.expected : 0.0, f.longGaps, f.longestGapMs,
                f.longestStallMs, f.stalls);
}

const char kBare[] = R"qml(
import QtQuick
import QtMultimedia
Rectangle {
    property alias source: player.source
    property alias player: player
    property alias sink: output.videoSink
    color: "white"
    MediaPlayer {
        id: player
        loops: MediaPlayer.Infinite
        videoOutput: output
        audioOutput: AudioOutput {}
    }
    VideoOutput { id: output; y: 120; width: parent.width; height: width }
}
)qml";

// The bare peer's session; also gives the clip's frame rate from its metadata.
std::optional<Figures> runBare(const QString &url, int seconds, double &clipPeriodMs) {
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(390, 844);
    QQmlComponent component(view.engine());
    component.setData(kBare, QUrl());
    QObject *root = component.create();
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return std::nullopt;
    }
    view.setContent(QUrl(), &component, root);
    view.show();
    auto *player = root->property("player").value<QMediaPlayer *>();
    auto *sink = root->property("sink").value<QVideoSink *>();
    root->setProperty("source", QUrl(url));
    player->play();
    const auto rate = [player] {
        return player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    };
    if (clipPeriodMs <= 0 && waitUntil([&] { return rate() > 0; }, 5000))
        clipPeriodMs = 1000.0 / rate();
    const auto figures = measure(sink, seconds, clipPeriodMs);
    player->stop();
    return figures;
}

std::optional<Figures> runModule(const QString &base, int seconds, double clipPeriodMs) {
    testing::ModuleScreen screen;
    if (!screen.show())
        return std::nullopt;
    screen.getResult(Json{{"apiKey", bench::BackendOnThread::apiKey().toStdString()},
                          {"userId", "bench-user"},
                          {"apiBaseUrl", base.toStdString()},
                          {"startingPage", "prescriptions"}});
    screen.module.navigator().push(routes::prescriptionPage(kExercise, 0));

    QVideoSink *sink = nullptr;
    const bool found = waitUntil(
        [&] {
            QQuickItem *content = screen.find("prescriptionContent");
            if (!content)
                return false;
            for (QQuickItem *item : testing::descendants(content))
                if (item->objectName() == QLatin1String("videoOutput") && item->isVisible())
                    sink = item->property("videoSink").value<QVideoSink *>();
            return sink != nullptr;
        },
        20000);
    if (!found) {
        std::fputs("bench_player_frames: the exercise's video never showed\n", stderr);
        return std::nullopt;
    }
    return measure(sink, seconds, clipPeriodMs);
}

} // namespace

int main(int argc, char **argv) {
    // A fresh device file cache: the module's showing is a first one.
    QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", cacheHome.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    g_clock.start();
    QCommandLineParser parser;
    const QCommandLineOption secondsOption("seconds", "measured seconds of playing", "S", "20");
    const QCommandLineOption runsOption("runs", "runs of each, alternating", "N", "1");
    parser.addOptions({secondsOption, runsOption});
    parser.addHelpOption();
    parser.process(app);
    const int seconds = std::max(3, parser.value(secondsOption).toInt());
    const int runs = std::max(1, parser.value(runsOption).toInt());

    QString videoUrl;
    bench::BackendOnThread backend([&](demo::DemoBackend &b) {
        // The exercise lasts longer than the measurement.
        Json catalogue = b.content("prescriptions");
        for (auto &exercise : catalogue["exercises"])
            if (exercise["id"] == kExercise) {
                exercise["recommended_duration"] = seconds + 20;
                videoUrl = b.mediaUrl(
                    QStringLiteral("videos/%1.mp4")
                        .arg(QString::fromStdString(exercise["video"].get<std::string>())));
            }
        b.setContent("prescriptions", catalogue);
    });
    const auto base = backend.baseUrl(); // after the set-up: videoUrl is set
    if (!base || videoUrl.isEmpty()) {
        std::fputs("bench_player_frames: no backend or no video for the exercise\n", stderr);
        return 1;
    }

    std::printf("an exercise playing (%s), %s (module*: from the kept copy):\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(videoUrl));
    double clipPeriodMs = 0;
    for (int run = 0; run < runs; ++run) {
        const auto bare = runBare(videoUrl, seconds, clipPeriodMs);
        const auto module = runModule(*base, seconds, clipPeriodMs);
        if (!bare || !module)
            return 1;
        report("bare", *bare);
        // The cache is kept between runs: the first run streams, the later ones play the copy.
        report(run == 0 ? "module" : "module*", *module);
    }
    return 0;
}
