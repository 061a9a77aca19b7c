/*
 * Drives a JsonLinesMethodChannel from the outside, playing the host process with raw bytes and
 * checking the JSON lines that come back. HostSide gives the tests one interface (send or write
 * raw bytes, take the next line, check for silence), and SocketHost and PipeHost supply the
 * streams, so a test picks one with makeHost() from the global transport column. Lines written by
 * the module are pulled, split and parsed only when nextLine() or staysQuiet() asks for them. Both
 * of these run the event loop, and it is there that the channel gets to read its input.
 */
#include "platform/json_lines_channel.h"
#include "platform/standard_method_codec.h"

#include "channel_test_support.h"

#include <QCoroTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

using namespace nuvra;
using namespace nuvra::testing;
using namespace std::chrono_literals;

namespace {

// Expectations compare as unordered JSON; the channel writes ordered JSON.
using Plain = nlohmann::json;

enum class Transport { LocalSocket, Pipes };

// The test plays the host process on the other end of the streams.
class HostSide {
public:
    virtual ~HostSide() = default;
    JsonLinesMethodChannel &channel() { return *m_channel; }

    // Bytes go out unchanged, so a test can send half a line, several lines or something that
    // isn't JSON.
    virtual void writeRaw(QByteArrayView bytes) = 0;
    virtual void closeWriting() = 0;

    // dump() without an indent escapes line breaks inside strings, so one message is one line and
    // the added newline ends it.
    void send(const Plain &message) { writeRaw(QByteArray::fromStdString(message.dump()) + '\n'); }

    // The next line the module wrote, or a discarded JSON value after `timeoutMs`.
    Plain nextLine(int timeoutMs = 5000) {
        (void)QTest::qWaitFor(
            [&] {
                // Pulled inside the condition because qWaitFor evaluates it again after running
                // the event loop, and no signal tells the test about new output.
                pull();
                return !m_lines.isEmpty();
            },
            timeoutMs);
        // The discarded value is neither an object nor null, so a timeout can't pass for a real
        // line.
        return m_lines.isEmpty() ? Plain(Plain::value_t::discarded) : m_lines.takeFirst();
    }

    // True when the module writes nothing more for a while.
    bool staysQuiet() {
        // Lines found here stay queued for nextLine(). A line received earlier and not yet taken
        // also makes the answer false.
        QTest::qWait(50);
        pull();
        return m_lines.isEmpty();
    }

protected:
    virtual QByteArray readAvailable() = 0;
    // Set by the derived constructors and reset by their destructors, because the streams it uses
    // belong to the derived part, which is destroyed before this member.
    std::unique_ptr<JsonLinesMethodChannel> m_channel;

private:
    void pull() {
        m_partial += readAvailable();
        // A read may end in mid-line. With {"id":1}\n{"id in the buffer, {"id":1} is taken as a
        // line and the unfinished rest stays until more bytes arrive.
        for (qsizetype end; (end = m_partial.indexOf('\n')) >= 0;) {
            const QByteArray line = m_partial.first(end);
            m_partial.remove(0, end + 1);
            m_lines.append(Plain::parse(line.begin(), line.end())); // must always be valid JSON
        }
    }

    QByteArray m_partial;
    QList<Plain> m_lines;
};

class SocketHost final : public HostSide {
public:
    SocketHost() {
        // A fresh name for each host keeps test runs on the same machine from meeting on one
        // server.
        const QString name =
            QStringLiteral("nuvra-test-") + QUuid::createUuid().toString(QUuid::Id128);
        m_server.listen(name);
        m_host.connectToServer(name);
        // The waiting calls work without the event loop, so both ends are connected before the
        // channel is built on the module side's socket.
        m_server.waitForNewConnection(5000);
        m_moduleSide = m_server.nextPendingConnection();
        m_host.waitForConnected(5000);
        m_channel = std::make_unique<JsonLinesMethodChannel>(m_moduleSide, m_moduleSide);
    }
    // The socket is a child of m_server, so the channel has to go before the members do; left to
    // the base class it would go after them.
    ~SocketHost() override { m_channel.reset(); }

