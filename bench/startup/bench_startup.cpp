// Start-up of the module in the demo host, as a ratio to a bare Qt Quick window measured in the
// same run and the same display mode (whatever QT_QPA_PLATFORM / DISPLAY say):
//
//   first frame      process start (taken by this program just before it starts the child) to
//                    the first frame on screen;
//   change to frame  nuvra-demo: sending "getResult" to the first frame with the start page on
//                    top; bare window: changing the rectangle's colour to the frame showing it;
//   peak RSS         VmHWM of the child at that point.
//
// Then the breakdown: the median time of each phase of both intervals, as each child reports
// them (the module also says how long its font registration took on its worker thread, and how
// long the window's thread waited for it).
//
//   bench_startup [--runs N] [--demo PATH] [--compare PATH]
//                     runs the children N times (after one warm-up each) and prints every run
//                     and the medians; --compare measures a second nuvra-demo in the same run
//                     (for example one built before a change) beside the first
//
// The module's figures are taken with the demo backend in a process of its own, as a host meets
// its backend over the network; the column "embedded" is the demo as it ships, with the backend
// on a thread of the same process (its HTTP server alone loads OpenSSL: about 6 MiB more).
//   bench_startup --bare-window --started-at-ns T   the bare child itself

#include "demo/backend/demo_backend.h"
#include "demo/host/startup_probe.h"

#include "core/json_read.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace nuvra;
using namespace nuvra::demo;

