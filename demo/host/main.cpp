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
#include <variant>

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

// The start page that the "getResult" this demo will send names, for the module to prepare: the
// file's ("" when it names none or cannot be read), else none, which leaves the module its own
// guess: the dashboard, as the default payload and most hosts open it.
std::optional<QString> expectedStartPage(const std::optional<QString> &fileText) {
    if (!fileText)
        return std::nullopt;
    try {
        const Json payload = json::parseObject(fileText->toStdString());
        return QString::fromStdString(
            json::optional<std::string>(payload, "startingPage").value_or(std::string()));
    } catch (const std::exception &) {
        return QString();
    }
}

// Step 1: the command line. Either the options or the status to end with at once (help, a
// usage error, no display).
std::variant<DemoOptions, int> parseOptions(int argc, char **argv) {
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
    if (!canOpenWindow(QProcessEnvironment::systemEnvironment())) {
        std::fputs(kNoDisplayHint, stderr);
        return 1;
    }
    return std::get<DemoOptions>(parsed);
}

// The "getResult" file's text, when one is given; nullopt with `ok` false when it cannot be read.
std::optional<QString> readGetResultFile(const DemoOptions &options, bool &ok) {
    ok = true;
    if (options.getResultFile.isEmpty())
        return std::nullopt;
    QFile file(options.getResultFile);
    if (!file.open(QIODevice::ReadOnly)) {
        say(QStringLiteral("cannot read %1").arg(options.getResultFile));
        ok = false;
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

// Step 2: the backend the module talks to, the embedded one on its own thread unless a URL is
// given. Its address is asked for when first needed, so that its start overlaps the window's.
struct DemoBackendEnd {
    std::unique_ptr<BackendThread> embedded;
    QString url;
    QString apiKey;

    // Whether the backend can be reached; the first call waits for the embedded one to listen.
    bool listens() {
        if (!embedded || !url.isEmpty())
            return true;
        const auto address = embedded->baseUrl();
        if (!address) {
            say(QStringLiteral("the demo backend cannot listen on 127.0.0.1"));
            return false;
        }
        url = *address;
        say(QStringLiteral("demo backend on %1").arg(url));
        return true;
    }
};

std::optional<DemoBackendEnd> buildBackend(const DemoOptions &options) {
    DemoBackendEnd backend{.url = options.backendUrl, .apiKey = options.apiKey.value_or(QString())};
    if (backend.url.isEmpty()) {
        if (options.apiKey && options.apiKey->isEmpty()) {
            say(QStringLiteral("--api-key must not be empty for the embedded backend"));
            return std::nullopt;
        }
        backend.embedded = std::make_unique<BackendThread>(
            options.apiKey.value_or(QString::fromLatin1(DemoBackend::defaultApiKey)),
            options.backendPort);
        backend.apiKey = backend.embedded->apiKey();
    }
    return backend;
}

// Step 3: the host around the module: its ports, the module, its window, and the ends that
// speak for the host (the in-process channel's console, the JSON-lines channel, the inspector).
// Built in place and never moved: the callbacks it sets up refer to its members.
struct DemoHost {
    std::shared_ptr<SystemClock> clock = std::make_shared<SystemClock>();
    std::shared_ptr<DesktopViewCloser> closer = std::make_shared<DesktopViewCloser>();
    std::shared_ptr<InProcessChannelPair> pair;
    std::shared_ptr<MethodChannel> channel;
    std::unique_ptr<ProcessHost> processHost;
    // A lifecycle the inspector can also drive ("lifecycle" command).
    std::shared_ptr<DesktopAppLifecycle> lifecycle = std::make_shared<DesktopAppLifecycle>();
    std::shared_ptr<FileCache> fileCache;
    std::unique_ptr<Module> module;
    std::unique_ptr<QQuickView> view;
    std::optional<QQmlComponent> compiledRoot;
    std::unique_ptr<StartupProbe> probe;
    HostConsole console;
    std::unique_ptr<Inspector> inspector;

    ~DemoHost() {
        // Host-bound calls and the inspector go before the module and its window.
        if (pair)
            pair->hostEnd().setMethodCallHandler(nullptr);
        console.inspector = nullptr;
        inspector.reset();
    }
};

// Opens the module in its window; false (and the reason on stderr) when it cannot.
bool buildHost(DemoHost &host, const DemoOptions &options, DemoBackendEnd &backend,
               const std::optional<QString> &fileText, StartupTimeline &timeline) {
    if (options.stdioChannel) {
        host.processHost = std::make_unique<ProcessHost>();
        host.channel = host.processHost->channel();
    } else {
        host.pair = std::make_shared<InProcessChannelPair>();
        host.channel = std::shared_ptr<MethodChannel>(host.pair, &host.pair->moduleChannel());
    }
    if (!options.mediaCache.isEmpty())
        host.fileCache =
            std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = options.mediaCache});
    host.module =
        std::make_unique<Module>(ModulePorts{.hostChannel = host.channel,
                                             .viewCloser = host.closer,
                                             .clock = host.clock,
                                             .fileCache = host.fileCache,
                                             .appLifecycle = host.lifecycle,
                                             .expectedStartPage = expectedStartPage(fileText),
                                             .locale = options.locale});
    Module &module = *host.module;
    timeline.mark("module: container, channel, engine");
    host.view = std::make_unique<QQuickView>(&module.engine(), nullptr);
    QQuickView &view = *host.view;
    view.setTitle(Module::title());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(options.windowSize);
    timeline.mark("window");
    if (options.measureStartup) {
        // Loading the root view's types apart from creating it tells the two apart; setSource
        // then finds them compiled.
        host.compiledRoot.emplace(&module.engine(), Module::rootUrl());
        timeline.mark("QML: imports, types, compile root");
    }
    view.setSource(Module::rootUrl());
    timeline.mark(options.measureStartup ? "QML: create root and first screen" : "QML");
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            say(error.toString());
        return false;
    }
    host.probe = std::make_unique<StartupProbe>(&view);

    if (options.inspector) {
        if (!backend.listens())
            return false;
        InspectorTarget target{
            .window = &view,
            .navigator = &module.navigator(),
            .clock = host.clock.get(),
            .getResult =
                [pair = host.pair](QString text) {
                    return pair->hostEnd().invokeMethod(QStringLiteral("getResult"),
                                                        std::move(text));
                },
            .backendUrl = backend.url,
            .backendApiKey = backend.apiKey,
            .commands = {{"media",
                          [&module](const Json &) { return inspectMedia(module.container()); }},
                         {"lifecycle",
                          [lifecycle = host.lifecycle](const Json &command) {
                              return applyLifecycle(*lifecycle, command);
                          }},
                         // What the embedded backend received: {"requests": ["GET /path?query"]}.
                         {"requests",
                          [&backend](const Json &) {
                              Json lines = Json::array();
                              if (backend.embedded)
                                  for (const QString &line : backend.embedded->requestLog())
                                      lines.push_back(line.toStdString());
                              return Json{{"requests", std::move(lines)}};
                          }},
                         {"backendFault",
                          [&backend](const Json &command) {
                              return applyBackendFault(backend.embedded.get(), command);
                          }}},
        };
        host.inspector =
            std::make_unique<Inspector>(std::move(target), STDIN_FILENO, STDOUT_FILENO);
        host.console.inspector = host.inspector.get();
        QObject::connect(host.inspector.get(), &Inspector::finished, qApp, &QCoreApplication::quit);
    }
    if (host.pair)
        host.pair->hostEnd().setMethodCallHandler([console = &host.console](MethodCall call) {
            return answerHost(console, std::move(call));
        });

    if (host.processHost) {
        host.processHost->start([&module] { exitSDK(module.container()); });
        QObject::connect(host.processHost.get(), &ProcessHost::finished, qApp,
                         &QCoreApplication::quit);
    }
    QObject::connect(host.closer.get(), &DesktopViewCloser::closeRequested, qApp, [&host] {
        // A test keeps looking after the module asked to go; it ends the demo by closing stdin.
        if (host.processHost)
            host.processHost->moduleClosed();
        else if (host.inspector)
            host.inspector->sendEvent(Json{{"event", "close"}});
        else
            QCoreApplication::quit();
    });
    return true;
}