    void writeRaw(QByteArrayView bytes) override {
        m_host.write(bytes.data(), bytes.size());
        // Pushes the bytes out now instead of leaving them for the next event loop turn.
        m_host.flush();
    }
    void closeWriting() override { m_host.disconnectFromServer(); }

protected:
    QByteArray readAvailable() override { return m_host.readAll(); }

private:
    QLocalServer m_server;
    QLocalSocket m_host;
    QLocalSocket *m_moduleSide = nullptr;
};

// The production path: file descriptors read through a socket notifier.
class PipeHost final : public HostSide {
public:
    PipeHost() {
        QVERIFY(::pipe(m_toModule) == 0 && ::pipe(m_fromModule) == 0);
        ::fcntl(m_toModule[1], F_SETFL, O_NONBLOCK);
        ::fcntl(m_fromModule[0], F_SETFL, O_NONBLOCK);
        // The module reads from one pipe and writes to the other; the opposite ends stay with the
        // test and are the ones set non-blocking above.
        m_channel = JsonLinesMethodChannel::fromFileDescriptors(m_toModule[0], m_fromModule[1]);
    }
    ~PipeHost() override {
        m_channel.reset();
        // All four are closed here, the channel's two included, after the channel that uses them
        // is gone. closeWriting() may have left -1 in one.
        for (int fd : {m_toModule[0], m_toModule[1], m_fromModule[0], m_fromModule[1]})
            if (fd >= 0)
                ::close(fd);
    }

    void writeRaw(QByteArrayView bytes) override {
        // Let the module drain the pipe while a large write goes in.
        while (!bytes.isEmpty()) {
            // The pipe has a limited capacity and this end is non-blocking, so a long line goes in
            // by pieces: a short count moves the start forward, and a full pipe gives -1. The
            // module reads on this same thread, so without running events in between the loop
            // would get no further.
            const auto written = ::write(m_toModule[1], bytes.data(), bytes.size());
            if (written > 0)
                bytes = bytes.sliced(written);
            else
                QCoreApplication::processEvents();
        }
    }
    void closeWriting() override {
        ::close(m_toModule[1]);
        // Keeps the destructor from closing the number a second time, when it may already belong
        // to another file.
        m_toModule[1] = -1;
    }

protected:
    QByteArray readAvailable() override {
        QByteArray out;
        char chunk[4096];
        // Ends on -1 when the pipe is empty for now and on 0 when the writing end is closed; what
        // was read until then is returned.
        for (ssize_t n; (n = ::read(m_fromModule[0], chunk, sizeof chunk)) > 0;)
            out.append(chunk, n);
        return out;
    }

private:
    int m_toModule[2] = {-1, -1};
    int m_fromModule[2] = {-1, -1};
};

std::unique_ptr<HostSide> makeHost(Transport transport) {
    if (transport == Transport::LocalSocket)
        return std::make_unique<SocketHost>();
    return std::make_unique<PipeHost>();
}

// The reply as the host reads it.
MethodReply replyOf(const Plain &line) {
    // fromJson() takes the channel's ordered type, so the line is converted by way of its text.
    const Json ordered = Json::parse(line.dump());
    if (ordered.contains("result"))
        return MethodReply::success(JsonLinesMethodChannel::fromJson(ordered["result"]));
    if (ordered.contains("notImplemented"))
        return MethodReply::notImplemented();
    // What is left must be an error with code, message and details present, though message may be
    // null.
    const Json &error = ordered["error"];
    return MethodReply::failure(
        {QString::fromStdString(error["code"].get<std::string>()),
         error["message"].is_null()
             ? std::nullopt
             : std::optional(QString::fromStdString(error["message"].get<std::string>())),
         JsonLinesMethodChannel::fromJson(error["details"])});
}

// Sorted-key text of a JSON value, for comparisons with readable failures.
QString text(const Plain &value) {
    return QString::fromStdString(value.dump());
}

// What the module answers to a line it can't accept: with an id if one could be read from it, and
// without the key if not. badLine(3) is {"error":{"code":"bad-line"},"id":3}.
Plain badLine(std::optional<qint64> id = std::nullopt) {
    Plain line = {{"error", {{"code", "bad-line"}}}};
    if (id)
        line["id"] = *id;
    return line;
}

// A received line with its error message left out, to compare with badLine().
Plain withoutMessage(Plain line) {
    // The parameter is a copy, so the caller can still check the message it received.
    if (line.contains("error") && line["error"].is_object()) {
        line["error"].erase("message");
        line["error"].erase("details");
    }
    return line;
}

} // namespace

