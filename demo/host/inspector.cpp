/*
 * Reads commands as JSON lines from one descriptor, carries them out on a Qt Quick window and
 * writes the answers, mixed with events, as JSON lines to another. Input goes from the notifier
 * through the line reader to pump(), which starts one command at a time, so answers come in the
 * order of the commands. Quick commands are answered before run() returns; "getResult", gestures
 * and unmet waits hold m_busy until a later callback calls done(), which pumps again. After the
 * input ends, the queued commands still run, and finished() follows a short settling time.
 */
#include "demo/host/inspector.h"
#include "demo/host/inspector_player.h"

#include "ui/navigator.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace nuvra::demo {

namespace {

QString qs(const std::string &text) {
    return QString::fromStdString(text);
}

std::string utf8(const QString &text) {
    return text.toStdString();
}

} // namespace

Inspector::Inspector(InspectorTarget target, int inputFd, int outputFd, QObject *parent)
    : QObject(parent)
    , m_target(std::move(target))
    , m_inputFd(inputFd)
    , m_outputFd(outputFd) {
    // Checked before the notifier exists, so a target that lacks one of these throws before any
    // input is read.
    if (!m_target.window || !m_target.navigator || !m_target.clock || !m_target.getResult)
        throw std::invalid_argument("the inspector needs a window, a navigator, a clock and a "
                                    "way to call \"getResult\"");
    m_notifier = std::make_unique<QSocketNotifier>(m_inputFd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &Inspector::readInput);
}

// Needs the complete QSocketNotifier, which the unique_ptr deletes. A gesture still under way goes
// too, and its destructor releases a finger that is down.
Inspector::~Inspector() = default;

// May be called while a command is pending, so an event can appear between a command and its
// answer.
void Inspector::sendEvent(const Json &event) {
    writeLine(event);
}

// ---- input ----

void Inspector::readInput() {
    char buffer[64 * 1024];
    // One read per activation is enough: the notifier fires again while bytes remain. A chunk may
    // end in the middle of a line or hold several, which is why the reader gathers them before
    // pump() looks.
    const ssize_t n = ::read(m_inputFd, buffer, sizeof buffer);
    if (n > 0) {
        m_reader.feed(QByteArrayView(buffer, n));
        pump();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of input and real read errors end the same way. EINTR and EAGAIN only mean nothing
        // was read this time, so the notifier stays on.
        closeInput();
    }
}

void Inspector::closeInput() {
    if (m_inputClosed)
        return;
    m_inputClosed = true;
    m_notifier->setEnabled(false); // an ended input stays readable: stop listening
    m_reader.finish();
    pump();
}

// ---- commands ----

void Inspector::pump() {
    // A command can finish inside run(): a "getResult" whose reply is there at once calls done(),
    // and that calls pump() again. The inner call returns here and the outer loop takes the next
    // line, so commands don't nest.
    if (m_pumping)
        return;
    m_pumping = true;
    while (!m_busy && m_reader.hasLine()) {
        const LineReader::Line line = *m_reader.take();
        // Set before run(), because done() may already clear it in there. When run() returns false
        // the flag is left as it stands: still true for a pending command, false for one that has
        // finished meanwhile.
        m_busy = true;
        if (run(line))
            m_busy = false;
    }
    m_pumping = false;
    // Reached after each round, also the one that done() starts, so a command still pending when
    // the input closed is waited for. The last two conditions keep the timer from being armed
    // twice and finished() from being emitted again.
    if (!m_busy && !m_reader.hasLine() && m_inputClosed && !m_finished && !m_settle.active())
        m_settle = m_target.clock->singleShot(kSettleAfterInput, [this] { settle(); });
}

void Inspector::settle() {
    m_finished = true;
    emit finished();
}

void Inspector::done() {
    m_busy = false;
    pump();
}

