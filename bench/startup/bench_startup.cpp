// Start-up of the module in the demo host, as a ratio to a bare Qt Quick window measured in the
// same run and the same display mode (whatever QT_QPA_PLATFORM / DISPLAY say):
//
//   first frame      process start (taken by this program just before it starts the child) to
//                    the first frame on screen;
//   change to frame  nuvra-demo: sending "getResult" to the first frame with the start page on
//                    top; bare window: changing the rectangle's colour to the frame showing it;
//   peak RSS         VmHWM of the child at that point.
//
//   bench_startup [--runs N] [--demo PATH]      runs both children N times (after one warm-up
//                                               each) and prints every run and the medians
//   bench_startup --bare-window --started-at-ns T   the bare child itself

#include "demo/host/startup_probe.h"

#include "core/json_read.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nuvra;
using namespace nuvra::demo;

namespace {

struct Figures {
    double firstFrameMs = 0;
    double changeMs = 0;
    double peakRssKb = 0;
};

int runBareWindow(int argc, char **argv, std::int64_t startedAtNs) {
    QQuickStyle::setStyle(QStringLiteral("Basic")); // as the demo does
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(390, 844);
    view.setSource(QUrl(QStringLiteral("qrc:/bench/Bare.qml")));
    StartupProbe probe(&view);
    double firstFrameMs = 0;
    std::int64_t changedAtNs = 0;
    QObject::connect(&probe, &StartupProbe::firstFrame, &app, [&](std::int64_t at) {
        firstFrameMs = double(at - startedAtNs) / 1e6;
        changedAtNs = monotonicNowNs();
        probe.markChange();
        view.rootObject()->setProperty("color", QColor(0x3E, 0x66, 0xB9));
    });
    QObject::connect(&probe, &StartupProbe::frameAfterChange, &app, [&](std::int64_t at) {
        const Json figures{{"firstFrameMs", firstFrameMs},
                           {"getResultToFrameMs", double(at - changedAtNs) / 1e6},
                           {"peakRssKb", peakResidentKb()}};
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
        return Figures{json::required<double>(line, "firstFrameMs"),
                       json::required<double>(line, "getResultToFrameMs"),
                       json::required<double>(line, "peakRssKb")};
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
    parser.addOptions({runsOption, demoOption});
    parser.addHelpOption();
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const QString demo = parser.value(demoOption);
    const QString self = QCoreApplication::applicationFilePath();

    std::vector<Figures> bare;
    std::vector<Figures> module;
    std::printf("display: %s, %d runs after one warm-up each\n", qPrintable(displayMode()), runs);
    std::printf("%-6s %-8s %12s %14s %12s\n", "run", "child", "first ms", "change ms", "peak MiB");
    for (int run = -1; run < runs; ++run) {
        // Alternating, so that a slow spell of the machine hits both alike.
        const auto b = runChild(self, {QStringLiteral("--bare-window")});
        const auto m = runChild(demo, {QStringLiteral("--measure-startup")});
        if (!b || !m)
            return 1;
        if (run < 0)
            continue;
        bare.push_back(*b);
        module.push_back(*m);
        for (const auto &[name, f] : {std::pair{"bare", *b}, std::pair{"module", *m}})
            std::printf("%-6d %-8s %12.1f %14.1f %12.1f\n", run + 1, name, f.firstFrameMs,
                        f.changeMs, f.peakRssKb / 1024);
    }

    const auto column = [](const std::vector<Figures> &all, double Figures::*field) {
        std::vector<double> values;
        for (const Figures &f : all)
            values.push_back(f.*field);
        return median(values);
    };
    std::printf("\nmedians          %12s %12s %8s\n", "bare", "module", "ratio");
    for (const auto &[label, field] : {std::pair{"first frame ms", &Figures::firstFrameMs},
                                       std::pair{"change ms     ", &Figures::changeMs},
                                       std::pair{"peak RSS MiB  ", &Figures::peakRssKb}}) {
        const double scale = field == &Figures::peakRssKb ? 1024 : 1;
        const double b = column(bare, field) / scale;
        const double m = column(module, field) / scale;
        std::printf("%s   %12.1f %12.1f %8.2f\n", label, b, m, b > 0 ? m / b : 0.0);
    }
    return 0;
}