// Lets JSON values be data columns, read back with QFETCH.
Q_DECLARE_METATYPE(Plain)

class TestJsonLinesChannel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data();

    void valuesHaveTheirJsonForm_data();
    void valuesHaveTheirJsonForm();
    void valuesWithoutJsonFormAreRefused();

    void hostCallReachesModuleHandler();
    void moduleHandlerOutcomeBecomesReplyLine_data() { addHandlerOutcomeRows(); }
    void moduleHandlerOutcomeBecomesReplyLine();
    void newHandlerReplacesTheOldOne();
    void moduleCallIsAnsweredByHostLine_data();
    void moduleCallIsAnsweredByHostLine();
    void concurrentCallsAreMatchedById();
    void malformedLinesAreAnsweredAndSkipped_data();
    void malformedLinesAreAnsweredAndSkipped();
    void linesAreFramedAcrossAndWithinWrites();
    void overlongLineIsRefusedAndTheNextOneRead();
    void endOfInputFailsWaitingAndLaterCalls();
    void destroyingTheChannelFailsWaitingCallsAndDropsLateReplies();
    void aBurstOfCallsIsHandledOneATurn();
    void aHostThatStopsReadingNeverBlocksAndIsDroppedPastTheBound();
};

// Global rows: Qt Test runs each test function, and each of its own data rows, once for the local
// socket and once for the pipes. The 7 handler outcomes therefore make 14 runs.
void TestJsonLinesChannel::initTestCase_data() {
    QTest::addColumn<Transport>("transport");
    QTest::newRow("local socket") << Transport::LocalSocket;
    QTest::newRow("pipes") << Transport::Pipes;
}

void TestJsonLinesChannel::valuesHaveTheirJsonForm_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("json");
    QTest::newRow("null") << QVariant() << "null";
    QTest::newRow("bool") << QVariant(true) << "true";
    QTest::newRow("int64 min") << QVariant::fromValue(std::numeric_limits<qint64>::min())
                               << "-9223372036854775808";
    // Without the fraction it would be read back as an integer.
    QTest::newRow("whole real stays real") << QVariant(1.0) << "1.0";
    // -0.0 and 0.0 compare as equal, so it is the text comparison that notices a lost sign.
    QTest::newRow("negative zero") << QVariant(-0.0) << "-0.0";
    QTest::newRow("non-ASCII text") << QVariant(QStringLiteral("Grüße 🏃")) << "\"Grüße 🏃\"";
    QTest::newRow("nested") << QVariant(
                                   QVariantMap{{"a", QVariantList{QVariant::fromValue<qint64>(1),
                                                                  QStringLiteral("x")}},
                                               {"b", QVariantMap()}})
                            << R"({"a":[1,"x"],"b":{}})";
}

void TestJsonLinesChannel::valuesHaveTheirJsonForm() {
    QFETCH(QVariant, value);
    QFETCH(QString, json);
    QCOMPARE(QString::fromStdString(JsonLinesMethodChannel::toJson(value).dump()), json);
    const QVariant back = JsonLinesMethodChannel::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(back, value);
    // Comparing variants converts numbers, so 1 and 1.0 would pass as equal; the type ids tell
    // them apart.
    QCOMPARE(back.typeId(), value.typeId());
}