namespace {

// Phase name to milliseconds, in the order the child reported them.
using Phases = std::vector<std::pair<std::string, double>>;

struct Figures {
    double firstFrameMs = 0;
    double changeMs = 0;
    double peakRssKb = 0;
    Phases startPhases;
    Phases changePhases;
};

int runBareWindow(int argc, char **argv, std::int64_t startedAtNs) {
    const std::int64_t mainAtNs = monotonicNowNs();
    StartupTimeline timeline;
    timeline.mark("exec to main (loading, linking)", mainAtNs);
    QQuickStyle::setStyle(QStringLiteral("Basic")); // as the demo does
    QGuiApplication app(argc, argv);
    timeline.mark("QGuiApplication");
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(390, 844);
    timeline.mark("window");
    const QUrl source(QStringLiteral("qrc:/bench/Bare.qml"));
    QQmlComponent compiled(view.engine(), source);
    timeline.mark("QML: imports, types, compile root");
    view.setSource(source);
    timeline.mark("QML: create root and first screen");
    StartupProbe probe(&view);
    double firstFrameMs = 0;
    std::int64_t changedAtNs = 0;
    StartupTimeline changeTimeline;
    QObject::connect(&probe, &StartupProbe::firstFrame, &app, [&](std::int64_t at) {
        firstFrameMs = double(at - startedAtNs) / 1e6;
        timeline.mark("show to first frame synchronised", probe.firstSyncedAtNs());
        timeline.mark("first frame rendered", at);
        changedAtNs = monotonicNowNs();
        probe.markChange();
        view.rootObject()->setProperty("color", QColor(0x3E, 0x66, 0xB9));
    });
    QObject::connect(&probe, &StartupProbe::frameAfterChange, &app, [&](std::int64_t at) {
        changeTimeline.mark("frame synchronised (polish, sync)", probe.changeSyncedAtNs());
        changeTimeline.mark("frame rendered", at);
        const Json figures{{"firstFrameMs", firstFrameMs},
                           {"getResultToFrameMs", double(at - changedAtNs) / 1e6},
                           {"peakRssKb", peakResidentKb()},
                           {"startPhases", timeline.phases(startedAtNs)},
                           {"changePhases", changeTimeline.phases(changedAtNs)}};
        std::printf("%s\n", figures.dump().c_str());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    view.show();
    return app.exec();
}

std::optional<Figures> runChild(const QString &program, QStringList arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const std::int64_t startedAt = monotonicNowNs();
    arguments << QStringLiteral("--started-at-ns") << QString::number(startedAt);
    child.start(program, arguments);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "bench_startup: %s failed: %s\n", qPrintable(program),
                     child.readAllStandardError().constData());
        child.kill();
        return std::nullopt;
    }
    try {
        const Json line = json::parseObject(child.readAllStandardOutput().trimmed().toStdString());
        Figures figures{json::required<double>(line, "firstFrameMs"),
                        json::required<double>(line, "getResultToFrameMs"),
                        json::required<double>(line, "peakRssKb"),
                        {},
                        {}};
        // A demo from before the breakdown reports no phases.
        const auto phases = [&](const char *key, Phases &into) {
            if (line.contains(key))
                for (const Json &phase : line.at(key))
                    into.emplace_back(phase.at(0).get<std::string>(), phase.at(1).get<double>());
        };
        phases("startPhases", figures.startPhases);
        phases("changePhases", figures.changePhases);
        if (line.contains("changeCpuMs"))
            figures.changePhases.emplace_back("(CPU time of the window's thread)",
                                              line.at("changeCpuMs").get<double>());
        // Not phases of their own: the worker runs beside the phases above, and the wait is
        // part of one of them.
        for (const auto &[key, label] :
             {std::pair{"fontsWorkerMs", "(fonts registered on their worker thread)"},
              std::pair{"fontsWaitedMs", "(the window's thread waited for the fonts)"}})
            if (line.contains(key))
                figures.startPhases.emplace_back(label, line.at(key).get<double>());
        return figures;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_startup: unreadable figures from %s: %s\n", qPrintable(program),
                     e.what());
        return std::nullopt;
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString displayMode() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return QStringLiteral("QT_QPA_PLATFORM=%1").arg(platform);
    return QStringLiteral("DISPLAY=%1").arg(qEnvironmentVariable("DISPLAY"));
}

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--bare-window") == 0) {
            for (int j = 1; j + 1 < argc; ++j)
                if (qstrcmp(argv[j], "--started-at-ns") == 0)
                    return runBareWindow(argc, argv, QByteArray(argv[j + 1]).toLongLong());
            std::fputs("bench_startup: --bare-window needs --started-at-ns\n", stderr);
            return 2;
        }
    }

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption runsOption("runs", "Measured runs of each child.", "N", "7");
    const QCommandLineOption demoOption("demo", "Path of nuvra-demo.", "PATH", NUVRA_DEMO_PATH);
    const QCommandLineOption compareOption(
        "compare", "Another nuvra-demo to measure beside it in the same run.", "PATH");
    parser.addOptions({runsOption, demoOption, compareOption});
    parser.addHelpOption();
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    struct Child {
        const char *name;
        QString program;
        QStringList arguments;
        std::vector<Figures> runs;
    };
    // One backend for every run, started before them.
    QProcess backend;
    backend.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    backend.start(QStringLiteral(NUVRA_DEMO_BACKEND_PATH), QStringList());
    const struct Stop {
        QProcess &process;
        ~Stop() {
            process.kill();
            process.waitForFinished();
        }
    } stopBackend{backend};
    QString backendUrl;
    if (backend.waitForStarted() && backend.waitForReadyRead(30000))
        backendUrl = QString::fromUtf8(backend.readLine()).trimmed();
    if (!backendUrl.startsWith(QLatin1String("http://127.0.0.1:"))) {
        std::fputs("bench_startup: the demo backend did not start\n", stderr);
        return 1;
    }
    const QStringList apart{QStringLiteral("--measure-startup"), QStringLiteral("--backend"),
                            backendUrl, QStringLiteral("--api-key"),
                            QString::fromLatin1(DemoBackend::defaultApiKey)};

    std::vector<Child> children{
        {"bare", QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-window")}, {}},
        {"module", parser.value(demoOption), apart, {}},
        {"embedded", parser.value(demoOption), {QStringLiteral("--measure-startup")}, {}},
    };
    if (parser.isSet(compareOption))
        children.push_back({"compare", parser.value(compareOption), apart, {}});

    std::printf("display: %s, %d runs after one warm-up each\n", qPrintable(displayMode()), runs);
    for (const Child &child : children)
        std::printf("%-8s %s\n", child.name, qPrintable(child.program));
    std::printf("\n%-6s %-8s %12s %14s %12s\n", "run", "child", "first ms", "change ms",
                "peak MiB");
    for (int run = -1; run < runs; ++run) {
        // Alternating, so that a slow spell of the machine hits all alike.
        for (Child &child : children) {
            const auto figures = runChild(child.program, child.arguments);
            if (!figures)
                return 1;
            if (run < 0)
                continue;
            child.runs.push_back(*figures);
            std::printf("%-6d %-8s %12.1f %14.1f %12.1f\n", run + 1, child.name,
                        figures->firstFrameMs, figures->changeMs, figures->peakRssKb / 1024);
        }
    }

    const auto column = [](const std::vector<Figures> &all, double Figures::*field) {
        std::vector<double> values;
        for (const Figures &f : all)
            values.push_back(f.*field);
        return median(values);
    };
    std::printf("\nmedians                ");
    for (std::size_t i = 0; i < children.size(); ++i)
        std::printf(i == 0 ? " %10s" : " %10s %6s", children[i].name, "ratio");
    std::printf("\n");
    for (const auto &[label, field] : {std::pair{"first frame ms", &Figures::firstFrameMs},
                                       std::pair{"change to frame ms", &Figures::changeMs},
                                       std::pair{"peak RSS MiB", &Figures::peakRssKb}}) {
        const double scale = field == &Figures::peakRssKb ? 1024 : 1;
        const double bare = column(children[0].runs, field) / scale;
        std::printf("%-23s %10.1f", label, bare);
        for (std::size_t i = 1; i < children.size(); ++i) {
            const double value = column(children[i].runs, field) / scale;
            std::printf(" %10.1f %6.2f", value, bare > 0 ? value / bare : 0.0);
        }
        std::printf("\n");
    }
    std::printf("%-23s %10s", "peak RSS over bare MiB", "");
    for (std::size_t i = 1; i < children.size(); ++i)
        std::printf(" %10.1f %6s",
                    (column(children[i].runs, &Figures::peakRssKb) -
                     column(children[0].runs, &Figures::peakRssKb)) /
                        1024,
                    "");
    std::printf("\n");

    // Each phase's median over the runs that reported it, in the order the children report them.
    const auto breakdown = [&](const char *title, Phases Figures::*field) {
        std::vector<std::string> order;
        std::vector<std::map<std::string, std::vector<double>>> values(children.size());
        for (std::size_t i = 0; i < children.size(); ++i)
            for (const Figures &f : children[i].runs)
                for (const auto &[phase, ms] : f.*field) {
                    if (std::find(order.begin(), order.end(), phase) == order.end())
                        order.push_back(phase);
                    values[i][phase].push_back(ms);
                }
        std::printf("\n%-52s", title);
        for (const Child &child : children)
            std::printf(" %8s", child.name);
        std::printf("\n");
        for (const std::string &phase : order) {
            std::printf("  %-50s", phase.c_str());
            for (std::size_t i = 0; i < children.size(); ++i) {
                const auto found = values[i].find(phase);
                if (found == values[i].end())
                    std::printf(" %8s", "-");
                else
                    std::printf(" %8.1f", median(found->second));
            }
            std::printf("\n");
        }
    };
    breakdown("process start to first frame, ms", &Figures::startPhases);
    breakdown("change to its frame, ms", &Figures::changePhases);
    return 0;
}
