// Frame times while the assessments list scrolls through 500 entries, in a 390 x 844 window
// against the demo backend (its pictures included). Run under xvfb-run -a:
//
//   xvfb-run -a bench_assessments_scroll [--runs N]
//
// Prints one JSON line: frames, intervals p50/p99/max in ms and the number over 50 ms.

#include "app/module.h"
#include "demo/backend/demo_backend.h"
#include "platform/fakes/fake_file_cache.h"
#include "platform/fakes/fake_video_player.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <cstdio>

using namespace nuvra;

namespace {

Json entries(const demo::DemoBackend &backend, int count) {
    const char *pictures[] = {"squat", "plank", "bridge", "row", "swing", "toe-touch"};
    Json list = Json::array();
    for (int id = 1; id <= count; ++id)
        list.push_back({{"id", id},
                        {"partner_id", 1},
                        {"label", "Assessment " + std::to_string(id)},
                        {"assessment_thumbnail", backend.baseUrl().toStdString() +
                                                     "/media/images/" + pictures[id % 6] + ".png"},
                        {"assessment_type", "Multiple Choice"},
                        {"cues", Json::array()},
                        {"description", "Stand tall and move slowly through the whole range "
                                        "of the movement."},
                        {"available_assessment_values", Json::array()},
                        {"is_bilateral", false}});
    return list;
}

QQuickItem *findItem(QQuickItem *root, const QString &name) {
    if (!root)
        return nullptr;
    for (auto *child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::size_t(p * double(values.size() - 1))];
}

} // namespace

int main(int argc, char **argv) {
    // One thread renders: a frame's work runs from afterAnimating to frameSwapped on it.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    int runs = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, atoi(argv[i + 1]));

    demo::DemoBackend backend;
    backend.listen();
    backend.setContent("assessments", entries(backend, 500));
    backend.setContent("assessments_dimensions", Json{{"assessment_series", Json::array()},
                                                      {"assessment_categories", Json::array()}});

    auto pair = std::make_shared<InProcessChannelPair>();
    Module module({.hostChannel = std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()),
                   .viewCloser = std::make_shared<FakeViewCloser>(),
                   .fileCache = std::make_shared<FakeFileCache>(),
                   .videoPlayers = std::make_shared<FakeVideoPlayerFactory>()});
    pair->hostEnd().setMethodCallHandler(
        [](MethodCall) -> QCoro::Task<QVariant> { co_return QVariant(); });
    const Json payload{{"apiKey", backend.apiKey().toStdString()},
                       {"userId", "bench"},
                       {"apiBaseUrl", backend.baseUrl().toStdString()},
                       {"startingPage", "assessments"}};
    QCoro::waitFor(
        pair->hostEnd().invokeMethod("getResult", QString::fromStdString(payload.dump())));

    QQuickView view(&module.engine(), nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(390, 844);
    view.setSource(Module::rootUrl());
    view.show();

    QQuickItem *list = nullptr;
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        list = findItem(view.rootObject(), "assessmentsList");
        if (list && list->property("count").toInt() >= 500)
            break;
    }
    if (!list) {
        std::fputs("the list did not load\n", stderr);
        return 1;
    }

    std::vector<double> intervals;
    std::vector<double> work;
    QElapsedTimer clock;
    clock.start();
    qint64 last = -1;
    qint64 begun = -1;
    double velocity = 2400.0 / 60.0; // pixels per frame: a brisk fling held steady
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            intervals.push_back(double(now - last) / 1e6);
        if (begun >= 0)
            work.push_back(double(now - begun) / 1e6);
        last = now;
        begun = -1;
    });

    // One step of the scroll per frame, as a finger moving at a steady speed would do.
    int passes = 0;
    int direction = 1;
    QEventLoop loop;
    QObject::connect(&view, &QQuickWindow::afterAnimating, &view, [&] {
        begun = clock.nsecsElapsed();
        const double origin = list->property("originY").toDouble();
        // The list's height is an estimate until every entry was built: ask each frame.
        const double end = list->property("contentHeight").toDouble() + origin - list->height();
        const double y = list->property("contentY").toDouble() + direction * velocity;
        list->setProperty("contentY", std::clamp(y, origin, end));
        const bool done = direction > 0 ? list->property("atYEnd").toBool()
                                        : list->property("atYBeginning").toBool();
        if (done) {
            direction = -direction;
            if (++passes == 2 * runs)
                loop.quit();
        }
        view.update();
    });
    view.update();
    loop.exec();
    const auto report = [](const char *name, const std::vector<double> &ms) {
        const auto over = std::count_if(ms.begin(), ms.end(), [](double v) { return v > 50; });
        std::printf("\"%s\":{\"p50Ms\":%.2f,\"p99Ms\":%.2f,\"maxMs\":%.2f,\"over50Ms\":%ld}", name,
                    percentile(ms, 0.5), percentile(ms, 0.99),
                    ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()), long(over));
    };
    // "frame": the work of one frame; "interval": from one frame on screen to the next.
    std::printf("{\"entries\":500,\"frames\":%zu,", intervals.size());
    report("frame", work);
    std::printf(",");
    report("interval", intervals);
    std::printf("}\n");
    return 0;
}