void TestJsonLinesChannel::valuesWithoutJsonFormAreRefused() {
    // The date is inside a list, so refusing has to work at depth and not only on the outermost
    // value.
    for (const QVariant &value :
         {QVariant(QByteArray("x")), QVariant(std::numeric_limits<double>::quiet_NaN()),
          QVariant(std::numeric_limits<double>::infinity()),
          QVariant(QVariantList{QDateTime::currentDateTime()})})
        QVERIFY_THROWS_EXCEPTION(CodecError, JsonLinesMethodChannel::toJson(value));
    // Beyond 64-bit signed range a JSON integer can only arrive as a real.
    QCOMPARE(JsonLinesMethodChannel::fromJson(Json::parse("18446744073709551615")).typeId(),
             QMetaType::Double);
}

void TestJsonLinesChannel::hostCallReachesModuleHandler() {
    QFETCH_GLOBAL(Transport, transport);
    auto host = makeHost(transport);
    QCOMPARE(host->channel().name(), QString::fromLatin1(kHostChannelName));
    QList<MethodCall> received;
    host->channel().setMethodCallHandler([&](MethodCall call) -> QCoro::Task<QVariant> {
        received.append(call);
        co_return QVariant();
    });
    const std::string payload = R"({"apiKey":"k","startingPage":"assessment"})";
    host->send({{"id", 1}, {"method", "getResult"}, {"arguments", payload}});
    // Compared as text with sorted keys, so the order in which the module writes its keys doesn't
    // matter.
    QCOMPARE(text(host->nextLine()), text(Plain{{"id", 1}, {"result", nullptr}}));
    // The payload looks like JSON but was sent as a string, and has to arrive as that same string,
    // unparsed.
    QCOMPARE(received, (QList<MethodCall>{{"getResult", QString::fromStdString(payload)}}));

    // "arguments" may be left out.
    host->send({{"id", 2}, {"method", "getResult"}});
    QCOMPARE(text(host->nextLine()), text(Plain{{"id", 2}, {"result", nullptr}}));
    QCOMPARE(received.last(), (MethodCall{"getResult", {}}));
}

void TestJsonLinesChannel::moduleHandlerOutcomeBecomesReplyLine() {
    QFETCH_GLOBAL(Transport, transport);
    QFETCH(HandlerKind, kind);
    QFETCH(MethodReply, expected);
    auto host = makeHost(transport);
    host->channel().setMethodCallHandler(handlerOf(kind));
    host->send({{"id", 41}, {"method", "getResult"}, {"arguments", "{}"}});
    const Plain line = host->nextLine();
    // replyOf() doesn't look at the id, so it is checked separately.
    QCOMPARE(text(line["id"]), QStringLiteral("41"));
    QCOMPARE(replyOf(line), expected);
}

void TestJsonLinesChannel::newHandlerReplacesTheOldOne() {
    QFETCH_GLOBAL(Transport, transport);
    auto host = makeHost(transport);
    host->channel().setMethodCallHandler(handlerOf(HandlerKind::ReturnsValue));
    host->channel().setMethodCallHandler(handlerOf(HandlerKind::ThrowsStdException));
    host->send({{"id", 1}, {"method", "getResult"}});
    // text() gives JSON text, hence the quotes inside the expected string.
    QCOMPARE(text(host->nextLine()["error"]["code"]), QStringLiteral("\"error\""));
    host->channel().setMethodCallHandler(nullptr);
    host->send({{"id", 2}, {"method", "getResult"}});
    QCOMPARE(text(host->nextLine()), text(Plain{{"id", 2}, {"notImplemented", true}}));
}

