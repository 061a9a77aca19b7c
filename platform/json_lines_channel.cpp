/*
 * Carries method calls as one JSON object per line, through two QIODevices or straight through
 * file descriptors. Incoming bytes go from feed() to the line reader, and handleWaitingLines()
 * takes the lines out: one with a "method" goes to the handler, another object settles the call
 * waiting in m_pending under its id. Calls, replies, refusals and events all leave through
 * writeLine(). When more lines wait after a call, they are left for a later turn of the event
 * loop, and the end of the input is held back until they are handled.
 */
#include "platform/json_lines_channel.h"

#include "platform/pending_reply.h"
#include "platform/standard_method_codec.h"

#include <QFile>
#include <QIODevice>
#include <QSocketNotifier>

#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvra {

namespace {

// Null means the key is absent. A key that holds JSON null gives a pointer to that null, so {"id":
// 1, "result": null} still counts as having a result.
const Json *member(const Json &object, const char *key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// An id we can echo: an integer that fits in 64 bits.
std::optional<qint64> usableId(const Json *id) {
    if (!id || !id->is_number_integer())
        return std::nullopt;
    // The parser stores non-negative integers as unsigned, so 9223372036854775808 passes the test
    // above and would turn negative in the cast below.
    if (id->is_number_unsigned() &&
        id->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return id->get<qint64>();
}

// The id of a line that cannot be read as a whole, when it opens with one ({"id": 7, ...}), so
// that the refusal can still name the call.
Json leadingId(QByteArrayView line) {
    // At most 18 digits, so the conversion cannot overflow. The comma or brace after the number
    // keeps a part of a longer one from being taken: {"id": 7, gives 7, while {"id": 7.5, gives
    // nothing.
    static const QRegularExpression opening(
        QStringLiteral(R"(^\s*\{\s*"id"\s*:\s*(-?\d{1,18})\s*[,}])"));
    // Latin-1 maps every byte to one character, so this works on a line that is not UTF-8. An
    // opening that needs more than 64 bytes yields no id.
    const auto head = QString::fromLatin1(line.first(std::min<qsizetype>(line.size(), 64)));
    const auto match = opening.match(head);
    return match.hasMatch() ? Json(match.captured(1).toLongLong()) : Json();
}

// Pipes and sockets can be written without blocking; a terminal or a file is written as it is.
bool canWriteWithoutBlocking(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)))
        return false;
    // F_SETFL replaces the status flags as a whole, so the present ones are read first and kept.
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Depth counts the containers around a value. The outermost list or map is at 0, so kMaxDepth
// nested containers pass and one more throws; a plain value inside the deepest one is still
// accepted.
Json toJsonAt(const QVariant &value, int depth) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return static_cast<std::int64_t>(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const auto u = value.toULongLong();
        // Refused rather than cast, which would make it negative. fromJsonAt() is more lenient and
        // carries such a number as a real.
        if (u > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            throw CodecError("unsigned integer out of range");
        return static_cast<std::int64_t>(u);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // The JSON library would write NaN or infinity as null, which the host could not tell from
        // a real null.
        if (!std::isfinite(d))
            throw CodecError("a non-finite number has no JSON form");
        return d;
    }
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QByteArray:
        throw CodecError("bytes have no JSON form");
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        if (depth >= StandardMethodCodec::kMaxDepth)
            throw CodecError("value nested too deeply");
        Json array = Json::array();
        for (const auto &element : value.toList())
            array.push_back(toJsonAt(element, depth + 1));
        return array;
    }
    case QMetaType::QVariantMap: {
        if (depth >= StandardMethodCodec::kMaxDepth)
            throw CodecError("value nested too deeply");
        Json object = Json::object();
        const auto map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object[it.key().toStdString()] = toJsonAt(it.value(), depth + 1);
        return object;
    }
    default:
        throw CodecError(std::string("unsupported channel value type ") + value.metaType().name());
    }
}

