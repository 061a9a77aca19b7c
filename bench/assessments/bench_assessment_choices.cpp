// What an assessment with many choices costs: the time from the assessment's request to the
// first frame that shows its answer input, and the process's peak resident memory, for a
// drop-down, a multiple choice and a discrete slider with 10, 100, 1,000 and 10,000 choices,
// in a 390 x 844 window against the demo backend. Run under xvfb-run -a:
//
//   xvfb-run -a bench_assessment_choices              # every case, each in a fresh process
//   xvfb-run -a bench_assessment_choices dropdown 1000 # one case (dropdown, multipleChoice or
//                                                      # slider): one JSON line
//
// The table gives each case's figures and its peak memory above the 10-choice case: the time
// from the request (transfer and decoding included) to the first frame that shows the input,
// and the longest wait between two frames meanwhile: the loading view animates, so that wait
// is the frame the data's decoding and the screen's building hold back. Then what the screen
// costs once its data is there, from the start of the UI thread's event that hands the page
// its assessment: the time to the first frame that shows the input, the frames drawn until
// then (1: the input is on the first frame after its data), and the UI thread's CPU time
// meanwhile, which a busy machine disturbs less than the wall-clock figures. With
// BENCH_MARKS set, the data's and the first frame's CLOCK_MONOTONIC times go to stderr, for
// `perf record -k CLOCK_MONOTONIC` and `perf report --time`.

#include "app/module.h"
#include "bench/support/bench_module.h"
#include "demo/backend/demo_backend.h"
#include "features/assessment/assessment_page_model.h"
#include "platform/fakes/fake_file_cache.h"
#include "platform/fakes/fake_video_player.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>
#include <QThread>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>

using namespace nuvra;
using nuvra::bench::findShown;