void TestJsonLinesChannel::moduleCallIsAnsweredByHostLine_data() {
    QTest::addColumn<Plain>("answer"); // without "id"
    QTest::addColumn<MethodReply>("expected");
    QTest::newRow("result") << Plain{{"result", "thanks"}}
                            << MethodReply::success(QStringLiteral("thanks"));
    QTest::newRow("null result") << Plain{{"result", nullptr}} << MethodReply::success();
    // The details {1} become a JSON array, which comes back as a list holding one qint64.
    QTest::newRow("error") << Plain{{"error",
                                     {{"code", "full"}, {"message", "no room"}, {"details", {1}}}}}
                           << MethodReply::failure({"full", QStringLiteral("no room"),
                                                    QVariantList{QVariant::fromValue<qint64>(1)}});
    // A missing message means no message, not an empty one, and missing details read as null.
    QTest::newRow("error with code only")
        << Plain{{"error", {{"code", "full"}}}} << MethodReply::failure({"full", std::nullopt, {}});
    QTest::newRow("not implemented")
        << Plain{{"notImplemented", true}} << MethodReply::notImplemented();

    // An answer must hold one well-formed outcome. In the rows below there is none, more than one,
    // or one of the wrong form, and the waiting call fails with bad-reply instead of waiting on.
    const auto badReply = MethodReply::failure({"bad-reply", {}, {}});
    QTest::newRow("nothing") << Plain::object() << badReply;
    QTest::newRow("result and error")
        << Plain{{"result", 1}, {"error", {{"code", "x"}}}} << badReply;
    QTest::newRow("error not an object") << Plain{{"error", "x"}} << badReply;
    QTest::newRow("error code not a string") << Plain{{"error", {{"code", 5}}}} << badReply;
    QTest::newRow("error message not a string")
        << Plain{{"error", {{"code", "x"}, {"message", 5}}}} << badReply;
    QTest::newRow("notImplemented false") << Plain{{"notImplemented", false}} << badReply;
}

void TestJsonLinesChannel::moduleCallIsAnsweredByHostLine() {
    QFETCH_GLOBAL(Transport, transport);
    QFETCH(Plain, answer);
    QFETCH(MethodReply, expected);
    auto host = makeHost(transport);
    const std::string usage = R"({"assessmentsStarted":1})";
    auto call = host->channel().invokeMethod("receiveResult", QString::fromStdString(usage));

    const Plain sent = host->nextLine();
    // The channel chooses the id; the test asks only that it is an integer.
    QVERIFY(sent["id"].is_number_integer());
    QCOMPARE(text(sent),
             text(Plain{{"id", sent["id"]}, {"method", "receiveResult"}, {"arguments", usage}}));
    // Copies the id, without which the answer wouldn't be matched to the call.
    answer["id"] = sent["id"];
    host->send(answer);

    try {
        const QVariant value = await(std::move(call));
        // Reached only if the call succeeded; wrapping the value makes the comparison fail when an
        // error was expected.
        QCOMPARE(MethodReply::success(value), expected);
    } catch (const PlatformException &e) {
        QCOMPARE(expected.kind, MethodReply::Kind::Error);
        QCOMPARE(e.code(), expected.error.code);
        // The bad-reply rows give no message or details, so for them the code is all that is
        // compared.
        if (e.code() != "bad-reply") {
            QCOMPARE(e.message(), expected.error.message);
            QCOMPARE(e.details(), expected.error.details);
        }
    } catch (const MissingPluginException &e) {
        QCOMPARE(expected.kind, MethodReply::Kind::NotImplemented);
        QCOMPARE(e.method(), QStringLiteral("receiveResult"));
    }
    // Calls and replies share the stream, and even a malformed reply must not be answered as if it
    // were a bad line.
    QVERIFY2(host->staysQuiet(), "the module answered a reply");
}

void TestJsonLinesChannel::concurrentCallsAreMatchedById() {
    QFETCH_GLOBAL(Transport, transport);
    auto host = makeHost(transport);
    auto first = host->channel().invokeMethod("receiveResult", "one");
    auto second = host->channel().invokeMethod("receiveResult", "two");
    // Lines come out in the order of the calls, so a belongs to first and b to second.
    const Plain a = host->nextLine(), b = host->nextLine();
    QVERIFY(a["id"] != b["id"]);

    // Replies nobody waits for, with and without an id, are dropped without an answer.
    host->send({{"id", 999}, {"result", "stray"}});
    host->send({{"error", {{"code", "bad-line"}}}});
    // Answered in reverse, each with its own argument as the result: matching by order would give
    // "two" to the first call.
    host->send({{"id", b["id"]}, {"result", b["arguments"]}});
    host->send({{"id", a["id"]}, {"result", a["arguments"]}});
    QCOMPARE(await(std::move(first)), QVariant(QStringLiteral("one")));
    QCOMPARE(await(std::move(second)), QVariant(QStringLiteral("two")));
    QVERIFY(host->staysQuiet());

    // A second reply to an answered call is a stray too.
    host->send({{"id", a["id"]}, {"result", "again"}});
    QVERIFY(host->staysQuiet());
}

