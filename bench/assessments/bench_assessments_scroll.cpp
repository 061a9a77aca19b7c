// What a user sees while the assessments list scrolls through 500 entries in a 390 x 844 window:
// the window's frame-to-frame intervals, beside a bare Qt Quick ListView of as many rows with
// pictures, in the same run. The module runs with the render loop Qt picks (the threaded one
// under Xvfb, as in the demo), a device file cache in a fresh folder and the demo backend on a
// thread of its own, whose pictures are the list's thumbnails. Run it under xvfb-run:
//
//   xvfb-run -a bench_assessments_scroll [--runs N] [--speed PX_PER_S]
//
// Each run scrolls both lists down and back up at a steady finger speed (the step of a frame
// follows the time since the last one, so a late frame shows as a jump, as it would to a user).
// The first pass of the module's list is cold (its pictures download and decode as they come
// into view); the others find them in the cache. Prints one line per window and pass kind with
// the frames, the intervals' p50, p99 and max, and the frames later than two at 60 Hz.

#include "app/module.h"
#include "bench/support/backend_on_thread.h"
#include "bench/support/frame_report.h"
#include "platform/disk_file_cache.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace nuvra;

namespace {

constexpr int kEntries = 500;
constexpr double kLateMs = 2 * 16.7;

const char *const kPictures[] = {"squat",
                                 "plank",
                                 "bridge",
                                 "row",
                                 "swing",
                                 "toe-touch",
                                 "cat-cow",
                                 "jacks",
                                 "neck-rotation",
                                 "overhead-squat",
                                 "pull-apart",
                                 "push-up",
                                 "reach-range",
                                 "shoulder-reach",
                                 "stretch",
                                 "trunk-rotation",
                                 "single-leg-balance"};
constexpr int kPictureCount = int(std::size(kPictures));

QString pictureUrl(const QString &base, int id) {
    return base + "/media/images/" + kPictures[id % kPictureCount] + ".png";
}

Json entries(const QString &base) {
    Json list = Json::array();
    for (int id = 1; id <= kEntries; ++id)
        list.push_back({{"id", id},
                        {"partner_id", 1},
                        {"label", "Assessment " + std::to_string(id)},
                        {"assessment_thumbnail", pictureUrl(base, id).toStdString()},
                        {"assessment_type", "Multiple Choice"},
                        {"cues", Json::array()},
                        {"description", "Stand tall and move slowly through the whole range "
                                        "of the movement."},
                        {"available_assessment_values", Json::array()},
                        {"is_bilateral", false}});
    return list;
}

// The peer: a plain ListView whose rows have the card's size, a picture from the same URL
// (Qt's own network image loading) and two texts.
const char kBare[] = R"qml(
import QtQuick
ListView {
    id: list
    objectName: "bareList"
    property var urls: []
    model: urls.length
    clip: true
    cacheBuffer: 400
    delegate: Item {
        required property int index
        width: list.width
        height: 82 + 24 + 12
        Rectangle {
            x: 16; width: parent.width - 32; height: 82 + 24; radius: 12; color: "#f5efe6"
            Image {
                objectName: "bareImage"
                x: 12; y: 12; width: 82; height: 82
                source: list.urls[index]
                sourceSize: Qt.size(82, 82)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            Column {
                x: 110; width: parent.width - 110 - 53
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text { width: parent.width; text: "Assessment " + (index + 1); font.pixelSize: 16
                       font.bold: true; elide: Text.ElideRight }
                Text { width: parent.width; font.pixelSize: 14; color: "#666"; wrapMode: Text.Wrap
                       maximumLineCount: 2; elide: Text.ElideRight
                       text: "Stand tall and move slowly through the whole range of the movement." }
            }
        }
    }
}
)qml";

QList<QQuickItem *> descendants(QQuickItem *root) {
    QList<QQuickItem *> all;
    if (!root)
        return all;
    for (auto *child : root->childItems())
        all << child << descendants(child);
    return all;
}

QQuickItem *findItem(QQuickItem *root, const QString &name) {
    for (auto *item : descendants(root))
        if (item->objectName() == name)
            return item;
    return nullptr;
}

template <class Test> bool waitUntil(Test test, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (test())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return false;
}

struct Intervals {
    std::vector<double> cold, warm;
};

// What the render thread records: kept alive by its connection as long as by the caller, so a
// swap still under way when the caller is done touches nothing freed.
struct SwapLog {
    QMutex mutex;
    QElapsedTimer clock;
    qint64 lastSwap = -1;
    Intervals intervals;
    std::vector<double> *into = nullptr;
};

// Scrolls `list` down and back up `passes` times at `speed` pixels per second and records the
// window's frame-to-frame intervals (the swaps, on the render thread under the threaded loop).
// The first downward pass goes into `cold` when `firstIsCold`, the rest into `warm`. Hides the
// window at the end.
Intervals scroll(QQuickWindow &window, QQuickItem *list, int passes, double speed,
                 bool firstIsCold) {
    auto log = std::make_shared<SwapLog>();
    log->into = firstIsCold ? &log->intervals.cold : &log->intervals.warm;
    log->clock.start();
    const auto swapped = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [log] {
            const qint64 now = log->clock.nsecsElapsed();
            QMutexLocker lock(&log->mutex);
            if (log->lastSwap >= 0)
                log->into->push_back(double(now - log->lastSwap) / 1e6);
            log->lastSwap = now;
        },
        Qt::DirectConnection);