QVariant fromJsonAt(const Json &value, int depth) {
    switch (value.type()) {
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue(value.get<qint64>());
    // The parser gives 7 this type and -7 the signed one above; both become qint64, so handlers
    // meet a single integer type.
    case Json::value_t::number_unsigned: {
        const auto u = value.get<std::uint64_t>();
        // Beyond 64-bit signed range the number can only be carried as a real.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return static_cast<double>(u);
        return QVariant::fromValue(static_cast<qint64>(u));
    }
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::array: {
        if (depth >= StandardMethodCodec::kMaxDepth)
            throw CodecError("value nested too deeply");
        QVariantList list;
        list.reserve(static_cast<qsizetype>(value.size()));
        for (const auto &element : value)
            list.append(fromJsonAt(element, depth + 1));
        return list;
    }
    case Json::value_t::object: {
        if (depth >= StandardMethodCodec::kMaxDepth)
            throw CodecError("value nested too deeply");
        QVariantMap map;
        for (const auto &[key, element] : value.items())
            map.insert(QString::fromStdString(key), fromJsonAt(element, depth + 1));
        return map;
    }
    // JSON null becomes an invalid QVariant, which toJsonAt() writes as null again.
    default:
        return {};
    }
}

// All three keys are written even when they are null. Details without a JSON form throw
// CodecError, so serve() calls this inside its try block; the refusals made in this file pass
// empty details, which cannot throw.
Json errorJson(const MethodError &error) {
    return Json{{"code", error.code.toStdString()},
                {"message", error.message ? Json(error.message->toStdString()) : Json(nullptr)},
                {"details", toJsonAt(error.details, 0)}};
}

} // namespace

Json JsonLinesMethodChannel::toJson(const QVariant &value) {
    return toJsonAt(value, 0);
}

QVariant JsonLinesMethodChannel::fromJson(const Json &value) {
    return fromJsonAt(value, 0);
}

// Attaches neither end; the device constructor and fromFileDescriptors() build on it and do that
// themselves.
JsonLinesMethodChannel::JsonLinesMethodChannel(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name)) {}

JsonLinesMethodChannel::JsonLinesMethodChannel(QIODevice *input, QIODevice *output, QString name,
                                               QObject *parent)
    : JsonLinesMethodChannel(std::move(name), parent) {
    m_input = input;
    m_output = output;
    connect(input, &QIODevice::readyRead, this, &JsonLinesMethodChannel::readDevice);
    connect(input, &QIODevice::readChannelFinished, this, [this] {
        // Bytes that came along with the end are read first, since they may hold calls or awaited
        // replies. Reading can run a handler that destroys the channel, hence the guard. If lines
        // are left for a later turn, handleWaitingLines() closes the input after the last of them.
        const QPointer<JsonLinesMethodChannel> self(this);
        readDevice();
        if (self && m_handlingScheduled)
            m_endAfterUnread = true;
        else if (self)
            closeInput();
    });
    connect(input, &QIODevice::aboutToClose, this, &JsonLinesMethodChannel::closeInput);
    connect(input, &QObject::destroyed, this, [this] {
        // Cleared first, so that nothing reached from the inputClosed signal uses a device that is
        // being destroyed.
        m_input = nullptr;
        closeInput();
    });
    connect(output, &QObject::destroyed, this, [this] { m_output = nullptr; });
    // Lines that were already waiting before anyone could set a handler are read from the loop.
    QMetaObject::invokeMethod(this, &JsonLinesMethodChannel::readDevice, Qt::QueuedConnection);
}