void TestJsonLinesChannel::malformedLinesAreAnsweredAndSkipped_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<Plain>("expected");
    // Balanced brackets one level deeper than the codec's limit, valid JSON otherwise.
    const QByteArray deep = QByteArray("[").repeated(StandardMethodCodec::kMaxDepth + 1) +
                            QByteArray("]").repeated(StandardMethodCodec::kMaxDepth + 1);
    QTest::newRow("not JSON") << QByteArray("getResult please") << badLine();
    // A line that opens with its id is refused under that id, even when the rest is unreadable.
    QTest::newRow("cut off JSON") << QByteArray(R"({"id": 1, "method": "getRe)") << badLine(1);
    QTest::newRow("invalid UTF-8") << QByteArray("{\"id\":1,\"method\":\"\xff\"}") << badLine(1);
    // A complete object followed by another value: the whole line is refused, and the first part
    // isn't run as a call.
    QTest::newRow("two values") << QByteArray(R"({"id":1,"method":"a"} {})") << badLine(1);
    // The id is in the text but not at the start, and the broken quoting keeps the line from being
    // parsed, so the answer has no id.
    QTest::newRow("id not first") << QByteArray(R"({"method": "getRe, "id": 2)") << badLine();
    QTest::newRow("array") << QByteArray(R"([1, 2])") << badLine();
    QTest::newRow("call without id") << QByteArray(R"({"method": "getResult"})") << badLine();
    // Neither a text id nor a real one counts as an id, so the answers to these two rows carry
    // none.
    QTest::newRow("text id") << QByteArray(R"({"id": "1", "method": "getResult"})") << badLine();
    QTest::newRow("real id") << QByteArray(R"({"id": 1.5, "method": "getResult"})") << badLine();
    // This line parses, so its integer id is known although the method is wrong.
    QTest::newRow("method not a string") << QByteArray(R"({"id": 3, "method": 7})") << badLine(3);
    QTest::newRow("arguments nested too deeply")
        << QByteArray(R"({"id": 4, "method": "getResult", "arguments": )" + deep + "}")
        << badLine(4);
    // 60000 levels, where a reader that recursed once per level could run out of stack.
    QTest::newRow("line nested far too deeply")
        << QByteArray(R"({"id": 5, "method": "getResult", "arguments": )" +
                      QByteArray("[").repeated(60000) + QByteArray("]").repeated(60000) + "}")
        << badLine(5);
}

void TestJsonLinesChannel::malformedLinesAreAnsweredAndSkipped() {
    QFETCH_GLOBAL(Transport, transport);
    QFETCH(QByteArray, line);
    QFETCH(Plain, expected);
    auto host = makeHost(transport);
    int calls = 0;
    host->channel().setMethodCallHandler([&](MethodCall) -> QCoro::Task<QVariant> {
        ++calls;
        co_return QVariant();
    });
    // Not send(), because several of these lines can't be built as JSON values.
    host->writeRaw(line + '\n');
    const Plain answer = host->nextLine();
    QCOMPARE(text(withoutMessage(answer)), text(expected));
    QVERIFY(answer["error"]["message"].is_string());
    QCOMPARE(calls, 0);

    host->send({{"id", 10}, {"method", "getResult"}});
    QCOMPARE(text(host->nextLine()), text(Plain{{"id", 10}, {"result", nullptr}}));
    QCOMPARE(calls, 1);
}

