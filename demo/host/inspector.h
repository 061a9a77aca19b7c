#pragma once

// A test driver's hands and eyes on the demo host: JSON lines on a pair of file descriptors
// (stdin/stdout in the demo), never a network port. One command per line, one answer line per
// command, in order; a command that waits (getResult, waitFor) holds the ones after it back.
// Events from the module ({"event": ...}) may come between answers at any time.
//
//   {"cmd":"getResult","payload":{...}} | {"cmd":"getResult","text":"..."}
//   {"cmd":"backend"}                    -> "url", "apiKey"
//   {"cmd":"routes"}                     -> "routes": bottom to top
//   {"cmd":"find", <selector>}           -> "found", and "rect" [x, y, width, height] in the
//                                           window of the match on top
//   {"cmd":"tap" | "doubleTap" | "longPress", <selector>, "timeoutMs": N, "holdMs": N}
//   {"cmd":"drag", <selector>, "dx": X, "dy": Y | "toFraction": F, "durationMs": N}
//   {"cmd":"waitFor", <selector> | "route": "...", "timeoutMs": N}
//   {"cmd":"screenshot","path":"..."}
//
// A selector is one of "text", "name" (accessible name) or "objectName". Only visible items
// match: the item and all its ancestors visible, none of them fully transparent, and some of it
// inside the window and inside every clipping ancestor. Gestures wait (within "timeoutMs") until
// their item can be touched as a person would (see gestures.h). Every answer has "ok", an
// "error" text when "ok" is false, and the command's "id" when it had one. At the end of the
// input the inspector still passes on the module's events for kSettleAfterInput, then finishes.

#include "core/clock.h"
#include "core/json_read.h"
#include "demo/host/gestures.h"
#include "demo/host/scene_query.h"
#include "platform/line_reader.h"
#include "platform/method_call.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QQuickItem;
class QQuickWindow;
class QSocketNotifier;

namespace nuvra {
class Navigator;
}

namespace nuvra::demo {

// What the inspector drives. The window, navigator and clock must outlive the inspector.
struct InspectorTarget {
    QQuickWindow *window = nullptr;
    Navigator *navigator = nullptr;
    Clock *clock = nullptr;
    // Calls "getResult" on the module with this text and gives the module's reply.
    std::function<QCoro::Task<MethodReply>(QString text)> getResult;
    // The backend the module was pointed at; an empty URL when the inspector does not know one.
    QString backendUrl;
    QString backendApiKey;
    // More commands by name: each gets the command and gives the answer's fields (or throws).
    std::map<std::string, std::function<Json(const Json &command)>> commands;
};

class Inspector final : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxLineBytes = 16 * 1024 * 1024;
    static constexpr int kDefaultTimeoutMs = 5000;
    // How often a waitFor looks again.
    static constexpr Milliseconds kPollInterval{20};
    // After the input ends: time for what the last commands set off (a "receiveResult", a
    // "close") to reach the host and be reported.
    static constexpr Milliseconds kSettleAfterInput{300};

    // Reads commands from `inputFd` without blocking the event loop and writes answers to
    // `outputFd`. The descriptors stay open when the inspector goes.
    Inspector(InspectorTarget target, int inputFd, int outputFd, QObject *parent = nullptr);
    ~Inspector() override;

    // Writes one event line, for example {"event":"close"}.
    void sendEvent(const Json &event);

    bool isFinished() const { return m_finished; }

signals:
    // The input ended and every command read before that was answered.
    void finished();

private:
    struct Wait {
        Json id;
        std::optional<Selector> selector;
        QString route;
        int timeoutMs = 0;
        Milliseconds deadline{0};
        TimerHandle poll;
    };

    void readInput();
    void closeInput();
    void pump();
    // Runs one command line; false when it goes on asynchronously and answers later.
    bool run(const LineReader::Line &line);
    bool runCommand(const Json &command, const Json &id);
    void answer(const Json &id, Json fields);
    void fail(const Json &id, const QString &error);
    void done();
    void writeLine(const Json &message);

    void startGetResult(const Json &command, const Json &id);
    static QCoro::Task<> getResultTask(QPointer<Inspector> self,
                                       std::function<QCoro::Task<MethodReply>(QString)> send,
                                       QString text, Json id);
    void startWait(const Json &command, const Json &id);
    void checkWait();
    void startGesture(const std::string &cmd, const Json &command, const Json &id);
    void gestureDone(const Json &id, const std::optional<QString> &error);
    void settle();

    static std::optional<Selector> selectorOf(const Json &command);

    InspectorTarget m_target;
    int m_inputFd;
    int m_outputFd;
    std::unique_ptr<QSocketNotifier> m_notifier;
    LineReader m_reader{kMaxLineBytes};
    bool m_inputClosed = false;
    bool m_outputClosed = false;
    bool m_busy = false;
    bool m_pumping = false;
    bool m_finished = false;
    std::optional<Wait> m_wait;
    std::unique_ptr<Gesture> m_gesture;
    ulong m_lastEventTimestamp = 0;
    TimerHandle m_settle;
};

} // namespace nuvra::demo
