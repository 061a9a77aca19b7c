// nuvra-demo: a desktop host for the module. See --help and README ("Demo host and inspector").
//
// Standard output carries only what a caller reads: "receiveResult <json>" lines, the
// inspector's JSON lines, the JSON-lines channel, or the start-up figures. Everything for
// people goes to standard error. The API key is never printed, except in the inspector's
// answer to {"cmd":"backend"}, which tests ask for.

#include "app/module.h"
#include "assets/assets.h"
#include "bridge/method_channel_service.h"
#include "demo/backend/demo_backend.h"
#include "demo/host/backend_thread.h"
#include "demo/host/demo_options.h"
#include "demo/host/inspector.h"
#include "demo/host/inspector_backend.h"
#include "demo/host/inspector_media.h"
#include "demo/host/process_host.h"
#include "demo/host/startup_probe.h"
#include "platform/app_lifecycle.h"
#include "platform/disk_file_cache.h"
#include "platform/in_process_channel.h"
#include "platform/json_lines_channel.h"
#include "platform/view_closer.h"
#include "ui/navigator.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlError>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// Qt asks for the per-user runtime folder while it starts; a root shell or a container often has
// none, and Qt's complaint about it reads like an error of the demo. Give it a private one, as a
// login session would: owned by this user, closed to others, kept across runs.
void provideRuntimeDirectory() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray dir = QFile::encodeName(QDir::tempPath()) + "/nuvra-demo-runtime-" +
                           QByteArray::number(uint(::getuid()));
    ::mkdir(dir.constData(), 0700);
    struct stat info {};
    if (::lstat(dir.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 0077) != 0)
        return; // not ours alone: Qt's own fallback (and its message) it is
    qputenv("XDG_RUNTIME_DIR", dir);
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

    // Each mark ends a phase of the start-up breakdown (--measure-startup).
    StartupTimeline timeline;
    timeline.mark("exec to main (loading, linking)", mainAtNs);
    provideRuntimeDirectory();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("nuvra-demo"));
    timeline.mark("QGuiApplication");

    std::optional<QString> fileText;
    if (!options.getResultFile.isEmpty()) {
        QFile file(options.getResultFile);
        if (!file.open(QIODevice::ReadOnly)) {
            say(QStringLiteral("cannot read %1").arg(options.getResultFile));
            return 2;
        }
        fileText = QString::fromUtf8(file.readAll());
    }

    // The embedded backend starts on its own thread; its address is asked for when first needed.
    std::unique_ptr<BackendThread> backend;
    QString backendUrl = options.backendUrl;
    QString apiKey = options.apiKey.value_or(QString());
    if (backendUrl.isEmpty()) {
        if (options.apiKey && options.apiKey->isEmpty()) {
            say(QStringLiteral("--api-key must not be empty for the embedded backend"));
            return 2;
        }
        backend = std::make_unique<BackendThread>(
            options.apiKey.value_or(QString::fromLatin1(DemoBackend::defaultApiKey)),
            options.backendPort);
        apiKey = backend->apiKey();
    }
    const auto backendListens = [&] {
        if (!backend || !backendUrl.isEmpty())
            return true;
        const auto url = backend->baseUrl();
        if (!url) {
            say(QStringLiteral("the demo backend cannot listen on 127.0.0.1"));
            return false;
        }
        backendUrl = *url;
        say(QStringLiteral("demo backend on %1").arg(backendUrl));
        return true;
    };
    timeline.mark("demo backend thread started");

    auto clock = std::make_shared<SystemClock>();
    auto closer = std::make_shared<DesktopViewCloser>();
    std::shared_ptr<InProcessChannelPair> pair;
    std::shared_ptr<MethodChannel> channel;
    std::unique_ptr<ProcessHost> processHost;
    if (options.stdioChannel) {
        processHost = std::make_unique<ProcessHost>();
        channel = processHost->channel();
    } else {
        pair = std::make_shared<InProcessChannelPair>();
        channel = std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel());
    }

    // A lifecycle the inspector can also drive ("lifecycle" command).
    auto lifecycle = std::make_shared<DesktopAppLifecycle>();
    std::shared_ptr<FileCache> fileCache;
    if (!options.mediaCache.isEmpty())
        fileCache =
            std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = options.mediaCache});
    Module module({.hostChannel = channel,
                   .viewCloser = closer,
                   .clock = clock,
                   .fileCache = fileCache,
                   .appLifecycle = lifecycle,
                   .locale = options.locale});
    timeline.mark("module: container, channel, engine");
    QQuickView view(&module.engine(), nullptr);
    view.setTitle(Module::title());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(options.windowSize);
    timeline.mark("window");
    std::optional<QQmlComponent> compiledRoot;
    if (options.measureStartup) {
        // Loading the root view's types apart from creating it tells the two apart; setSource
        // then finds them compiled.
        compiledRoot.emplace(&module.engine(), Module::rootUrl());
        timeline.mark("QML: imports, types, compile root");
    }
    view.setSource(Module::rootUrl());
    timeline.mark(options.measureStartup ? "QML: create root and first screen" : "QML");
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            say(error.toString());
        return 1;
    }
    StartupProbe probe(&view);

    HostConsole console;
    std::unique_ptr<Inspector> inspector;
    if (options.inspector) {
        if (!backendListens())
            return 1;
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
                          }},
                         // What the embedded backend received: {"requests": ["GET /path?query"]}.
                         {"requests",
                          [&backend](const Json &) {
                              Json lines = Json::array();
                              if (backend)
                                  for (const QString &line : backend->requestLog())
                                      lines.push_back(line.toStdString());
                              return Json{{"requests", std::move(lines)}};
                          }},
                         {"backendFault",
                          [&backend](const Json &command) {
                              return applyBackendFault(backend.get(), command);
                          }}},
        };
        inspector = std::make_unique<Inspector>(std::move(target), STDIN_FILENO, STDOUT_FILENO);
        console.inspector = inspector.get();
        QObject::connect(inspector.get(), &Inspector::finished, &app, &QCoreApplication::quit);
    }
    if (pair)
        pair->hostEnd().setMethodCallHandler(
            [&console](MethodCall call) { return answerHost(&console, std::move(call)); });

    if (processHost) {
        processHost->start([&module] { exitSDK(module.container()); });
        QObject::connect(processHost.get(), &ProcessHost::finished, &app, &QCoreApplication::quit);
    }
    QObject::connect(closer.get(), &DesktopViewCloser::closeRequested, &app, [&] {
        // A test keeps looking after the module asked to go; it ends the demo by closing stdin.
        if (processHost)
            processHost->moduleClosed();
        else if (inspector)
            inspector->sendEvent(Json{{"event", "close"}});
        else
            QCoreApplication::quit();
    });

    // Like a native host, open the view first and speak once it is on screen.
    const bool sendsGetResult = !options.stdioChannel && !options.inspector;
    const std::int64_t startNs = options.startedAtNs.value_or(processStartNs().value_or(mainAtNs));
    std::int64_t sentAtNs = 0;
    double firstFrameMs = 0;
    StartupTimeline changeTimeline;
    bool stackChanged = false;
    QObject::connect(&probe, &StartupProbe::firstFrame, &app, [&](std::int64_t at) {
        firstFrameMs = double(at - startNs) / 1e6;
        timeline.mark("show to first frame synchronised", probe.firstSyncedAtNs());
        timeline.mark("first frame rendered", at);
        if (!backendListens()) {
            QCoreApplication::exit(1);
            return;
        }
        timeline.mark("after the first frame: waiting for the demo backend");
        if (!sendsGetResult)
            return;
        sentAtNs = monotonicNowNs();
        sendGetResult(pair, fileText.value_or(defaultGetResult(backendUrl, apiKey)),
                      [measure = options.measureStartup] {
                          if (measure) // no new screen is coming
                              QCoreApplication::exit(1);
                      });
    });
    if (options.measureStartup) {
        // The handler is done with the keys when the navigation restarts on the new screen.
        const auto stackChanging = [&] {
            if (sentAtNs != 0 && !std::exchange(stackChanged, true))
                changeTimeline.mark("getResult handler: keys, themes");
        };
        QObject::connect(&module.navigator(), &QAbstractItemModel::modelAboutToBeReset, &probe,
                         stackChanging);
        QObject::connect(&module.navigator(), &QAbstractItemModel::rowsAboutToBeInserted, &probe,
                         stackChanging);
        // The start page's first frame: the first one synchronised after the stack changed.
        QObject::connect(&module.navigator(), &Navigator::routesChanged, &probe,
                         [&, marked = false]() mutable {
                             if (sentAtNs == 0)
                                 return;
                             if (!std::exchange(marked, true))
                                 changeTimeline.mark("page: compile and create");
                             probe.markChange();
                         });
        QObject::connect(&probe, &StartupProbe::frameAfterChange, &app, [&](std::int64_t at) {
            changeTimeline.mark("frame synchronised (polish, sync)", probe.changeSyncedAtNs());
            changeTimeline.mark("frame rendered", at);
            const ModuleFontsTiming fonts = moduleFontsTiming();
            const Json figures{
                {"firstFrameMs", firstFrameMs},
                {"getResultToFrameMs", double(at - sentAtNs) / 1e6},
                {"topRoute", module.navigator().topRouteName().toStdString()},
                {"peakRssKb", peakResidentKb()},
                {"startPhases", timeline.phases(startNs)},
                {"changePhases", changeTimeline.phases(sentAtNs)},
                {"fontsWorkerMs", fonts.registerMs},
                {"fontsWaitedMs", fonts.waitedMs},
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
