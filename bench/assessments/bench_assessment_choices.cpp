// What an assessment with many choices costs: the time from the assessment's request to the
// first frame that shows its answer input, and the process's peak resident memory, for a
// drop-down and a multiple choice with 10, 100, 1,000 and 10,000 choices, in a 390 x 844
// window against the demo backend. Run under xvfb-run -a:
//
//   xvfb-run -a bench_assessment_choices              # every case, each in a fresh process
//   xvfb-run -a bench_assessment_choices dropdown 1000 # one case: one JSON line
//
// The table gives each case's figures and its peak memory above the 10-choice case: the time
// from the request (transfer and decoding included) to the first frame that shows the input,
// and the longest wait between two frames meanwhile: the loading view animates, so that wait
// is the frame the data's decoding and the screen's building hold back.

#include "bench/support/bench_module.h"
#include "demo/backend/demo_backend.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

using namespace nuvra;

namespace {

constexpr int kAssessmentId = 201;

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Assessment 201 of the demo content as `kind` with `count` choices.
Json withChoices(const demo::DemoBackend &backend, const QString &kind, int count) {
    Json all = backend.content("assessments");
    for (auto &a : all) {
        if (a["id"] != kAssessmentId)
            continue;
        a["assessment_type"] = kind == "dropdown" ? "Drop-down" : "Multiple Choice";
        a["assessment_video"] = nullptr;
        Json choices = Json::array();
        for (int i = 1; i <= count; ++i)
            choices.push_back({{"id", 100000 + i},
                               {"description", "Choice number " + std::to_string(i)},
                               {"assessment_id", kAssessmentId},
                               {"value", std::to_string(i)},
                               {"assessment_value_image", ""}});
        a["available_assessment_values"] = choices;
    }
    return all;
}

int runOne(const QString &kind, int count) {
    // The backend answers from a thread of its own, as a remote one would: its work is not the
    // module's.
    QThread serverThread;
    serverThread.start();
    QObject onServer;
    onServer.moveToThread(&serverThread);
    std::unique_ptr<demo::DemoBackend> server;
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> requested = -1;
    QMetaObject::invokeMethod(
        &onServer,
        [&] {
            server = std::make_unique<demo::DemoBackend>();
            server->listen();
            server->setContent("assessments", withChoices(*server, kind, count));
            QObject::connect(
                server.get(), &demo::DemoBackend::requestReceived, server.get(),
                [&](const demo::RecordedRequest &request) {
                    if (request.path.endsWith(QStringLiteral("/%1").arg(kAssessmentId)))
                        requested = clock.nsecsElapsed();
                });
        },
        Qt::BlockingQueuedConnection);
    const QString baseUrl = server->baseUrl();
    const QString apiKey = server->apiKey();
    const auto stopServer = qScopeGuard([&] {
        QMetaObject::invokeMethod(
            &onServer, [&] { server.reset(); }, Qt::BlockingQueuedConnection);
        serverThread.quit();
        serverThread.wait();
    });
    bench::BenchModule screen;
    QQuickView &view = screen.view();
    view.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const double before = peakRssMb();

    const QString input = kind == "dropdown" ? "dropDownValues" : "multipleChoiceValues";
    qint64 shown = -1;
    qint64 lastSwap = -1;
    qint64 longestGap = 0; // the longest wait between two frames while the screen loads
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        if (requested < 0 || shown >= 0)
            return;
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - std::max(lastSwap, requested.load()));
        lastSwap = now;
        if (screen.findShown(input))
            shown = now;
    });
    QCoro::waitFor(screen.getResult(bench::payload(
        baseUrl, apiKey, {{"startingPage", "assessment"}, {"assessmentId", kAssessmentId}})));
    QElapsedTimer wait;
    wait.start();
    while (shown < 0 && wait.elapsed() < 300000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        view.update();
    }
    if (shown < 0) {
        std::fprintf(stderr, "%s with %d choices: not shown in time\n", qPrintable(kind), count);
        return 1;
    }
    std::printf("{\"kind\":\"%s\",\"choices\":%d,\"firstFrameMs\":%.1f,\"longestFrameMs\":%.1f,"
                "\"peakRssMb\":%.1f,\"beforeMb\":%.1f}\n",
                qPrintable(kind), count, double(shown - requested) / 1e6, double(longestGap) / 1e6,
                peakRssMb(), before);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3)
        return runOne(args[1], args[2].toInt());

    std::printf("| input | choices | request to first frame (ms) | longest frame (ms) | "
                "peak RSS (MB) | above 10 (MB) |\n"
                "|---|---:|---:|---:|---:|---:|\n");
    for (const QString kind : {"dropdown", "multipleChoice"}) {
        double small = 0;
        for (const int count : {10, 100, 1000, 10000}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(app.applicationFilePath(), {kind, QString::number(count)});
            child.waitForFinished(-1);
            const auto line = QJsonDocument::fromJson(child.readAllStandardOutput()).object();
            if (line.isEmpty()) {
                std::printf("| %s | %d | failed | | | |\n", qPrintable(kind), count);
                continue;
            }
            const double rss = line["peakRssMb"].toDouble();
            if (count == 10)
                small = rss;
            std::printf("| %s | %d | %.1f | %.1f | %.1f | %.1f |\n", qPrintable(kind), count,
                        line["firstFrameMs"].toDouble(), line["longestFrameMs"].toDouble(), rss,
                        rss - small);
            std::fflush(stdout);
        }
    }
    return 0;
}