    // The finger's step, on the window's thread before each frame is synchronised.
    int done = 0;
    int direction = 1;
    qint64 lastStep = -1;
    QEventLoop loop;
    const auto stepped = QObject::connect(&window, &QQuickWindow::afterAnimating, &window, [&] {
        const qint64 now = log->clock.nsecsElapsed();
        const double dt = lastStep < 0 ? 1.0 / 60 : double(now - lastStep) / 1e9;
        lastStep = now;
        const double origin = list->property("originY").toDouble();
        // The list's height is an estimate until every row was built: ask each frame.
        const double end = list->property("contentHeight").toDouble() + origin - list->height();
        const double y = list->property("contentY").toDouble() + direction * speed * dt;
        list->setProperty("contentY", std::clamp(y, origin, end));
        const bool atEnd = direction > 0 ? list->property("atYEnd").toBool()
                                         : list->property("atYBeginning").toBool();
        if (atEnd) {
            direction = -direction;
            ++done;
            QMutexLocker lock(&log->mutex);
            log->into = &log->intervals.warm;
            if (done == 2 * passes) {
                loop.quit();
                return;
            }
        }
        window.update();
    });
    window.update();
    loop.exec();
    QObject::disconnect(stepped);
    // Hiding waits for the render thread to let the window go: no swap comes after it.
    window.hide();
    QObject::disconnect(swapped);
    QMutexLocker lock(&log->mutex);
    return log->intervals;
}

void report(const char *window, const char *passes, const std::vector<double> &ms) {
    if (ms.empty())
        return;
    const bench::GapSummary s = bench::summarize(ms, kLateMs);
    std::printf("  %-8s %-28s frames %5zu  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  "
                "over 33.4 ms %4ld\n",
                window, passes, s.count, s.p50, s.p99, s.longest, long(s.late));
}

