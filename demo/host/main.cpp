// nuvra-demo: a desktop host for the module. See --help and README ("Demo host and inspector").
//
// Standard output carries only what a caller reads: "receiveResult <json>" lines, the
// inspector's JSON lines, the JSON-lines channel, or the start-up figures. Everything for
// people goes to standard error. The API key is never printed, except in the inspector's
// answer to {"cmd":"backend"}, which tests ask for.

#include "app/module.h"
#include "demo/backend/demo_backend.h"
#include "demo/host/demo_options.h"
#include "demo/host/inspector.h"
#include "demo/host/inspector_media.h"
#include "demo/host/startup_probe.h"
#include "platform/app_lifecycle.h"
#include "platform/in_process_channel.h"
#include "platform/json_lines_channel.h"
#include "platform/view_closer.h"
#include "ui/navigator.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlError>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace nuvra;
using namespace nuvra::demo;

namespace {

constexpr int kMeasureTimeoutMs = 30000;

void say(const QString &text) {
    std::fprintf(stderr, "nuvra-demo: %s\n", text.toLocal8Bit().constData());
}

// Where host-bound calls go: the inspector's events, or one line each on stdout.
class HostConsole {
public:
    Inspector *inspector = nullptr;

    void receiveResult(const QString &text) {
        if (inspector) {
            inspector->sendEvent(
                Json{{"event", "receiveResult"}, {"arguments", text.toStdString()}});
        } else {
            std::printf("receiveResult %s\n", text.toUtf8().constData());
            std::fflush(stdout);
        }
    }
};

QCoro::Task<QVariant> answerHost(HostConsole *console, MethodCall call) {
    if (call.method != QLatin1String("receiveResult"))
        throw MissingPluginException(call.method);
    console->receiveResult(call.arguments.toString());
    co_return QVariant();
}

// `failed` runs when the module refused the call or it could not be made.
QCoro::Task<> sendGetResult(std::shared_ptr<InProcessChannelPair> pair, QString text,
                            std::function<void()> failed) {
    try {
        const MethodReply reply =
            co_await pair->hostEnd().invokeMethod(QStringLiteral("getResult"), text);
        if (reply.kind == MethodReply::Kind::Success)
            co_return;
        say(QStringLiteral("the module refused \"getResult\": %1")
                .arg(reply.kind == MethodReply::Kind::Error
                         ? reply.error.message.value_or(reply.error.code)
                         : QStringLiteral("no handler")));
    } catch (const std::exception &e) {
        say(QStringLiteral("\"getResult\" could not be sent: %1").arg(e.what()));
    }
    failed();
}

} // namespace