std::unique_ptr<JsonLinesMethodChannel>
JsonLinesMethodChannel::fromFileDescriptors(int inputFd, int outputFd, QString name) {
    std::unique_ptr<JsonLinesMethodChannel> channel(
        new JsonLinesMethodChannel(std::move(name), nullptr));
    if (canWriteWithoutBlocking(outputFd)) {
        channel->m_outputFd = outputFd;
        channel->m_writeNotifier =
            std::make_unique<QSocketNotifier>(outputFd, QSocketNotifier::Write);
        // A pipe with room counts as writable all the time, so an enabled notifier would fire
        // without end. flushOutput() turns it on only while bytes are left over.
        channel->m_writeNotifier->setEnabled(false);
        connect(channel->m_writeNotifier.get(), &QSocketNotifier::activated, channel.get(),
                &JsonLinesMethodChannel::flushOutput);
    } else {
        // DontCloseHandle leaves the descriptor open when the QFile goes. If it cannot be opened,
        // the channel is still returned and can read, but it has no device to write to.
        auto output = std::make_unique<QFile>();
        if (output->open(outputFd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                         QFileDevice::DontCloseHandle)) {
            channel->m_ownedOutput = std::move(output);
            channel->m_output = channel->m_ownedOutput.get();
        }
    }
    channel->m_inputFd = inputFd;
    channel->m_notifier = std::make_unique<QSocketNotifier>(inputFd, QSocketNotifier::Read);
    connect(channel->m_notifier.get(), &QSocketNotifier::activated, channel.get(),
            &JsonLinesMethodChannel::readFileDescriptor);
    return channel;
}

std::unique_ptr<JsonLinesMethodChannel> JsonLinesMethodChannel::forStandardStreams(QString name) {
    return fromFileDescriptors(STDIN_FILENO, STDOUT_FILENO, std::move(name));
}

JsonLinesMethodChannel::~JsonLinesMethodChannel() {
    // Callers resume now: the event loop may not run again. Nothing after their wait touches
    // the channel.
    const auto closed = std::make_exception_ptr(PlatformException(
        QString::fromLatin1(kChannelClosedCode), QStringLiteral("the channel was closed")));
    // Both containers are emptied before their callers resume, so the loops walk their own copies
    // whatever a resumed caller does.
    for (const auto &[id, call] : std::exchange(m_pending, {}))
        call->closeNow(closed);
    for (const auto &call : std::exchange(m_answered, {}))
        call->closeNow(closed);
}

void JsonLinesMethodChannel::setMethodCallHandler(MethodCallHandler handler) {
    m_handler = std::move(handler);
}

QCoro::Task<QVariant> JsonLinesMethodChannel::invokeMethod(QString method, QVariant arguments) {
    // Arguments without a JSON form throw CodecError here, before an id is used up or anything is
    // written.
    Json message{
        {"id", m_nextId}, {"method", method.toStdString()}, {"arguments", toJson(arguments)}};
    const qint64 id = m_nextId++;
    if (m_inputClosed) {
        // No reply can come, but a host that only closed its writing side still reads the call.
        writeLine(message);
        throw PlatformException(QString::fromLatin1(kChannelClosedCode),
                                QStringLiteral("the host closed the channel"));
    }
    // The call joins m_pending only after a successful write. A write that finds the host gone
    // already fails the calls waiting there, and this one reports the same by throwing.
    if (!writeLine(message))
        throw PlatformException(QString::fromLatin1(kChannelClosedCode),
                                QStringLiteral("cannot write to the host"));
    auto pending = std::make_shared<detail::PendingReply>();
    m_pending.emplace(id, pending); // the reply can only come from a later read
    // Nothing below touches `this`: the channel may be gone when the reply comes.
    const MethodReply reply = co_await detail::PendingReply::wait(std::move(pending));
    co_return replyValueOrThrow(reply, method);
}

void JsonLinesMethodChannel::readDevice() {
    // While lines wait for their turn, new bytes stay in the device; handleWaitingLines() asks for
    // another read once it has caught up.
    if (m_handlingScheduled || !m_input || !m_input->isReadable())
        return;
    const QByteArray bytes = m_input->readAll();
    if (!bytes.isEmpty())
        feed(bytes);
}

void JsonLinesMethodChannel::readFileDescriptor() {
    char chunk[64 * 1024];
    // The notifier said the descriptor is readable, so one read does not block.
    const auto count = ::read(m_inputFd, chunk, sizeof chunk);
    if (count > 0) {
        feed(QByteArrayView(chunk, count));
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
        // Zero bytes mean the end of the input, and a lasting error is treated alike. A descriptor
        // at its end stays readable, so the notifier must go off or it would fire again and again.
        m_notifier->setEnabled(false);
        if (m_handlingScheduled)
            m_endAfterUnread = true;
        else
            closeInput();
    }
}