// Returns true when the command has been answered, false when done() will end it later. Exceptions
// stop here and become failed answers, so a bad command doesn't end the session.
bool Inspector::run(const LineReader::Line &line) {
    switch (line.kind) {
    case LineReader::Kind::TooLong:
        fail(nullptr, QStringLiteral("command line longer than %1 bytes").arg(kMaxLineBytes));
        return true;
    case LineReader::Kind::NotUtf8:
        fail(nullptr, QStringLiteral("a command is one JSON object per line, in UTF-8"));
        return true;
    case LineReader::Kind::Text:
        break;
    }
    Json command;
    try {
        command = json::parseObject(std::string_view(line.text.constData(), line.text.size()));
    } catch (const std::exception &e) {
        fail(nullptr, QStringLiteral("a command is one JSON object per line: %1").arg(e.what()));
        return true;
    }
    // Without an "id" this is null, and the answer then carries none. It is read before the second
    // try so that errors in the command's fields can still be matched to it.
    const Json id = command.contains("id") ? command["id"] : Json();
    try {
        return runCommand(command, id);
    } catch (const std::exception &e) {
        fail(id, qs(e.what()));
        return true;
    }
}

bool Inspector::runCommand(const Json &command, const Json &id) {
    const auto cmd = json::required<std::string>(command, "cmd");
    if (cmd == "getResult") {
        startGetResult(command, id);
        return false;
    }
    if (cmd == "waitFor") {
        startWait(command, id);
        // startWait() looks once right away. If that look settled the wait, m_wait is empty again
        // and the command is over.
        return !m_wait;
    }
    if (cmd == "tap" || cmd == "doubleTap" || cmd == "longPress" || cmd == "drag") {
        startGesture(cmd, command, id);
        return false;
    }
    if (cmd == "backend") {
        if (m_target.backendUrl.isEmpty())
            fail(id, QStringLiteral("no backend is known to the demo"));
        else
            answer(id,
                   {{"url", utf8(m_target.backendUrl)}, {"apiKey", utf8(m_target.backendApiKey)}});
    } else if (cmd == "routes") {
        Json names = Json::array();
        for (const QString &name : m_target.navigator->routeNames())
            names.push_back(utf8(name));
        answer(id, {{"routes", std::move(names)}});
    } else if (cmd == "find") {
        const auto selector = selectorOf(command);
        if (!selector)
            throw JsonError("\"find\" needs one of \"text\", \"name\" or \"objectName\"");
        const QList<QQuickItem *> items = findVisible(m_target.window, *selector);
        // Finding nothing is a successful answer with "found" false, unlike "waitFor", which fails
        // when its time is up.
        Json fields{{"found", !items.isEmpty()}};
        if (!items.isEmpty()) {
            // The last match is the one on top, the same one a gesture would pick. The rectangle
            // is the item's full size in scene coordinates, not cut to its visible part as it is
            // for gestures.
            const QRectF r = items.last()->mapRectToScene(
                QRectF(0, 0, items.last()->width(), items.last()->height()));
            fields["rect"] = Json::array({r.x(), r.y(), r.width(), r.height()});
        }
        answer(id, std::move(fields));
    } else if (cmd == "player") {
        answer(id, playerState(*m_target.window));
    } else if (cmd == "screenshot") {
        const QString path = json::required<QString>(command, "path");
        if (path.isEmpty())
            throw JsonError("\"path\" must not be empty");
        const QImage image = m_target.window->grabWindow();
        // The result isn't checked: if the folder can't be made, save() fails below and reports
        // it. The size in the answer is in image pixels, so a 390 by 844 window at a device pixel
        // ratio of 2 gives 780 by 1688.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (image.isNull())
            fail(id, QStringLiteral("the window could not be grabbed"));
        else if (!image.save(path))
            fail(id, QStringLiteral("cannot write the screenshot to %1").arg(path));
        else
            answer(id, {{"width", image.width()}, {"height", image.height()}});
    } else if (auto extra = m_target.commands.find(cmd); extra != m_target.commands.end()) {
        // Looked up last, so a built-in command wins over an extra one of the same name. The
        // handler gets the whole command and answers by its return value; what it throws becomes a
        // failed answer.
        answer(id, extra->second(command));
    } else {
        fail(id, QStringLiteral("unknown command \"%1\"").arg(qs(cmd)));
    }
    return true;
}

void Inspector::answer(const Json &id, Json fields) {
    Json line{{"ok", true}};
    if (!id.is_null())
        line["id"] = id;
    // Copied after "ok" and "id", so a field with one of those names would replace them.
    for (auto &[key, value] : fields.items())
        line[key] = std::move(value);
    writeLine(line);
}

void Inspector::fail(const Json &id, const QString &error) {
    Json line{{"ok", false}};
    if (!id.is_null())
        line["id"] = id;
    line["error"] = utf8(error);
    writeLine(line);
}