namespace {

constexpr int kAssessmentId = 201;

qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Notes when each outermost event starts, so that the event which brings the assessment's
// data to the UI thread can be timed from its start.
class BenchApp : public QGuiApplication {
public:
    using QGuiApplication::QGuiApplication;
    bool notify(QObject *receiver, QEvent *event) override {
        if (QThread::currentThread() != thread())
            return QGuiApplication::notify(receiver, event);
        if (m_depth++ == 0 && m_clock) {
            eventStart = m_clock->nsecsElapsed();
            eventStartCpu = threadCpuNs();
            if (beforeEvent)
                beforeEvent();
        }
        const bool done = QGuiApplication::notify(receiver, event);
        --m_depth;
        return done;
    }
    void timeWith(const QElapsedTimer *clock) { m_clock = clock; }
    qint64 eventStart = -1;
    qint64 eventStartCpu = 0;
    std::function<void()> beforeEvent;

private:
    int m_depth = 0;
    const QElapsedTimer *m_clock = nullptr;
};

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The assessment page's model: a QObject child of its page, wherever the page sits.
AssessmentPageModel *findPageModel(QQuickItem *root) {
    if (!root)
        return nullptr;
    for (auto *child : root->children())
        if (auto *model = qobject_cast<AssessmentPageModel *>(child))
            return model;
    for (auto *child : root->childItems())
        if (auto *model = findPageModel(child))
            return model;
    return nullptr;
}

// Assessment 201 of the demo content as `kind` with `count` choices.
Json withChoices(const demo::DemoBackend &backend, const QString &kind, int count) {
    Json all = backend.content("assessments");
    for (auto &a : all) {
        if (a["id"] != kAssessmentId)
            continue;
        a["assessment_type"] = kind == "dropdown"         ? "Drop-down"
                               : kind == "multipleChoice" ? "Multiple Choice"
                                                          : "Discrete slider";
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
    auto *app = static_cast<BenchApp *>(QCoreApplication::instance());
    app->timeWith(&clock);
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
    auto pair = std::make_shared<InProcessChannelPair>();
    Module module({.hostChannel = std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()),
                   .viewCloser = std::make_shared<FakeViewCloser>(),
                   .fileCache = std::make_shared<FakeFileCache>(),
                   .videoPlayers = std::make_shared<FakeVideoPlayerFactory>()});
    pair->hostEnd().setMethodCallHandler(
        [](MethodCall) -> QCoro::Task<QVariant> { co_return QVariant(); });

    QQuickView view(&module.engine(), nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(390, 844);
    view.setSource(Module::rootUrl());
    view.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const double before = peakRssMb();

    const QString input = kind == "dropdown"         ? "dropDownValues"
                          : kind == "multipleChoice" ? "multipleChoiceValues"
                                                     : "discreteSliderValues";
    qint64 shown = -1;
    qint64 lastSwap = -1;
    qint64 longestGap = 0; // the longest wait between two frames while the screen loads
    // From the start of the event that hands the page its assessment: frames drawn until the
    // input shows, and the UI thread's CPU time meanwhile.
    qint64 dataAt = -1;
    qint64 dataCpu = 0;
    qint64 shownCpu = 0;
    int framesAfterData = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        if (requested < 0 || shown >= 0)
            return;
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - std::max(lastSwap, requested.load()));
        lastSwap = now;
        if (dataAt >= 0)
            ++framesAfterData;
        if (findShown(view.rootObject(), input)) {
            shown = now;
            shownCpu = threadCpuNs();
        }
    });
    // Found before the event that brings the data, however soon after the page that comes.
    QPointer<AssessmentPageModel> page;
    app->beforeEvent = [&] {
        if (page || requested < 0 || !(page = findPageModel(view.contentItem())))
            return;
        QObject::connect(page, &AssessmentPageModel::phaseChanged, page, [&] {
            if (dataAt < 0 && page->phase() == PagePhase::Content) {
                dataAt = app->eventStart;
                dataCpu = app->eventStartCpu;
            }
        });
    };
    const Json payload{{"apiKey", apiKey.toStdString()},
                       {"userId", "bench"},
                       {"apiBaseUrl", baseUrl.toStdString()},
                       {"startingPage", "assessment"},
                       {"assessmentId", kAssessmentId}};
    QCoro::waitFor(
        pair->hostEnd().invokeMethod("getResult", QString::fromStdString(payload.dump())));
    QElapsedTimer wait;
    wait.start();
    while (shown < 0 && wait.elapsed() < 300000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        view.update();
    }
    app->beforeEvent = nullptr;
    if (shown < 0) {
        std::fprintf(stderr, "%s with %d choices: not shown in time\n", qPrintable(kind), count);
        return 1;
    }
    if (qEnvironmentVariableIsSet("BENCH_MARKS"))
        std::fprintf(stderr, "marks %.6f,%.6f\n",
                     (double(clock.msecsSinceReference()) * 1e6 + double(dataAt)) / 1e9,
                     (double(clock.msecsSinceReference()) * 1e6 + double(shown)) / 1e9);
    std::printf("{\"kind\":\"%s\",\"choices\":%d,\"firstFrameMs\":%.1f,\"longestFrameMs\":%.1f,"
                "\"dataToFrameMs\":%.1f,\"framesAfterData\":%d,\"uiCpuMs\":%.1f,"
                "\"peakRssMb\":%.1f,\"beforeMb\":%.1f}\n",
                qPrintable(kind), count, double(shown - requested) / 1e6, double(longestGap) / 1e6,
                dataAt >= 0 ? double(shown - dataAt) / 1e6 : -1.0, framesAfterData,
                double(shownCpu - dataCpu) / 1e6, peakRssMb(), before);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    BenchApp app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3)
        return runOne(args[1], args[2].toInt());

    std::printf("| input | choices | request to first frame (ms) | longest frame (ms) | "
                "data to first frame (ms) | frames after data | UI thread CPU (ms) | "
                "peak RSS (MB) | above 10 (MB) |\n"
                "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const QString kind : {"dropdown", "multipleChoice", "slider"}) {
        double small = 0;
        for (const int count : {10, 100, 1000, 10000}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(app.applicationFilePath(), {kind, QString::number(count)});
            child.waitForFinished(-1);
            const auto line = QJsonDocument::fromJson(child.readAllStandardOutput()).object();
            if (line.isEmpty()) {
                std::printf("| %s | %d | failed | | | | | | |\n", qPrintable(kind), count);
                continue;
            }
            const double rss = line["peakRssMb"].toDouble();
            if (count == 10)
                small = rss;
            std::printf("| %s | %d | %.1f | %.1f | %.1f | %d | %.1f | %.1f | %.1f |\n",
                        qPrintable(kind), count, line["firstFrameMs"].toDouble(),
                        line["longestFrameMs"].toDouble(), line["dataToFrameMs"].toDouble(),
                        line["framesAfterData"].toInt(), line["uiCpuMs"].toDouble(), rss,
                        rss - small);
            std::fflush(stdout);
        }
    }
    return 0;
}