void JsonLinesMethodChannel::feed(QByteArrayView bytes) {
    m_reader.feed(bytes);
    handleWaitingLines();
}

void JsonLinesMethodChannel::handleWaitingLines() {
    // Cleared before any line is taken, so that this run can schedule the next one and reading is
    // allowed again.
    m_handlingScheduled = false;
    const QPointer<JsonLinesMethodChannel> self(this);
    while (auto line = m_reader.take()) {
        bool wasCall = false;
        switch (line->kind) {
        case LineReader::Kind::TooLong:
            answerBadLine(QStringLiteral("line longer than %1 bytes").arg(kMaxLineBytes),
                          leadingId(line->text));
            break;
        case LineReader::Kind::NotUtf8:
            answerBadLine(QStringLiteral("not UTF-8"), leadingId(line->text));
            break;
        case LineReader::Kind::Text:
            wasCall = handleLine(line->text);
            break;
        }
        if (!self) // a handler may have destroyed the channel
            return;
        // Gives the event loop a turn between calls, while other lines are handled straight on.
        // For call, reply, call: the first turn handles the first call, the next one the reply and
        // the second call.
        if (wasCall && m_reader.hasLine()) {
            // The rest waits for the next turn of the loop, and so does reading more.
            m_handlingScheduled = true;
            if (m_notifier)
                m_notifier->setEnabled(false);
            QMetaObject::invokeMethod(this, &JsonLinesMethodChannel::handleWaitingLines,
                                      Qt::QueuedConnection);
            return;
        }
    }
    // The end was seen while lines still waited. Only now may the remaining calls fail, because
    // their replies could have been among those lines.
    if (m_endAfterUnread) {
        closeInput();
        return;
    }
    // Ends the pause made above, but never after the input closed, where the descriptor would
    // signal its end again.
    if (m_notifier && !m_inputClosed)
        m_notifier->setEnabled(true);
    // readyRead is not repeated for bytes that arrived during the pause, so they need a read of
    // their own.
    if (m_input && m_input->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &JsonLinesMethodChannel::readDevice, Qt::QueuedConnection);
}

// Returns whether the line was treated as a call, which is so even if handleCall() then refuses
// it. An empty line is skipped without an answer.
bool JsonLinesMethodChannel::handleLine(QByteArrayView line) {
    if (line.isEmpty())
        return false;
    Json message;
    try {
        // Twice what a channel value may have: a value a little too deep is still read, so its
        // refusal can name the call; a far deeper line is refused unread.
        message = json::parse(std::string_view(line.data(), std::size_t(line.size())),
                              2 * StandardMethodCodec::kMaxDepth);
    } catch (const JsonError &e) {
        // The error names the place, never the input, which may hold the API key.
        answerBadLine(QStringLiteral("not JSON (%1)").arg(QString::fromUtf8(e.what())),
                      leadingId(line));
        return false;
    }
    if (!message.is_object()) {
        answerBadLine(QStringLiteral("not a JSON object"));
        return false;
    }
    // The "method" key alone decides: a line with both "method" and "result" is a call.
    if (!member(message, "method")) {
        handleReply(message);
        return false;
    }
    handleCall(message);
    return true;
}

void JsonLinesMethodChannel::handleCall(const Json &message) {
    // The id is checked first, so that each later refusal can name the call it belongs to.
    const auto id = usableId(member(message, "id"));
    if (!id) {
        answerBadLine(QStringLiteral("a call needs an integer \"id\""));
        return;
    }
    const Json &method = message["method"];
    if (!method.is_string()) {
        answerBadLine(QStringLiteral("\"method\" must be a string"), *id);
        return;
    }
    QVariant arguments;
    // Missing arguments and null reach the handler alike, as an invalid QVariant.
    if (const Json *args = member(message, "arguments")) {
        try {
            arguments = fromJson(*args);
        } catch (const CodecError &e) {
            answerBadLine(QString::fromUtf8(e.what()), *id);
            return;
        }
    }
    // Not awaited: the coroutine runs on by itself while later lines are handled, so replies can
    // leave in another order than their calls came.
    serve(QPointer(this), m_handler,
          MethodCall{QString::fromStdString(method.get<std::string>()), std::move(arguments)}, *id);
}

