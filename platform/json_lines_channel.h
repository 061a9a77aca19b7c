#pragma once

// The host channel as JSON lines over a pair of byte streams (stdin/stdout in production), so
// that any process can be the host. Each line is one JSON object, UTF-8, ended by "\n".
//
// Either side numbers its own calls; the id of a reply is the id of the call it answers. A line
// with "method" is a call from the other side, a line without one is a reply to one of ours:
//
//   call:            {"id": 7, "method": "getResult", "arguments": "{...}"}
//   success:         {"id": 7, "result": null}
//   error:           {"id": 7, "error": {"code": "...", "message": "..." or null, "details": ...}}
//   no handler:      {"id": 7, "notImplemented": true}
//
// Arguments and results are channel values written as JSON: null, true/false, integers, reals
// (1.0 stays a real), strings, arrays and objects. Byte arrays and non-finite reals have no JSON
// form and are refused with a CodecError. "arguments" may be left out (null).
//
// A line that is not such a call or reply (not UTF-8, not JSON, not an object, a call without an
// integer id or a string method, longer than kMaxLineBytes) is answered with
// {"error": {"code": "bad-line", "message": "...", "details": null}}, carrying the call's "id"
// when it had a usable one, and is otherwise ignored. Empty lines are skipped. A reply whose id
// matches no waiting call is dropped without an answer, so two peers never answer each other's
// error lines; a reply to a waiting call that has none of "result", "error" and
// "notImplemented" (or more than one) fails that call with code "bad-reply".
//
// When the input ends (the host closed its side), calls still waiting fail with
// kChannelClosedCode and inputClosed() is emitted; later calls are still written (a host that
// closed only its writing side reads them) and fail the same way at once.
//
// Lines are handled one call at a time: after a call, the lines behind it wait for the next turn
// of the event loop (and no more input is read meanwhile), so that what one call leaves for the
// loop to clean up is gone before the next call runs, however many calls one write holds.
//
// On file descriptors that are pipes or sockets, writing never blocks the event loop: what the
// host has not read yet waits in the channel, up to kMaxPendingOutputBytes. A host that lets more
// than that pile up counts as gone: the channel stops writing and closes as at the end of input.
// An event line, {"event": "...", ...}, carries no id: a peer reads it as a reply to no call and
// drops it, so it can announce things (the first line, the last one) without an answer.

#include "platform/method_channel.h"

#include "core/json_read.h"
#include "platform/line_reader.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class QIODevice;
class QSocketNotifier;

namespace nuvra {

namespace detail {
class PendingReply;
}

class JsonLinesMethodChannel final : public QObject, public MethodChannel {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxLineBytes = 16 * 1024 * 1024;
    static constexpr qsizetype kMaxPendingOutputBytes = 64 * 1024 * 1024;

    // Reads calls and replies from `input`, writes to `output` (they may be the same device, for
    // example a socket). Both must be open and outlive the channel.
    JsonLinesMethodChannel(QIODevice *input, QIODevice *output,
                           QString name = QString::fromLatin1(kHostChannelName),
                           QObject *parent = nullptr);

    // Reads `inputFd` through a QSocketNotifier, so waiting for the host never blocks the event
    // loop, and writes `outputFd` unbuffered. The descriptors are not closed by the channel.
    static std::unique_ptr<JsonLinesMethodChannel>
    fromFileDescriptors(int inputFd, int outputFd,
                        QString name = QString::fromLatin1(kHostChannelName));

    // The channel on the process's stdin and stdout; nothing else may write to stdout then.
    static std::unique_ptr<JsonLinesMethodChannel>
    forStandardStreams(QString name = QString::fromLatin1(kHostChannelName));

    ~JsonLinesMethodChannel() override;

    QString name() const override { return m_name; }
    void setMethodCallHandler(MethodCallHandler handler) override;
    bool hasMethodCallHandler() const override { return static_cast<bool>(m_handler); }
    QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments = {}) override;

    bool isInputClosed() const { return m_inputClosed; }

    // Writes an event line: `event` must be an object with an "event" member and no "id".
    void sendEvent(const Json &event);
    // Calls of ours that wait for the host's reply.
    int waitingCalls() const { return int(m_pending.size()); }
    // Bytes written but not yet taken by the host (pipes and sockets only).
    qsizetype pendingOutputBytes() const { return m_outbox.size(); }

    // The JSON form of channel values; throw CodecError for values without one.
    static Json toJson(const QVariant &value);
    static QVariant fromJson(const Json &value);

signals:
    void inputClosed();
    // Everything written so far has reached the host's side of the stream.
    void outputDrained();

private:
    JsonLinesMethodChannel(QString name, QObject *parent);

    void readDevice();
    void readFileDescriptor();
    void feed(QByteArrayView bytes);
    void handleWaitingLines();
    bool hasWaitingLine() const { return m_reader.hasLine(); }
    void flushOutput();
    void hostStoppedReading();
    // True when the line was a call.
    bool handleLine(QByteArrayView line);
    void handleCall(const Json &message);
    void handleReply(const Json &message);
    void answerBadLine(const QString &why, const Json &id = nullptr);
    bool writeLine(const Json &message);
    void closeInput();
    void failPending(const QString &code, const QString &message);

    static QCoro::Task<> serve(QPointer<JsonLinesMethodChannel> self, MethodCallHandler handler,
                               MethodCall call, qint64 id);

    QString m_name;
    MethodCallHandler m_handler;
    QIODevice *m_input = nullptr;
    QIODevice *m_output = nullptr;
    std::unique_ptr<QIODevice> m_ownedOutput;
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_inputFd = -1;
    int m_outputFd = -1; // set when writes go through m_outbox, never blocking
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    QByteArray m_outbox;
    bool m_outputBroken = false;
    LineReader m_reader{kMaxLineBytes};
    bool m_endAfterUnread = false; // the input ended behind lines still waiting
    bool m_handlingScheduled = false;
    bool m_inputClosed = false;
    qint64 m_nextId = 1;
    std::map<qint64, std::shared_ptr<detail::PendingReply>> m_pending;
    std::vector<std::shared_ptr<detail::PendingReply>> m_answered; // caller not yet resumed
};

} // namespace nuvra