void Inspector::writeLine(const Json &message) {
    if (m_outputClosed)
        return;
    // No indentation, and line breaks inside strings are escaped, so a message stays on one line.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    std::string text = message.dump(-1, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::write(m_outputFd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_outputClosed = true; // the reader is gone (SIGPIPE is ignored): nobody to tell
            return;
        }
        // A pipe may take only part of the text: if 60 of 100 bytes were written, the loop goes on
        // with the other 40.
        rest.remove_prefix(std::size_t(n));
    }
}

// ---- getResult ----

void Inspector::startGetResult(const Json &command, const Json &id) {
    const bool hasPayload = json::has(command, "payload");
    const bool hasText = json::has(command, "text");
    // Equal means both or neither were given. A payload must be an object and is serialized again;
    // a text goes out as it is, without being parsed here.
    if (hasPayload == hasText)
        throw JsonError("\"getResult\" needs either a \"payload\" object or a \"text\"");
    const QString text = hasPayload ? qs(json::asObject(command["payload"], "payload").dump())
                                    : json::required<QString>(command, "text");
    getResultTask(QPointer<Inspector>(this), m_target.getResult, text, id);
}

// The parameters are taken by value because the coroutine outlives the call that started it. The
// inspector may be destroyed during the wait, so it is reached only through `self`, which is
// checked after the await on success and failure alike.
QCoro::Task<> Inspector::getResultTask(QPointer<Inspector> self,
                                       std::function<QCoro::Task<MethodReply>(QString)> send,
                                       QString text, Json id) {
    MethodReply reply;
    std::optional<QString> failure;
    try {
        reply = co_await send(std::move(text));
    } catch (const std::exception &e) {
        failure = qs(e.what());
    }
    if (!self)
        co_return;
    if (failure) {
        self->fail(id, QStringLiteral("\"getResult\" could not be sent: %1").arg(*failure));
    } else {
        Json fields = Json::object();
        // An error from the module is still an answer with "ok" true, since the call was
        // delivered; "ok" is false only when sending threw. Without a message, the code stands in
        // for it.
        if (reply.kind == MethodReply::Kind::Error) {
            fields["error"] = utf8(reply.error.message.value_or(reply.error.code));
            fields["code"] = utf8(reply.error.code);
        } else if (reply.kind == MethodReply::Kind::NotImplemented) {
            fields["error"] = "the module has no handler for \"getResult\"";
        }
        self->answer(id, std::move(fields));
    }
    self->done();
}

// ---- waitFor ----

void Inspector::startWait(const Json &command, const Json &id) {
    Wait wait;
    wait.id = id;
    wait.selector = selectorOf(command);
    if (json::has(command, "route")) {
        if (wait.selector)
            throw JsonError("\"waitFor\" takes a selector or a \"route\", not both");
        wait.route = json::required<QString>(command, "route");
    } else if (!wait.selector) {
        throw JsonError("\"waitFor\" needs \"text\", \"name\", \"objectName\" or \"route\"");
    }
    const auto timeout = json::valueOr<std::int64_t>(command, "timeoutMs", kDefaultTimeoutMs);
    // The upper bound keeps the later conversion to int exact: 2147483647 is accepted, 2147483648
    // is refused.
    if (timeout < 0 || timeout > std::numeric_limits<int>::max())
        throw JsonError("\"timeoutMs\" must be a non-negative number of milliseconds");
    wait.timeoutMs = int(timeout);
    wait.deadline = m_target.clock->now() + Milliseconds(timeout);
    // Stored only after all the checks, so a command that throws leaves no wait behind.
    m_wait = std::move(wait);
    checkWait();
}

void Inspector::checkWait() {
    Wait &wait = *m_wait;
    // Tested before the deadline, so a condition that holds at the last look counts even if the
    // time is up, and a time-out of 0 means exactly one look.
    const bool met = wait.selector ? !findVisible(m_target.window, *wait.selector).isEmpty()
                                   : m_target.navigator->topRouteName() == wait.route;
    if (met) {
        // Copied first, because `wait` refers into m_wait and is gone after the reset.
        const Json id = wait.id;
        m_wait.reset();
        answer(id, Json::object());
    } else if (m_target.clock->now() >= wait.deadline) {
        const Json id = wait.id;
        const QString what = wait.selector ? describe(*wait.selector)
                                           : QStringLiteral("route \"%1\" on top").arg(wait.route);
        const QString top = m_target.navigator->topRouteName();
        const int timeoutMs = wait.timeoutMs;
        m_wait.reset();
        fail(id, QStringLiteral("timed out after %1 ms waiting for %2 (top route \"%3\")")
                     .arg(timeoutMs)
                     .arg(what, top));
    } else {
        // Re-armed each time rather than periodic: the callback may end the wait it runs for.
        wait.poll = m_target.clock->singleShot(kPollInterval, [this] { checkWait(); });
        return;
    }
    // During pump() the return value of run() ends the command; from the poll timer nobody is
    // waiting for one, so done() has to.
    if (m_busy && !m_pumping)
        done();
}