int shownPictures(QQuickItem *root, const QString &name, const char *readyProperty) {
    int ready = 0;
    for (auto *item : descendants(root))
        if (item->objectName() == name && item->isVisible() &&
            item->property(readyProperty).toInt() == 1)
            ++ready;
    return ready;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir cacheHome;
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption runsOption("runs", "runs (each scrolls down and up once)", "N", "1");
    const QCommandLineOption speedOption("speed", "scroll speed in pixels per second", "PX",
                                         "2400");
    parser.addOptions({runsOption, speedOption});
    parser.addHelpOption();
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const double speed = std::max(100.0, parser.value(speedOption).toDouble());

    bench::BackendOnThread backend([](demo::DemoBackend &b) {
        b.setContent("assessments", entries(b.baseUrl()));
        b.setContent("assessments_dimensions", Json{{"assessment_series", Json::array()},
                                                    {"assessment_categories", Json::array()}});
    });
    const auto base = backend.baseUrl();
    if (!base) {
        std::fputs("bench_assessments_scroll: the demo backend could not listen\n", stderr);
        return 1;
    }

    // The bare list.
    QQuickView bareView;
    bareView.setResizeMode(QQuickView::SizeRootObjectToView);
    bareView.resize(390, 844);
    QQmlComponent bareComponent(bareView.engine());
    bareComponent.setData(kBare, QUrl());
    QObject *bareRoot = bareComponent.create();
    if (!bareRoot) {
        std::fprintf(stderr, "%s\n", qPrintable(bareComponent.errorString()));
        return 1;
    }
    QStringList urls;
    for (int id = 1; id <= kEntries; ++id)
        urls << pictureUrl(*base, id);
    bareRoot->setProperty("urls", urls);
    bareView.setContent(QUrl(), &bareComponent, bareRoot);

    // The module, with its device file cache in a fresh folder.
    const QString cacheDir = cacheHome.path() + "/files";
    QDir().mkpath(cacheDir);
    auto cache = std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = cacheDir});
    auto pair = std::make_shared<InProcessChannelPair>();
    Module module({.hostChannel = std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()),
                   .viewCloser = std::make_shared<FakeViewCloser>(),
                   .fileCache = cache});
    pair->hostEnd().setMethodCallHandler(
        [](MethodCall) -> QCoro::Task<QVariant> { co_return QVariant(); });
    QQuickView view(&module.engine(), nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(390, 844);
    view.setSource(Module::rootUrl());
    view.show();
    const Json payload{{"apiKey", bench::BackendOnThread::apiKey().toStdString()},
                       {"userId", "bench"},
                       {"apiBaseUrl", base->toStdString()},
                       {"startingPage", "assessments"}};
    [[maybe_unused]] auto sent =
        pair->hostEnd().invokeMethod("getResult", QString::fromStdString(payload.dump()));
    QQuickItem *list = nullptr;
    if (!waitUntil(
            [&] {
                list = findItem(view.rootObject(), "assessmentsList");
                return list && list->property("count").toInt() >= kEntries;
            },
            30000)) {
        std::fputs("bench_assessments_scroll: the list did not load\n", stderr);
        return 1;
    }
    view.hide();

    const char *api = "?";
    switch (view.rendererInterface()->graphicsApi()) {
    case QSGRendererInterface::Software:
        api = "software";
        break;
    case QSGRendererInterface::OpenGL:
        api = "OpenGL";
        break;
    default:
        api = "other";
    }
    std::printf("assessments list, %d entries, scrolled at %.0f px/s (%s, %s scene graph, "
                "QSG_RENDER_LOOP=%s), %d runs:\n",
                kEntries, speed, qPrintable(QGuiApplication::platformName()), api,
                qEnvironmentVariableIsSet("QSG_RENDER_LOOP")
                    ? qPrintable(qEnvironmentVariable("QSG_RENDER_LOOP"))
                    : "Qt's choice",
                runs);

    // Alternating, one window shown at a time, so that a slow spell of the machine hits both.
    Intervals bare, nuvra;
    for (int run = 0; run < runs; ++run) {
        for (QQuickView *shown : {&bareView, &view}) {
            shown->show();
            waitUntil([] { return false; }, 500); // settles: the first frames, the exposure
            QQuickItem *scrolled = shown == &view ? list : qobject_cast<QQuickItem *>(bareRoot);
            const Intervals got = scroll(*shown, scrolled, 1, speed, run == 0);
            Intervals &into = shown == &view ? nuvra : bare;
            into.cold.insert(into.cold.end(), got.cold.begin(), got.cold.end());
            into.warm.insert(into.warm.end(), got.warm.begin(), got.warm.end());
        }
    }

    report("bare", "first pass down (cold)", bare.cold);
    report("bare", "later passes", bare.warm);
    report("module", "first pass down (cold)", nuvra.cold);
    report("module", "later passes", nuvra.warm);

    // That the pictures were real: what the cards show at the top of the list now, and what
    // the cache holds.
    view.show();
    bareView.show();
    waitUntil([] { return false; }, 1500);
    std::printf("  pictures shown at the top: bare %d, module %d; the module's cache holds %d "
                "files, %lld bytes\n",
                shownPictures(bareView.rootObject(), "bareImage", "status"),
                shownPictures(view.rootObject(), "image", "status"),
                int(QDir(cacheDir).entryList(QDir::Files).size() -
                    QDir(cacheDir).entryList({"*.json", "*.tmp", "*.part"}, QDir::Files).size()),
                qint64(cache->totalBytes()));
    return 0;
}