// Static and given its own copies, so a handler may finish long after the channel is gone. After
// the wait, self is the only way back to the channel and has to be checked before use.
QCoro::Task<> JsonLinesMethodChannel::serve(QPointer<JsonLinesMethodChannel> self,
                                            MethodCallHandler handler, MethodCall call, qint64 id) {
    const MethodReply reply = co_await answerCall(std::move(handler), std::move(call));
    if (!self)
        co_return;
    // Exactly one of the three keys joins the id, the same rule handleReply() demands of the host.
    Json line{{"id", id}};
    try {
        switch (reply.kind) {
        case MethodReply::Kind::Success:
            line["result"] = toJson(reply.value);
            break;
        case MethodReply::Kind::Error:
            line["error"] = errorJson(reply.error);
            break;
        case MethodReply::Kind::NotImplemented:
            line["notImplemented"] = true;
            break;
        }
    } catch (const CodecError &e) {
        // The handler gave a value without a JSON form.
        line =
            Json{{"id", id},
                 {"error", errorJson({QStringLiteral("error"), QString::fromUtf8(e.what()), {}})}};
    }
    self->writeLine(line);
}

// A reply without a usable id, or with one nobody waits for, is dropped without an answer. As the
// entry is removed on the first match, a second reply with the same id is dropped too.
void JsonLinesMethodChannel::handleReply(const Json &message) {
    const auto id = usableId(member(message, "id"));
    if (!id)
        return;
    const auto it = m_pending.find(*id);
    if (it == m_pending.end())
        return;
    const auto pending = it->second;
    m_pending.erase(it);
    // Kept until its caller is resumed, so that a channel destroyed in between still resumes it.
    std::erase_if(m_answered, [](const auto &p) { return p->isSettled(); });
    m_answered.push_back(pending);

    const Json *result = member(message, "result");
    const Json *error = member(message, "error");
    const Json *notImplemented = member(message, "notImplemented");
    // A malformed reply still settles its call, as an error with the code "bad-reply"; otherwise
    // the caller would go on waiting for an answer that has already come.
    const auto badReply = [&](const QString &why) {
        pending->complete(MethodReply::failure({QStringLiteral("bad-reply"), why, {}}));
    };
    // Counts keys, not values: {"id": 3} gives 0 and a line with both "result" and "error" gives
    // 2, and both are refused.
    if (int(result != nullptr) + int(error != nullptr) + int(notImplemented != nullptr) != 1) {
        badReply(QStringLiteral(
            "a reply needs exactly one of \"result\", \"error\" and \"notImplemented\""));
        return;
    }
    try {
        if (result) {
            pending->complete(MethodReply::success(fromJson(*result)));
        } else if (notImplemented) {
            if (*notImplemented != true)
                return badReply(QStringLiteral("\"notImplemented\" must be true"));
            pending->complete(MethodReply::notImplemented());
        } else {
            const Json *code = error->is_object() ? member(*error, "code") : nullptr;
            if (!code || !code->is_string())
                return badReply(QStringLiteral("\"error\" needs a string \"code\""));
            const Json *text = member(*error, "message");
            if (text && !text->is_null() && !text->is_string())
                return badReply(QStringLiteral("\"error\".\"message\" must be a string or null"));
            const Json *details = member(*error, "details");
            // A missing message and a null one both become nullopt, so the caller cannot tell them
            // apart.
            pending->complete(MethodReply::failure(
                {QString::fromStdString(code->get<std::string>()),
                 text && text->is_string()
                     ? std::optional(QString::fromStdString(text->get<std::string>()))
                     : std::nullopt,
                 details ? fromJson(*details) : QVariant()}));
        }
    } catch (const CodecError &e) {
        // The conversion throws before complete() is entered, so the call has no outcome yet and
        // is settled once.
        badReply(QString::fromUtf8(e.what()));
    }
}

