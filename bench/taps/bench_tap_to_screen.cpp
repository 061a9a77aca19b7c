// What a tap costs the user: from the finger's release to the first frame of the screen it
// opens, the longest stall of the UI thread meanwhile, and the longest gap between frames, for
// the module's screens (with their data already in memory) beside a bare Qt Quick window whose
// tap shows a simple page; for the prescription also the first video frame after the tap (its
// video is in the cache from the second tap on). The module runs with its real ports (Qt Multimedia
// players, a disk cache in a fresh folder) against the demo backend on its own thread. Run it
// offscreen and under xvfb-run (the threaded render loop the demo uses):
//
//   xvfb-run -a bench_tap_to_screen [--runs 10] [--only prescription]
//   xvfb-run -a bench_tap_to_screen --video URL [--runs 10]
//
// With --video, only the prescription is tapped, its exercise's video address being URL (a
// refused "file:" or "javascript:" one, say): the screen must come as fast, and the exercise
// start by itself; the peak RSS is printed at the end, to set against the same run with
// --video none (the demo's own video).

#include "demo/backend/demo_backend.h"
#include "demo/host/backend_thread.h"
#include "demo/host/startup_probe.h"
#include "module_harness.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nuvra;

namespace {

QElapsedTimer g_clock;
double nowMs() {
    return double(g_clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Swaps of a window (render thread under the threaded loop) and the UI thread's heartbeat.
class Watch {
public:
    explicit Watch(QQuickWindow &window) {
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this] {
                QMutexLocker lock(&m_mutex);
                m_swaps.push_back(nowMs());
            },
            Qt::DirectConnection);
        m_beat.setInterval(1);
        QObject::connect(&m_beat, &QTimer::timeout, [this] {
            const double now = nowMs();
            m_beats.push_back(now);
        });
        m_beat.start();
    }
    std::vector<double> swapsAfter(double from) {
        QMutexLocker lock(&m_mutex);
        std::vector<double> out;
        for (double s : m_swaps)
            if (s >= from)
                out.push_back(s);
        return out;
    }
    // The longest time the UI thread did not get to its 1 ms heartbeat within [from, to].
    double longestStall(double from, double to) const {
        double longest = 0, last = from;
        for (double b : m_beats) {
            if (b < from || b > to)
                continue;
            longest = std::max(longest, b - last);
            last = b;
        }
        return std::max(longest, to - last);
    }

private:
    QMutex m_mutex;
    std::vector<double> m_swaps;
    std::vector<double> m_beats;
    QTimer m_beat;
};

struct Result {
    std::vector<double> toFrame, stall, gap, toVideoFrame;
};

// The first video frame any video output of the scene receives after `since`.
class VideoFrameWatch {
public:
    void arm(QQuickItem *root, double since) {
        m_since = since;
        m_at = -1;
        m_root = root;
        m_connections.clear();
    }
    void poll() {
        for (QQuickItem *item : testing::descendants(m_root)) {
            if (item->objectName() != QLatin1String("videoOutput"))
                continue;
            auto *sink = item->property("videoSink").value<QVideoSink *>();
            if (!sink || m_watched.contains(sink))
                continue;
            m_watched << sink;
            m_connections.push_back(QObject::connect(
                sink, &QVideoSink::videoFrameChanged, [this](const QVideoFrame &frame) {
                    if (m_at < 0 && frame.isValid() && nowMs() >= m_since)
                        m_at = nowMs();
                }));
        }
    }
    double at() const { return m_at; }

private:
    QQuickItem *m_root = nullptr;
    double m_since = 0, m_at = -1;
    QList<QPointer<QVideoSink>> m_watched;
    std::vector<QMetaObject::Connection> m_connections;
};

void wait(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <class Test> bool waitUntil(Test test, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (test())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return false;
}

QQuickItem *findShown(QQuickItem *root, const QString &objectName) {
    const QRectF window(0, 0, 390, 844);
    for (QQuickItem *item : testing::descendants(root))
        if (item->objectName() == objectName && item->isVisible() &&
            window.contains(item->mapRectToScene(item->boundingRect()).center()))
            return item;
    return nullptr;
}

// Releases a tap at the item's centre; gives the time of the release.
double tap(QQuickWindow &window, QQuickItem *item) {
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, at);
    wait(60);
    const double releasedAt = nowMs();
    QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
    return releasedAt;
}

// One measured tap: `changed` tells when the next screen is there in the scene.
void measure(QQuickWindow &window, Watch &watch, QQuickItem *target,
             const std::function<bool()> &changed, Result &result, bool video = false) {
    wait(300);
    VideoFrameWatch frames;
    const double releasedAt = tap(window, target);
    frames.arm(window.contentItem(), releasedAt);
    double changedAt = -1;
    waitUntil([&] {
        if (changedAt < 0 && changed())
            changedAt = nowMs();
        return changedAt >= 0 && !watch.swapsAfter(changedAt).empty();
    });
    if (video) {
        waitUntil(
            [&] {
                frames.poll();
                return frames.at() >= 0;
            },
            3000);
        if (frames.at() >= 0)
            result.toVideoFrame.push_back(frames.at() - releasedAt);
    }
    wait(500);
    const auto swaps = watch.swapsAfter(changedAt);
    if (changedAt < 0 || swaps.empty()) {
        std::fprintf(stderr, "bench_tap_to_screen: the screen never came\n");
        return;
    }
    result.toFrame.push_back(swaps.front() - releasedAt);
    result.stall.push_back(watch.longestStall(releasedAt, releasedAt + 500));
    double gap = 0, last = releasedAt;
    for (double s : watch.swapsAfter(releasedAt)) {
        if (s > releasedAt + 500)
            break;
        gap = std::max(gap, s - last);
        last = s;
    }
    result.gap.push_back(gap);
}

void report(const char *what, const Result &r) {
    if (r.toFrame.empty())
        return;
    std::printf("  %-22s first %6.1f ms, median %6.1f ms to the frame; UI stall median %6.1f ms "
                "(max %6.1f); longest frame gap median %6.1f ms\n",
                what, r.toFrame.front(),
                median({r.toFrame.begin() + (r.toFrame.size() > 1), r.toFrame.end()}),
                median(r.stall), *std::max_element(r.stall.begin(), r.stall.end()), median(r.gap));
    if (!r.toVideoFrame.empty())
        std::printf(
            "  %-22s first video frame: first %6.1f ms, median %6.1f ms after the tap\n", "",
            r.toVideoFrame.front(),
            median({r.toVideoFrame.begin() + (r.toVideoFrame.size() > 1), r.toVideoFrame.end()}));
}

const char kBare[] = R"qml(
import QtQuick
Rectangle {
    color: "white"
    property bool open: false
    Rectangle { objectName: "bareTile"; x: 20; y: 200; width: 350; height: 120; color: "#eee"
        MouseArea { anchors.fill: parent; onClicked: parent.parent.open = true } }
    Loader { anchors.fill: parent; active: parent.open
        sourceComponent: Rectangle { objectName: "barePage"; color: "white"
            Column { x: 24; y: 80; spacing: 12
                Text { text: "A page"; font.pixelSize: 28 }
                Repeater { model: 8; Text { text: "A line of the page " + index } } } } }
}
)qml";

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", cacheHome.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    g_clock.start();
    int runs = 10;
    QString video;
    QByteArray only; // one screen's name, to profile it
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(2, atoi(argv[++i]));
        else if (QByteArray(argv[i]) == "--video")
            video = QString::fromLocal8Bit(argv[++i]);
        else if (QByteArray(argv[i]) == "--only")
            only = argv[++i];
    }

    // The bare peer.
    Result bare;
    {
        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(390, 844);
        QQmlComponent component(view.engine());
        component.setData(kBare, QUrl());
        view.setContent(QUrl(), &component, component.create());
        view.show();
        Watch watch(view);
        waitUntil([&] { return !watch.swapsAfter(0).empty(); });
        for (int run = 0; run < runs; ++run) {
            auto *root = view.rootObject();
            root->setProperty("open", false);
            wait(100);
            measure(
                view, watch, findShown(root, "bareTile"),
                [&] { return findShown(root, "barePage") != nullptr; }, bare);
        }
    }

    demo::BackendThread backend(QString::fromLatin1(demo::DemoBackend::defaultApiKey));
    const auto url = backend.baseUrl();
    if (!url)
        return 1;
    struct Screen {
        const char *name, *startingPage, *tile, *route;
    };
    const Screen screens[] = {
        {"prescription", "prescriptions", "prescription-tile-0", "prescription"},
        {"assessment series", "assessments", "assessmentCard", "assessment-series"},
        {"health score", "movement-health-dashboard", "dashboard-tile-health-score",
         "health-score"},
        {"workout details", "minis", "workoutItem-13", "buildr-session-loading"},
    };
    if (!video.isEmpty() && video != QLatin1String("none")) {
        // One exercise in the list, played from the list's record, with `video` as its video.
        const std::string base = url->toStdString() + "/media/";
        const Json record{{"id", 101},
                          {"name", "Cat-Cow Stretch"},
                          {"is_bilateral", false},
                          {"recommended_duration", 6},
                          {"exercise_video", video.toStdString()},
                          {"exercise_image", base + "images/cat-cow.png"},
                          {"exercise_audio_cue", base + "audio/cat-cow-tips.mp3"},
                          {"exercise_audio_name", base + "audio/cat-cow-name.mp3"},
                          {"exercise_cues", Json::array()}};
        const Json segment{{"body_segment_id", 1},
                           {"status", "green"},
                           {"label", "Hips"},
                           {"prescribed_execises", Json::array({record})}};
        backend.onBackend([&](demo::DemoBackend &b) {
            b.setOverride(
                "GET", "/api/v1/body_segments/body_segment_exercises", 200,
                QByteArray::fromStdString(Json{{"result", Json::array({segment})}}.dump()));
            b.setOverride(
                "GET", "/api/v1/partner_exercises/101", 200,
                QByteArray::fromStdString(Json{{"success", true}, {"result", record}}.dump()));
        });
    }
    std::printf("tap to the next screen's first frame (%s, %d runs; first run apart):\n",
                qPrintable(QGuiApplication::platformName()), runs);
    report("bare window", bare);
    for (const Screen &s : screens) {
        if ((!video.isEmpty() && QByteArray(s.route) != "prescription") ||
            (!only.isEmpty() && only != s.name))
            continue;
        testing::ModuleScreen screen;
        if (!screen.show())
            return 1;
        screen.getResult(Json{{"apiKey", demo::DemoBackend::defaultApiKey},
                              {"userId", "bench-user"},
                              {"apiBaseUrl", url->toStdString()},
                              {"startingPage", s.startingPage}});
        Watch watch(screen.view);
        Result result;
        for (int run = 0; run < runs; ++run) {
            QQuickItem *tile = nullptr;
            if (!waitUntil([&] { return (tile = findShown(screen.view.rootObject(), s.tile)); }))
                break;
            if (QString(s.tile).startsWith("workoutItem"))
                tile = tile->childItems().first();
            measure(
                screen.view, watch, tile,
                [&] { return screen.module.navigator().topRouteName() == s.route; }, result,
                QString::fromLatin1(s.route) == QLatin1String("prescription"));
            wait(1000); // what the screen starts (its video, its fetches) settles
            screen.module.navigator().popUntil(QString::fromLatin1(s.startingPage));
            wait(700);
        }
        report(s.name, result);
    }
    if (!video.isEmpty())
        std::printf("peak RSS %.1f MiB\n", double(demo::peakResidentKb()) / 1024.0);
    return 0;
}
