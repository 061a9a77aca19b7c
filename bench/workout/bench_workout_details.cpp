// Opening the details page of a generated workout of 10, 1,000 or 5,000 exercises, in a
// 390 x 844 window against the demo backend (start page "workout"). Each size runs in a child
// process of its own, so that its peak RSS is its own:
//
//   bench_workout_details              all three sizes, one JSON line each
//   bench_workout_details --exercises N
//
// Per size: ms from the details route's arrival to the first frame that shows the page, the
// frames that took, the worst frame meanwhile, and peak RSS (VmHWM) when it is shown. The
// backend answers from a thread of its own, as a remote one would: generating 5,000 exercises
// is not the module's work (its memory is still the process's).

#include "bench/support/bench_module.h"
#include "demo/backend/demo_backend.h"
#include "demo/host/backend_thread.h"
#include "ui/navigator.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>

using namespace nuvra;

namespace {

int runOne(int exercises) {
    demo::BackendThread backend(QString::fromLatin1(demo::DemoBackend::defaultApiKey));
    const auto baseUrl = backend.baseUrl();
    if (!baseUrl)
        return 1;
    // The demo's "leg day express" with its main block made `exercises` long.
    backend.onBackend([exercises](demo::DemoBackend &b) {
        Json content = b.content("workouts");
        for (auto &t : content["templates"])
            if (t["id"] == 13) {
                Json ids = Json::array();
                for (int i = 0; i < exercises; ++i)
                    ids.push_back(i % 2 ? 101 : 102);
                t["blocks"] = Json::array({{{"block_name", "Strength"},
                                            {"number_of_repetitions", 1},
                                            {"exercises", ids}}});
            }
        b.setContent("workouts", content);
    });

    bench::BenchModule screen;
    Module &module = screen.module();
    QQuickView &view = screen.view();
    view.show();

    QElapsedTimer clock;
    clock.start();
    qint64 routed = -1;
    qint64 lastFrame = -1;
    double worstFrameMs = 0;
    int frames = 0;
    bool shown = false;
    double openMs = -1;
    QObject::connect(&module.navigator(), &Navigator::routesChanged, &view, [&] {
        if (routed < 0 && module.navigator().routeNames().contains("buildr-session-overview"))
            routed = clock.nsecsElapsed();
    });
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (routed >= 0 && !shown) {
            ++frames;
            worstFrameMs = std::max(worstFrameMs, double(now - std::max(lastFrame, routed)) / 1e6);
            if (screen.findShown("sessionDetailsPage") && screen.findShown("workoutName")) {
                shown = true;
                openMs = double(now - routed) / 1e6;
            }
        }
        lastFrame = now;
    });
    auto call = screen.getResult(bench::payload(*baseUrl, backend.apiKey(),
                                                {{"startingPage", "workout"}, {"workoutId", 13}}));
    QElapsedTimer wait;
    wait.start();
    while (!shown && wait.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        view.update();
    }
    if (!shown) {
        std::fprintf(stderr, "the details of %d exercises never showed\n", exercises);
        return 1;
    }
    std::printf("{\"exercises\":%d,\"openMs\":%.1f,\"frames\":%d,\"worstFrameMs\":%.1f,"
                "\"peakRssMiB\":%.1f}\n",
                exercises, openMs, frames, worstFrameMs, double(bench::peakRssKb()) / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--exercises") {
            QGuiApplication app(argc, argv);
            return runOne(std::max(1, atoi(argv[i + 1])));
        }
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (int exercises : {10, 1000, 5000}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--exercises"), QString::number(exercises)});
        child.waitForFinished(180000);
        failed += child.exitCode() != 0;
    }
    return failed;
}