void TestJsonLinesChannel::linesAreFramedAcrossAndWithinWrites() {
    QFETCH_GLOBAL(Transport, transport);
    auto host = makeHost(transport);
    QStringList seen;
    host->channel().setMethodCallHandler([&](MethodCall call) -> QCoro::Task<QVariant> {
        seen.append(call.arguments.toString());
        co_return QVariant();
    });
    // No newline yet, so nothing may be answered.
    host->writeRaw(R"({"id":1,"method":"getResult",)");
    QVERIFY(host->staysQuiet());
    host->writeRaw("\"arguments\":\"a\"}\r\n\n   \n" // CRLF, then blank lines that get no answer
                   R"({"id":2,"method":"getResult","arguments":"b"})"
                   "\n"
                   R"({"id":3,"method":"getResult","arguments":"c"})"
                   "\n");
    // Three answers for three calls; an answer to a blank line would turn up among them or in the
    // quiet check after.
    for (int id : {1, 2, 3})
        QCOMPARE(text(host->nextLine()), text(Plain{{"id", id}, {"result", nullptr}}));
    QCOMPARE(seen, (QStringList{"a", "b", "c"}));
    QVERIFY(host->staysQuiet());
}

void TestJsonLinesChannel::overlongLineIsRefusedAndTheNextOneRead() {
    QFETCH_GLOBAL(Transport, transport);
    auto host = makeHost(transport);
    host->channel().setMethodCallHandler(handlerOf(HandlerKind::ReturnsNothing));
    // The argument alone has kMaxLineBytes characters, so the line is over the limit whatever that
    // constant is.
    const QByteArray longLine = R"({"id":1,"method":"getResult","arguments":")" +
                                QByteArray(JsonLinesMethodChannel::kMaxLineBytes, 'x') + "\"}\n";
    host->writeRaw(longLine);
    host->send({{"id", 2}, {"method", "getResult"}});
    // The id is read from the start of the line, so even a line too long to accept is refused
    // under its own id. A null result here would mean the limit was not applied.
    QCOMPARE(text(withoutMessage(host->nextLine())), text(badLine(1)));
    QCOMPARE(text(host->nextLine()), text(Plain{{"id", 2}, {"result", nullptr}}));
    QVERIFY(host->staysQuiet());
}

void TestJsonLinesChannel::endOfInputFailsWaitingAndLaterCalls() {
    QFETCH_GLOBAL(Transport, transport);
    auto host = makeHost(transport);
    QSignalSpy closed(&host->channel(), &JsonLinesMethodChannel::inputClosed);
    auto waiting = host->channel().invokeMethod("receiveResult", "{}");
    // Taking the line shows the call has been sent and is only lacking its reply.
    QVERIFY(host->nextLine().is_object());
    host->closeWriting();

    // wait() needs the signal to come after it starts, so nothing that runs the event loop may go
    // between closing and this.
    QVERIFY(closed.wait(5000));
    QVERIFY(host->channel().isInputClosed());
    auto later = host->channel().invokeMethod("receiveResult", "{}");
    for (auto *task : {&waiting, &later}) {
        try {
            await(std::move(*task));
            QFAIL("the call did not fail");
        } catch (const PlatformException &e) {
            QCOMPARE(e.code(), QString::fromLatin1(kChannelClosedCode));
        }
    }
    // Counted last, to show that neither the later call nor the loop turns since have emitted it
    // again.
    QCOMPARE(closed.count(), 1);
}

