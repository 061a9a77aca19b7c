#pragma once

// The module hosted by another process over JSON lines on stdin and stdout
// (`nuvra-demo --stdio-channel`). Besides the channel's calls and replies:
//
// - the first line is {"event": "hello", "protocol": 1, "channel": "...", "module": "0.1.0"};
// - the host asks the module to leave by calling "close" (answered at once with null), by
//   ending its input, or with SIGTERM, SIGHUP or SIGINT; a host that dies ends its input, and
//   the module also gets SIGTERM when its parent goes;
// - leaving is the module's own way out: "receiveResult" with the counters, then the module
//   closes its view. The process waits for the host's reply to "receiveResult" (at most
//   kReplyWait), writes {"event": "close"} as its last line, and ends with status 0.

#include "platform/json_lines_channel.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace nuvra {

class Container;

namespace demo {

class ProcessHost : public QObject {
    Q_OBJECT

public:
    static constexpr int kProtocolVersion = 1;
    static constexpr int kReplyWaitMs = 2000;

    // The channel on the process's standard streams; `leave` runs the module's way out.
    explicit ProcessHost(QObject *parent = nullptr);
    ~ProcessHost() override;

    // What the module is given as its host channel: "close" calls never reach the module.
    std::shared_ptr<MethodChannel> channel() const { return m_moduleChannel; }

    // Writes the hello line and from now on leaves through `leave` when the host asks.
    void start(std::function<void()> leave);
    // The module closed its view: ends the process once the host has had its last word.
    void moduleClosed();

signals:
    void finished();

private:
    class ModuleChannel;
    void leaveOnce();
    void finishWhenQuiet();

    std::shared_ptr<JsonLinesMethodChannel> m_lines;
    std::shared_ptr<MethodChannel> m_moduleChannel;
    std::function<void()> m_leave;
    bool m_leaving = false;
    bool m_closing = false;
    bool m_finished = false;
    QTimer m_quietPoll;
    int m_waitedMs = 0;
    std::unique_ptr<QSocketNotifier> m_signals;
};

} // namespace demo
} // namespace nuvra