// Without an id the key is left out, and the host cannot match the refusal to a call.
void JsonLinesMethodChannel::answerBadLine(const QString &why, const Json &id) {
    Json line = Json::object();
    if (!id.is_null())
        line["id"] = id;
    line["error"] = errorJson({QStringLiteral("bad-line"), why, {}});
    writeLine(line);
}

// The event goes out as given, without an id, and a failed write is not reported to the caller.
void JsonLinesMethodChannel::sendEvent(const Json &event) {
    writeLine(event);
}

bool JsonLinesMethodChannel::writeLine(const Json &message) {
    // Indent -1 keeps the object on one line, and newlines inside strings are escaped, so the one
    // added below is the only raw one. Invalid UTF-8 is replaced instead of throwing.
    std::string text = message.dump(-1, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    if (m_outputFd >= 0) {
        if (m_outputBroken)
            return false;
        m_outbox.append(text.data(), qsizetype(text.size()));
        // The limit covers what is still unsent plus this line. A host that stays connected but
        // does not read is given up here, before the queue grows further.
        if (m_outbox.size() > kMaxPendingOutputBytes) {
            hostStoppedReading();
            return false;
        }
        flushOutput();
        // The flush itself may have found the host gone. True means the line was accepted, perhaps
        // with part of it still in the outbox.
        return !m_outputBroken;
    }
    if (!m_output || !m_output->isWritable())
        return false;
    const bool written = m_output->write(text.data(), static_cast<qint64>(text.size())) ==
                         static_cast<qint64>(text.size());
    QMetaObject::invokeMethod(this, &JsonLinesMethodChannel::outputDrained, Qt::QueuedConnection);
    return written;
}

// Writes as much as the descriptor takes and keeps the rest in order. With 10 bytes queued and 4
// accepted before EAGAIN, 6 stay and the notifier calls this again when there is room.
void JsonLinesMethodChannel::flushOutput() {
    qsizetype done = 0;
    while (done < m_outbox.size()) {
        const auto count =
            ::write(m_outputFd, m_outbox.constData() + done, std::size_t(m_outbox.size() - done));
        if (count > 0) {
            done += count;
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            // This empties the outbox, so the function must return before it trims what was
            // written.
            hostStoppedReading(); // the host's end is gone (EPIPE)
            return;
        }
    }
    m_outbox.remove(0, done);
    m_writeNotifier->setEnabled(!m_outbox.isEmpty());
    if (m_outbox.isEmpty())
        QMetaObject::invokeMethod(this, &JsonLinesMethodChannel::outputDrained,
                                  Qt::QueuedConnection);
}

void JsonLinesMethodChannel::hostStoppedReading() {
    if (m_outputBroken)
        return;
    // Set before the input is closed, so that a write made in reaction to the closing fails at
    // once instead of queueing again.
    m_outputBroken = true;
    m_outbox.clear();
    m_outbox.squeeze();
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(false);
    closeInput();
}

void JsonLinesMethodChannel::closeInput() {
    if (m_inputClosed)
        return;
    // Several signals can lead here, and the flag lets only the first one through. It is set
    // before calls fail, so a call made in reaction takes the closed path in invokeMethod().
    m_inputClosed = true;
    failPending(QString::fromLatin1(kChannelClosedCode),
                QStringLiteral("the host closed the channel"));
    emit inputClosed();
}

void JsonLinesMethodChannel::failPending(const QString &code, const QString &message) {
    // Taken out first, so the loop does not depend on later changes to m_pending. Calls in
    // m_answered are left alone, as they already have their outcome.
    const auto pending = std::exchange(m_pending, {});
    if (pending.empty())
        return;
    const auto error = std::make_exception_ptr(PlatformException(code, message));
    for (const auto &[id, reply] : pending)
        reply->fail(error);
}

} // namespace nuvra