// ---- finding and tapping ----

std::optional<Selector> Inspector::selectorOf(const Json &command) {
    // Returns nullopt when no key is given and leaves it to the caller whether that is an error:
    // "waitFor" may have a route instead.
    std::optional<Selector> selector;
    const std::pair<const char *, Selector::Kind> keys[] = {
        {"text", Selector::Kind::Text},
        {"name", Selector::Kind::Name},
        {"objectName", Selector::Kind::ObjectName},
    };
    for (const auto &[key, kind] : keys) {
        if (!json::has(command, key))
            continue;
        if (selector)
            throw JsonError("give only one of \"text\", \"name\" and \"objectName\"");
        selector = Selector{kind, json::required<QString>(command, key)};
    }
    return selector;
}

// ---- gestures ----

void Inspector::startGesture(const std::string &cmd, const Json &command, const Json &id) {
    GestureSpec spec;
    const auto selector = selectorOf(command);
    if (!selector)
        throw JsonError("\"" + cmd + "\" needs one of \"text\", \"name\" or \"objectName\"");
    spec.selector = *selector;
    const auto milliseconds = [&command](const char *key, std::int64_t fallback) {
        const auto value = json::valueOr<std::int64_t>(command, key, fallback);
        if (value < 0 || value > std::numeric_limits<int>::max())
            throw JsonError("\"" + std::string(key) +
                            "\" must be a non-negative number of milliseconds");
        return int(value);
    };
    spec.timeoutMs = milliseconds("timeoutMs", kDefaultTimeoutMs);
    if (cmd == "doubleTap") {
        spec.kind = GestureSpec::Kind::DoubleTap;
    } else if (cmd == "longPress") {
        spec.kind = GestureSpec::Kind::LongPress;
        // The defaults of GestureSpec serve as fallbacks: a hold of 1000 ms here, a drag of 300 ms
        // below, which makes 18 moves 16 ms apart.
        spec.hold = Milliseconds(milliseconds("holdMs", spec.hold.count()));
    } else if (cmd == "drag") {
        spec.kind = GestureSpec::Kind::Drag;
        const bool byOffset = json::has(command, "dx") || json::has(command, "dy");
        // Refuses both forms together as well as neither. One of "dx" and "dy" is enough, the
        // other is then 0. With "toFraction" 0.25, an item 200 wide whose left edge is at 20 has
        // the drag end at x = 70.
        if (byOffset == json::has(command, "toFraction"))
            throw JsonError("\"drag\" needs either \"dx\"/\"dy\" or \"toFraction\"");
        if (byOffset)
            spec.offset = QPointF(json::valueOr<double>(command, "dx", 0),
                                  json::valueOr<double>(command, "dy", 0));
        else
            spec.toFraction = json::required<double>(command, "toFraction");
        spec.duration = Milliseconds(milliseconds("durationMs", spec.duration.count()));
    }
    // The callback keeps its own copy of the id, since the command is gone by the time the gesture
    // ends.
    m_gesture = std::make_unique<Gesture>(
        m_target.window, m_target.clock, std::move(spec), &m_lastEventTimestamp,
        [this, id](std::optional<QString> error) { gestureDone(id, error); });
    m_gesture->start();
}

void Inspector::gestureDone(const Json &id, const std::optional<QString> &error) {
    if (error)
        fail(id, *error);
    else
        answer(id, Json::object());
    // The gesture is still running this: it goes once it has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset before done(), which may start the next gesture and store it in m_gesture.
            // Until then m_busy stays set, so no command runs between the answer and this call.
            m_gesture.reset();
            done();
        },
        Qt::QueuedConnection);
}

} // namespace nuvra::demo
