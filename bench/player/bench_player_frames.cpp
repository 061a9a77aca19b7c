// Frame times while an exercise plays: the prescription player with its real video and audio
// in a 390 x 844 window, against the demo backend. Run it under xvfb-run:
//
//   xvfb-run -a bench_player_frames [--seconds 20]
//
// Reports, over the frames drawn while the exercise runs, the time from the start of each
// frame's synchronisation to its swap (the work of a frame) and the interval between swaps.

#include "app/route_table.h"
#include "demo/backend/demo_backend.h"
#include "module_harness.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nuvra;

namespace {
double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p / 100.0 * double(v.size())))];
}
void report(const char *what, const std::vector<double> &v) {
    const auto over = std::count_if(v.begin(), v.end(), [](double x) { return x > 50.0; });
    std::printf("  %s: %zu frames, p50 %.2f ms, p99 %.2f ms, max %.2f ms, over 50 ms: %ld\n", what,
                v.size(), percentile(v, 50), percentile(v, 99),
                v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()), long(over));
}
} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    int seconds = 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--seconds")
            seconds = std::max(3, atoi(argv[++i]));

    demo::DemoBackend backend;
    backend.listen();
    // One long exercise with a video: the first of the list, lasting the whole measurement.
    Json catalogue = backend.content("prescriptions");
    for (auto &exercise : catalogue["exercises"])
        if (exercise["id"] == 101)
            exercise["recommended_duration"] = seconds + 5;
    backend.setContent("prescriptions", catalogue);

    testing::ModuleScreen screen;
    if (!screen.show())
        return 1;
    screen.getResult(Json{{"apiKey", backend.apiKey().toStdString()},
                          {"userId", "bench-user"},
                          {"apiBaseUrl", backend.baseUrl().toStdString()},
                          {"startingPage", "prescriptions"}});
    screen.module.navigator().push(routes::prescriptionPage(101, 0));

    // Wait until the exercise runs.
    QElapsedTimer waiting;
    waiting.start();
    while (waiting.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QQuickItem *content = screen.find("prescriptionContent");
        QObject *model = content ? content->property("screen").value<QObject *>() : nullptr;
        if (model && model->property("playing").toBool())
            break;
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<double> work, intervals;
    qint64 syncAt = -1, lastSwap = -1;
    QQuickWindow &window = screen.view;
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window,
        [&] { syncAt = clock.nsecsElapsed(); }, Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&] {
            const qint64 now = clock.nsecsElapsed();
            if (syncAt >= 0)
                work.push_back(double(now - syncAt) / 1e6);
            if (lastSwap >= 0)
                intervals.push_back(double(now - lastSwap) / 1e6);
            lastSwap = now;
            syncAt = -1;
        },
        Qt::DirectConnection);
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();

    std::printf("exercise playing for %d s (%s):\n", seconds,
                qPrintable(QGuiApplication::platformName()));
    report("frame work (synchronise to swap)", work);
    report("interval between swaps", intervals);
    return 0;
}