// Step 4: show the window, speak to the module once it is on screen (as a native host does),
// report the start-up figures when asked, and run until the host or the module ends it.
int run(QGuiApplication &app, DemoHost &host, const DemoOptions &options, DemoBackendEnd &backend,
        const std::optional<QString> &fileText, StartupTimeline &timeline, std::int64_t mainAtNs) {
    Module &module = *host.module;
    StartupProbe &probe = *host.probe;
    const bool sendsGetResult = !options.stdioChannel && !options.inspector;
    const std::int64_t startNs = options.startedAtNs.value_or(processStartNs().value_or(mainAtNs));
    std::int64_t sentAtNs = 0;
    std::int64_t sentAtCpuNs = 0;
    double firstFrameMs = 0;
    StartupTimeline changeTimeline;
    bool stackChanged = false;
    QObject::connect(&probe, &StartupProbe::firstFrame, &app, [&](std::int64_t at) {
        firstFrameMs = double(at - startNs) / 1e6;
        timeline.mark("show to first frame synchronised", probe.firstSyncedAtNs());
        timeline.mark("first frame rendered", at);
        if (!backend.listens()) {
            QCoreApplication::exit(1);
            return;
        }
        timeline.mark("after the first frame: waiting for the demo backend");
        if (!sendsGetResult)
            return;
        sentAtNs = monotonicNowNs();
        sentAtCpuNs = threadCpuNowNs();
        sendGetResult(host.pair, fileText.value_or(defaultGetResult(backend.url, backend.apiKey)),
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
                // What the window's thread itself spent on the change: unlike the wall time,
                // little moved by other processes on a busy machine.
                {"changeCpuMs", double(threadCpuNowNs() - sentAtCpuNs) / 1e6},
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

    host.view->show();
    const int status = app.exec();
    // The probe's callbacks refer to this frame.
    host.probe.reset();
    return status;
}

} // namespace

int main(int argc, char **argv) {
    // The JSON-lines channel and the inspector write to stdout; a reader that goes away must not
    // kill the demo.
    std::signal(SIGPIPE, SIG_IGN);
    const std::int64_t mainAtNs = monotonicNowNs();

    auto parsed = parseOptions(argc, argv);
    if (const int *status = std::get_if<int>(&parsed))
        return *status;
    const DemoOptions options = std::get<DemoOptions>(std::move(parsed));

    // Each mark ends a phase of the start-up breakdown (--measure-startup).
    StartupTimeline timeline;
    timeline.mark("exec to main (loading, linking)", mainAtNs);
    provideRuntimeDirectory();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("nuvra-demo"));
    timeline.mark("QGuiApplication");

    bool fileRead = false;
    const std::optional<QString> fileText = readGetResultFile(options, fileRead);
    if (!fileRead)
        return 2;
    auto backend = buildBackend(options);
    if (!backend)
        return 2;
    timeline.mark("demo backend thread started");

    DemoHost host;
    if (!buildHost(host, options, *backend, fileText, timeline))
        return 1;
    return run(app, host, options, *backend, fileText, timeline, mainAtNs);
}