int main(int argc, char **argv) {
    // The JSON-lines channel and the inspector write to stdout; a reader that goes away must not
    // kill the demo.
    std::signal(SIGPIPE, SIG_IGN);
    const std::int64_t mainAtNs = monotonicNowNs();

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto parsed = parseDemoOptions(arguments);
    if (const auto *help = std::get_if<HelpRequested>(&parsed)) {
        std::fputs(help->text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (const auto *error = std::get_if<UsageError>(&parsed)) {
        say(error->message + QStringLiteral(" (see --help)"));
        return 2;
    }
    const DemoOptions options = std::get<DemoOptions>(parsed);

    if (!canOpenWindow(QProcessEnvironment::systemEnvironment())) {
        std::fputs(kNoDisplayHint, stderr);
        return 1;
    }

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("nuvra-demo"));

    std::optional<QString> fileText;
    if (!options.getResultFile.isEmpty()) {
        QFile file(options.getResultFile);
        if (!file.open(QIODevice::ReadOnly)) {
            say(QStringLiteral("cannot read %1").arg(options.getResultFile));
            return 2;
        }
        fileText = QString::fromUtf8(file.readAll());
    }

    std::unique_ptr<DemoBackend> backend;
    QString backendUrl = options.backendUrl;
    QString apiKey = options.apiKey.value_or(QString());
    if (backendUrl.isEmpty()) {
        if (options.apiKey && options.apiKey->isEmpty()) {
            say(QStringLiteral("--api-key must not be empty for the embedded backend"));
            return 2;
        }
        backend = std::make_unique<DemoBackend>(
            options.apiKey.value_or(QString::fromLatin1(DemoBackend::defaultApiKey)));
        if (!backend->listen(0)) {
            say(QStringLiteral("the demo backend cannot listen on 127.0.0.1"));
            return 1;
        }
        backendUrl = backend->baseUrl();
        apiKey = backend->apiKey();
        say(QStringLiteral("demo backend on %1").arg(backendUrl));
    }

    auto clock = std::make_shared<SystemClock>();
    auto closer = std::make_shared<DesktopViewCloser>();
    std::shared_ptr<InProcessChannelPair> pair;
    std::shared_ptr<MethodChannel> channel;
    if (options.stdioChannel) {
        channel = JsonLinesMethodChannel::forStandardStreams();
    } else {
        pair = std::make_shared<InProcessChannelPair>();
        channel = std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel());
    }

    // A lifecycle the inspector can also drive ("lifecycle" command).
    auto lifecycle = std::make_shared<DesktopAppLifecycle>();
    Module module(
        {.hostChannel = channel, .viewCloser = closer, .clock = clock, .appLifecycle = lifecycle});
    QQuickView view(&module.engine(), nullptr);
    view.setTitle(Module::title());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(390, 844);
    view.setSource(Module::rootUrl());
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            say(error.toString());
        return 1;
    }
    StartupProbe probe(&view);

    HostConsole console;
    std::unique_ptr<Inspector> inspector;
    if (options.inspector) {
        InspectorTarget target{
            .window = &view,
            .navigator = &module.navigator(),
            .clock = clock.get(),
            .getResult =
                [pair](QString text) {
                    return pair->hostEnd().invokeMethod(QStringLiteral("getResult"),
                                                        std::move(text));
                },
            .backendUrl = backendUrl,
            .backendApiKey = apiKey,
            .commands = {{"media",
                          [&module](const Json &) { return inspectMedia(module.container()); }},
                         {"lifecycle",
                          [lifecycle](const Json &command) {
                              return applyLifecycle(*lifecycle, command);
                          }}},
        };
        inspector = std::make_unique<Inspector>(std::move(target), STDIN_FILENO, STDOUT_FILENO);
        console.inspector = inspector.get();
        QObject::connect(inspector.get(), &Inspector::finished, &app, &QCoreApplication::quit);
    }
    if (pair)
        pair->hostEnd().setMethodCallHandler(
            [&console](MethodCall call) { return answerHost(&console, std::move(call)); });

    QObject::connect(closer.get(), &DesktopViewCloser::closeRequested, &app, [&] {
        // A test keeps looking after the module asked to go; it ends the demo by closing stdin.
        if (inspector)
            inspector->sendEvent(Json{{"event", "close"}});
        else
            QCoreApplication::quit();
    });

    // Like a native host, open the view first and speak once it is on screen.
    const bool sendsGetResult = !options.stdioChannel && !options.inspector;
    const QString getResultText = fileText.value_or(defaultGetResult(backendUrl, apiKey));
    const std::int64_t startNs = options.startedAtNs.value_or(processStartNs().value_or(mainAtNs));
    std::int64_t sentAtNs = 0;
    double firstFrameMs = 0;
    QObject::connect(&probe, &StartupProbe::firstFrame, &app, [&](std::int64_t at) {
        firstFrameMs = double(at - startNs) / 1e6;
        if (!sendsGetResult)
            return;
        sentAtNs = monotonicNowNs();
        sendGetResult(pair, getResultText, [measure = options.measureStartup] {
            if (measure) // no new screen is coming
                QCoreApplication::exit(1);
        });
    });
    if (options.measureStartup) {
        // The start page's first frame: the first one synchronised after the stack changed.
        QObject::connect(&module.navigator(), &Navigator::routesChanged, &probe, [&] {
            if (sentAtNs != 0)
                probe.markChange();
        });
        QObject::connect(&probe, &StartupProbe::frameAfterChange, &app, [&](std::int64_t at) {
            const Json figures{
                {"firstFrameMs", firstFrameMs},
                {"getResultToFrameMs", double(at - sentAtNs) / 1e6},
                {"topRoute", module.navigator().topRouteName().toStdString()},
                {"peakRssKb", peakResidentKb()},
            };
            std::printf("%s\n", figures.dump().c_str());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        QTimer::singleShot(kMeasureTimeoutMs, &app, [] {
            say(QStringLiteral("no frame after \"getResult\" changed the screen; giving up"));
            QCoreApplication::exit(1);
        });
    }

    view.show();
    const int status = app.exec();
    // Host-bound calls and the inspector go before the module and its window.
    if (pair)
        pair->hostEnd().setMethodCallHandler(nullptr);
    console.inspector = nullptr;
    inspector.reset();
    return status;
}
