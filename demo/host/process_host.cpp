/*
 * Connects the module to a host on the standard streams and brings the process to an orderly end.
 * A "close" call, ended input, a caught signal or a vanished parent all lead to leaveOnce(), which
 * runs the callback given to start() at most once. Once the module's view has closed,
 * moduleClosed() starts a poll that waits for open replies, writes the close line and emits
 * finished(). The signal pipe belongs to the whole process, so one ProcessHost may exist at a
 * time.
 */
#include "demo/host/process_host.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace nuvra::demo {

namespace {

// Signals reach the event loop through a pipe: the handler only writes one byte.
int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    // write() is among the few calls allowed in a signal handler. The pipe does not block, so when
    // it is full the byte is dropped, which costs nothing: the unread bytes already wake the
    // notifier.
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

// Passes everything to the JSON-lines channel, except the host's "close" calls, which the
// process host answers itself.
class ProcessHost::ModuleChannel final : public MethodChannel {
public:
    ModuleChannel(std::shared_ptr<JsonLinesMethodChannel> lines, std::function<void()> close)
        : m_lines(std::move(lines))
        , m_close(std::move(close)) {}

    QString name() const override { return m_lines->name(); }
    void setMethodCallHandler(MethodCallHandler handler) override {
        // Taken before the move below empties `handler`. The lines channel gets a handler even
        // when the module's is empty, so "close" is still answered; this flag reports the module's
        // own handler.
        m_hasHandler = static_cast<bool>(handler);
        m_lines->setMethodCallHandler([handler = std::move(handler),
                                       close = m_close](MethodCall call) -> QCoro::Task<QVariant> {
            if (call.method == QLatin1String("close")) {
                // After the reply has gone out.
                QMetaObject::invokeMethod(qApp, close, Qt::QueuedConnection);
                co_return QVariant();
            }
            if (!handler)
                throw MissingPluginException(call.method);
            co_return co_await handler(std::move(call));
        });
    }
    bool hasMethodCallHandler() const override { return m_hasHandler; }
    QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments = {}) override {
        return m_lines->invokeMethod(std::move(method), std::move(arguments));
    }

private:
    std::shared_ptr<JsonLinesMethodChannel> m_lines;
    std::function<void()> m_close;
    bool m_hasHandler = false;
};

ProcessHost::ProcessHost(QObject *parent)
    : QObject(parent)
    , m_lines(JsonLinesMethodChannel::forStandardStreams()) {
    m_moduleChannel = std::make_shared<ModuleChannel>(m_lines, [this] { leaveOnce(); });
    connect(m_lines.get(), &JsonLinesMethodChannel::inputClosed, this, &ProcessHost::leaveOnce);

    // O_NONBLOCK lets the drain loop below end instead of stalling the event loop; O_CLOEXEC keeps
    // the pipe out of programs this process executes.
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_signals = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
        connect(m_signals.get(), &QSocketNotifier::activated, this, [this] {
            char bytes[16];
            // Empties the pipe, or the notifier would fire again for the rest: 20 waiting bytes
            // are read as 16 and 4, then read() fails and the loop ends.
            while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
            }
            leaveOnce();
        });
        // Installed after the pipe exists, so the handler has a valid descriptor to write to.
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGTERM, SIGHUP, SIGINT})
            ::sigaction(signal, &action, nullptr);
    }
    // A host that dies without closing our input (it passed it on) still ends us.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);

    m_quietPoll.setInterval(10);
    connect(&m_quietPoll, &QTimer::timeout, this, &ProcessHost::finishWhenQuiet);
}

ProcessHost::~ProcessHost() {
    // The default actions come back first, so that a late signal cannot write to a closed
    // descriptor; the notifier goes before the descriptor it watches.
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        std::signal(signal, SIG_DFL);
    m_signals.reset();
    for (int &fd : g_signalPipe)
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
}

void ProcessHost::start(std::function<void()> leave) {
    // Stored before the parent check below, because leaveOnce() does nothing without a callback.
    m_leave = std::move(leave);
    m_lines->sendEvent(Json{{"event", "hello"},
                            {"protocol", kProtocolVersion},
                            {"channel", m_lines->name().toStdString()},
                            {"module", NUVRA_MODULE_VERSION}});
    // Our parent may have gone before the death signal was asked for.
    if (::getppid() == 1)
        leaveOnce();
}

void ProcessHost::leaveOnce() {
    if (std::exchange(m_leaving, true) || !m_leave)
        return;
    m_leave();
}

void ProcessHost::moduleClosed() {
    if (std::exchange(m_closing, true))
        return;
    // The module is already out, so a later "close", signal or end of input must not run the
    // callback.
    m_leaving = true;
    m_waitedMs = 0;
    m_quietPoll.start();
}

void ProcessHost::finishWhenQuiet() {
    // Counts timer ticks, not clock time: with a reply still missing, the 200th tick of 10 ms
    // reaches kReplyWaitMs and the shutdown goes on without it. Ended input counts as answered,
    // since no reply can arrive any more.
    m_waitedMs += m_quietPoll.interval();
    const bool answered = m_lines->waitingCalls() == 0 || m_lines->isInputClosed();
    if (!answered && m_waitedMs < kReplyWaitMs)
        return;
    m_quietPoll.stop();
    m_lines->sendEvent(Json{{"event", "close"}});
    // The last line reaches the host before the process ends, unless the host stopped reading.
    const auto done = [this] {
        // Drained output, ended input and the timeout can each get here; the flag lets the first
        // one emit.
        if (!std::exchange(m_finished, true))
            emit finished();
    };
    if (m_lines->pendingOutputBytes() == 0) {
        QMetaObject::invokeMethod(this, done, Qt::QueuedConnection);
        return;
    }
    connect(m_lines.get(), &JsonLinesMethodChannel::outputDrained, this, done);
    connect(m_lines.get(), &JsonLinesMethodChannel::inputClosed, this, done);
    QTimer::singleShot(kReplyWaitMs, this, done);
}

} // namespace nuvra::demo