// A thousand calls in one write: each runs on a turn of its own, so what a call leaves for the
// loop to clean up (deleteLater) is gone before the next one starts, and all are answered in order.
void TestJsonLinesChannel::aBurstOfCallsIsHandledOneATurn() {
    QFETCH_GLOBAL(Transport, transport);
    auto host = makeHost(transport);
    int alive = 0, mostAlive = 0;
    QList<qint64> order;
    host->channel().setMethodCallHandler([&](MethodCall call) -> QCoro::Task<QVariant> {
        order << call.arguments.toLongLong();
        // Deleted when control is back in the event loop. If two calls ran in the same turn, the
        // first object would still be there and alive would reach 2.
        auto *leftover = new QObject;
        ++alive;
        mostAlive = std::max(mostAlive, alive);
        connect(leftover, &QObject::destroyed, [&] { --alive; });
        leftover->deleteLater();
        co_return QVariant();
    });
    QByteArray burst;
    for (int id = 1; id <= 1000; ++id)
        burst += QByteArray(R"({"id":)") + QByteArray::number(id) +
                 R"(,"method":"getResult","arguments":)" + QByteArray::number(id) + "}\n";
    host->writeRaw(burst);
    for (int id = 1; id <= 1000; ++id)
        QCOMPARE(host->nextLine()["id"].get<int>(), id);
    QCOMPARE(order.size(), 1000);
    QCOMPARE(order.last(), 1000);
    QCOMPARE(mostAlive, 1);
}

// The host takes nothing from its end of the pipe: writing never waits for it, what is not taken
// piles up in the channel, and past the bound the host counts as gone.
void TestJsonLinesChannel::aHostThatStopsReadingNeverBlocksAndIsDroppedPastTheBound() {
    QFETCH_GLOBAL(Transport, transport);
    if (transport != Transport::Pipes)
        QSKIP("a socket device buffers for itself");
    auto host = makeHost(transport);
    QSignalSpy closed(&host->channel(), &JsonLinesMethodChannel::inputClosed);
    // One call is a little over 1 MiB on the wire, since x takes one byte in UTF-8.
    const QString big(1024 * 1024, QLatin1Char('x'));
    // A blocking write would hang here: nobody ever reads the pipe.
    std::vector<QCoro::Task<QVariant>> calls;
    // The loop runs no events itself, so it ends early only if invokeMethod() emits inputClosed
    // when the bound is passed. The 200 keeps it from going on for ever.
    while (closed.isEmpty() && calls.size() < 200)
        calls.push_back(host->channel().invokeMethod("receiveResult", big));
    QCOMPARE(closed.count(), 1);
    QVERIFY(calls.size() > 60); // about 64 MiB were kept for the host first
    // Dropping the host also discards what was kept for it.
    QCOMPARE(host->channel().pendingOutputBytes(), 0);
    // This covers the calls whose lines were still buffered as well as the one that went past the
    // bound.
    for (auto &call : calls) {
        try {
            await(std::move(call));
            QFAIL("the call did not fail");
        } catch (const PlatformException &e) {
            QCOMPARE(e.code(), QString::fromLatin1(kChannelClosedCode));
        }
    }
}

void TestJsonLinesChannel::destroyingTheChannelFailsWaitingCallsAndDropsLateReplies() {
    QFETCH_GLOBAL(Transport, transport);
    auto host = makeHost(transport);
    bool handlerStarted = false, handlerFinished = false;
    host->channel().setMethodCallHandler([&](MethodCall) -> QCoro::Task<QVariant> {
        handlerStarted = true;
        co_await QCoro::sleepFor(20ms);
        handlerFinished = true;
        co_return QVariant();
    });
    host->send({{"id", 1}, {"method", "getResult"}});
    auto waiting = host->channel().invokeMethod("receiveResult", "{}");
    // The module's own call comes first, as the handler for id 1 needs 20 ms before it replies.
    QVERIFY(host->nextLine().is_object());
    QTRY_VERIFY(handlerStarted);
    // Takes the channel and its streams away with a call open in each direction.
    host.reset();
    QVERIFY(waiting.isReady()); // at once, not from the event loop

    try {
        await(std::move(waiting));
        QFAIL("the call did not fail");
    } catch (const PlatformException &e) {
        QCOMPARE(e.code(), QString::fromLatin1(kChannelClosedCode));
    }
    // The handler writes to locals of this test, so the test waits for it before returning.
    QTRY_VERIFY(handlerFinished); // its reply has nowhere to go
}

QTEST_GUILESS_MAIN(TestJsonLinesChannel)
#include "tst_json_lines_channel.moc"
