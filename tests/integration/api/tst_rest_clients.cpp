// NuvraApi, its resources and the general client against real servers on 127.0.0.1.

#include "await_task.h"
#include "test_servers.h"

#include "api/http_client.h"
#include "api/nuvra_api.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

using namespace nuvra;
using namespace std::chrono_literals;
using namespace nuvra::testing;
using Behaviour = RawServer::Behaviour;

// Runs the REST clients against real sockets on loopback and checks both what leaves the client
// and what comes back. Most checks are tables: a slot ending in _data fills rows, and Qt Test runs
// the slot of the same name once per row. A test starts its own server, builds a client on the
// shared m_network and drives the task with awaitTask or TaskWatch. RecordingServer serves tests
// that need parsed requests, RawServer those that need exact wire bytes or a broken, slow or
// endless answer. start() turns a Call into a running task, so one test body can cover several
// operations. The metatype declarations let the enum and the optional size travel through table
// columns.
Q_DECLARE_METATYPE(RawServer::Behaviour)
Q_DECLARE_METATYPE(std::optional<qsizetype>)

namespace {

// Cuts off the body, so that header checks cannot match bytes in it. The cut falls before the
// blank line's first CR, which leaves the last header line without its own CR.
QByteArray headOf(const QByteArray &request) {
    return request.left(request.indexOf("\r\n\r\n"));
}

// Gives the configuration request the same task type as the other calls, so it fits into the
// tables. The empty response is only a placeholder: the tables that use this expect failures, and
// an exception from getConfiguration passes through the co_await to the caller.
QCoro::Task<HttpResponse> viaConfiguration(NuvraApi &api) {
    co_await api.configurationResource().getConfiguration();
    co_return HttpResponse{};
}

// Which operation a table row exercises.
enum class Call { Get, GetWithQuery, Post, GeneralGet, GeneralPost, Configuration };

// Sends the operation and hands back its task. The NuvraApi goes into the caller's `keep`, which
// holds it while the task is awaited. This is a plain function, not a coroutine, so query, body
// and the temporary general client are destroyed on return, while the request may still be under
// way; the calls must not need them after that.
QCoro::Task<HttpResponse> start(Call call, const QString &key, const QString &baseUrl,
                                const std::shared_ptr<QNetworkAccessManager> &network,
                                std::unique_ptr<NuvraApi> &keep, HttpLimits limits = {}) {
    keep = std::make_unique<NuvraApi>(key, baseUrl, network, limits);
    // Values that break if they are not escaped: "u 1&x=y" must go out as u%201%26x%3Dy, since a
    // bare & would begin another parameter. The list repeats its key, giving tags=a&tags=%C3%A9,
    // with é as its two UTF-8 bytes.
    const QueryParameters query{{"user_id", QString("u 1&x=y")}, {"tags", QStringList{"a", "é"}}};
    const QByteArray body = R"({"name":"Jürgen"})";
    switch (call) {
    case Call::Get:
        return keep->get("/api/v1/assessments");
    case Call::GetWithQuery:
        return keep->get("/api/v1/assessment_values", query);
    case Call::Post:
        return keep->post("/api/v1/events", body);
    case Call::GeneralGet:
        return makeHttpClient(key, baseUrl, network, limits).get("/api/v1/x", query);
    case Call::GeneralPost:
        return makeHttpClient(key, baseUrl, network, limits).post("/api/v1/x", body);
    // Leaves the switch for the return below it, which adapts the different result type.
    case Call::Configuration:
        break;
    }
    return viaConfiguration(*keep);
}

// Content-Length counts bytes, not characters, so "{}" announces 2. The stall and size tests rely
// on this number being exact.
QByteArray answerWithBody(const QByteArray &body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Sends the body as one chunk with its size in hexadecimal, 3e8 for 1000 bytes, followed by the
// zero chunk that ends it. No total length is announced, so a client can find out that the body is
// too large only by counting.
QByteArray chunkedAnswer(const QByteArray &body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n"
           "Connection: close\r\n\r\n" +
           QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n";
}

// Kept in lower case, because the check lowers each received name before looking it up.
const QSet<QByteArray> headersQtAdds{
    "host", "content-length", "connection", "accept-encoding", "accept-language", "user-agent"};

} // namespace

class TestRestClients : public QObject {
    Q_OBJECT

    std::shared_ptr<QNetworkAccessManager> m_network;

private slots:
    // Runs before each table row as well as each plain test. A new manager means that no cookie,
    // open connection or unfinished reply of an earlier row can affect the next, which the checks
    // that count the manager's replies depend on.
    void init() { m_network = std::make_shared<QNetworkAccessManager>(); }
    void cleanup() { m_network.reset(); }

    // Pins down how the two clients build a URL. NuvraApi replaces the path of the base URL and
    // keeps its query unless the call has parameters of its own; the general client appends to the
    // base path.
    void requestAsTheServerSeesIt_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("basePath");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");

        // In the order given.
        const QString encodedQuery = "user_id=u%201%26x%3Dy&tags=a&tags=%C3%A9";
        // Must stay byte for byte what start() sends, just as encodedQuery must match its
        // parameters. The ü has to arrive as raw UTF-8, not as a JSON escape.
        const QByteArray json = R"({"name":"Jürgen"})";
        QTest::newRow("get keeps the base query, drops the base path")
            << Call::Get << "/base?tenant=7" << QByteArray("GET") << "/api/v1/assessments"
            << "tenant=7" << QByteArray() << QByteArray();
        QTest::newRow("get with parameters replaces the query")
            << Call::GetWithQuery << "/base?tenant=7" << QByteArray("GET")
            << "/api/v1/assessment_values" << encodedQuery << QByteArray() << QByteArray();
        QTest::newRow("post sends JSON and keeps the base query")
            << Call::Post << "/base?tenant=7" << QByteArray("POST") << "/api/v1/events"
            << "tenant=7" << QByteArray("application/json") << json;
        QTest::newRow("general get keeps the base path")
            << Call::GeneralGet << "/base" << QByteArray("GET") << "/base/api/v1/x" << encodedQuery
            << QByteArray() << QByteArray();
        // The base ends in a slash here, and the expected path shows that joining does not double
        // it.
        QTest::newRow("general post")
            << Call::GeneralPost << "/base/" << QByteArray("POST") << "/base/api/v1/x"
            << "" << QByteArray("application/json") << json;
    }
    void requestAsTheServerSeesIt() {
        QFETCH(Call, call);
        QFETCH(QString, basePath);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);

        RecordingServer server;
        std::unique_ptr<NuvraApi> api;
        const auto outcome = awaitTask(start(call, "key-1", server.url(basePath), m_network, api));
        QVERIFY(outcome.finished);
        QVERIFY(!outcome.error);
        // One call must cause exactly one request. QCOMPARE returns from the test on failure, so
        // first() below is not reached with an empty list.
        QCOMPARE(server.seen.size(), 1);

        const SeenRequest &seen = server.seen.first();
        QCOMPARE(seen.method, method);
        QCOMPARE(seen.path, path);
        QCOMPARE(seen.query, query);
        QCOMPARE(seen.header("Authorization"), std::optional<QByteArray>("Apikey key-1"));
        // A missing header counts as empty here, which is how the GET rows state that no
        // Content-Type is sent.
        QCOMPARE(seen.header("Content-Type").value_or(QByteArray()), contentType);
        QCOMPARE(seen.body, body);
        // Anything beyond the two headers the client sets must be on the list of Qt's own, so a
        // header added by accident fails here and is printed by name.
        for (const auto &[name, value] : seen.headers) {
            const QByteArray lower = name.toLower();
            if (lower != "authorization" && lower != "content-type")
                QVERIFY2(headersQtAdds.contains(lower), name.constData());
        }
    }

    // Uses RawServer because name case and trailing spaces matter here, and a parsed request no
    // longer shows them.
    void headerBytesOnTheWire_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArrayList>("lines");

        // An empty key leaves the trailing space: servers that trim header values (QHttpServer
        // does) see "Apikey", but what is sent is "Apikey ".
        QTest::newRow("get") << Call::Get << QByteArrayList{"Authorization: Apikey "};
        QTest::newRow("post") << Call::Post
                              << QByteArrayList{"Authorization: Apikey ",
                                                "content-type: application/json"};
        QTest::newRow("general client, lower-case name")
            << Call::GeneralGet << QByteArrayList{"authorization: Apikey "};
    }
    void headerBytesOnTheWire() {
        QFETCH(Call, call);
        QFETCH(QByteArrayList, lines);

        RawServer server(Behaviour::Answer);
        std::unique_ptr<NuvraApi> api;
        const auto outcome = awaitTask(start(call, "", server.url(), m_network, api));
        QVERIFY(outcome.finished && !outcome.error);
        QCOMPARE(server.received.size(), 1);
        // Splitting at LF leaves a CR at the end of every line but the last, so the comparison
        // adds one. Whole lines are compared, so a lost trailing space or a different letter case
        // fails. An expected line must therefore not be the last header of the request.
        const QByteArrayList sent = headOf(server.received.first()).split('\n');
        for (const QByteArray &line : lines)
            QVERIFY2(sent.contains(line + '\r'), line.constData());
    }

    // A key holding a line break would end the Authorization header early and begin a second one.
    // The request must fail as a NetworkError before anything is sent.
    void headerValueCannotInjectHeaders() {
        RecordingServer server;
        NuvraApi api("key\r\nX-Injected: 1", server.url(), m_network);
        const auto outcome = awaitTask(api.get("/api/v1/assessments"));
        QVERIFY(outcome.finished);
        QVERIFY(outcome.errorAs<NetworkError>());
        // The header value contains the key, so the error text must not repeat it.
        QVERIFY(!QString(outcome.errorAs<NetworkError>()->what()).contains("X-Injected"));
        // Lets the event loop deliver a request that was sent in spite of the error. Without this
        // pause the list could be empty just because the server had not run yet.
        QTest::qWait(50);
        QVERIFY(server.seen.isEmpty());
    }

    void statusesAreAnswersNotErrors_data() {
        QTest::addColumn<int>("status");
        // Qt files these under different error codes of its own; all of them are answers.
        for (int status : {201, 204, 299, 400, 401, 403, 404, 405, 407, 409, 410, 418, 422, 429,
                           500, 501, 503, 599})
            QTest::addRow("%d", status) << status;
    }
    void statusesAreAnswersNotErrors() {
        QFETCH(int, status);
        RecordingServer server;
        server.status = status;
        // HTTP allows no content with a 204, so the server sends none and the comparison below
        // expects an empty body.
        server.body = status == 204 ? QByteArray() : QByteArray("body é");
        NuvraApi api("k", server.url(), m_network);
        const auto outcome = awaitTask(api.get("/api/v1/x"));
        QVERIFY(outcome.finished);
        QVERIFY(!outcome.error);
        // The outcome holds either a value or an error once finished, so after the two checks
        // above the optional can be dereferenced.
        QCOMPARE(outcome.value->statusCode, status);
        QCOMPARE(outcome.value->body, server.body);
        QCOMPARE(outcome.value->header("content-type"),
                 std::optional<QByteArray>("application/json; charset=utf-8"));
    }

    void redirectsAndCookiesAreLeftAlone() {
        RawServer server(Behaviour::Answer);
        server.answer = "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nSet-Cookie: session=1\r\n"
                        "Content-Length: 5\r\nConnection: close\r\n\r\nmoved";
        NuvraApi api("k", server.url(), m_network);
        const auto first = awaitTask(api.get("/api/v1/x"));
        QVERIFY(first.finished && !first.error);
        QCOMPARE(first.value->statusCode, 302);
        QCOMPARE(first.value->body, QByteArray("moved"));
        // RawServer keeps one entry per connection, and each answer closes its connection.
        // Location points back to the same server, so a followed redirect would show up as a
        // second entry.
        QCOMPARE(server.received.size(), 1);

        // Goes through the same network manager on purpose: had it stored session=1 from the first
        // answer, it would send the cookie with this request.
        QVERIFY(awaitTask(api.get("/api/v1/x")).finished);
        QCOMPARE(server.received.size(), 2);
        QVERIFY(!headOf(server.received[1]).toLower().contains("cookie"));
    }

    // Each row expects either a result or an error; an empty error text selects the success
    // branch. The messages name /theme/ while the request goes to /api/v1/sdk_configuration, and
    // the test pins both, so changing one does not call for changing the other.
    void configuration_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("result"); // the configuration, or "none"
        QTest::addColumn<QString>("error");

        // The result is compared as dumped text, so the expected value has no spaces. Here
        // startingPage must stay ahead of "a", so the parsed value has to keep the order of its
        // keys instead of sorting them.
        QTest::newRow("200 object")
            << 200 << QByteArray(R"({"success":true,"result":{"startingPage":"x","a":[1]}})")
            << QByteArray(R"({"startingPage":"x","a":[1]})") << QString();
        // A 404 means that there is no configuration, which is an empty optional and not an
        // exception.
        QTest::newRow("404 is none")
            << 404 << QByteArray(R"({"error_message":"none"})") << QByteArray("none") << QString();
        // Only 200 counts as success for a resource; another 2xx status is reported like a
        // failure, with its body quoted.
        QTest::newRow("201 is a status error")
            << 201 << QByteArray("created") << QByteArray()
            << "GET /theme/ returned status 201 with the following response: \"created\"";
        QTest::newRow("500 is a status error")
            << 500 << QByteArray(R"({"error_message":"ü"})") << QByteArray()
            << "GET /theme/ returned status 500 with the following response: "
               "\"{\"error_message\":\"ü\"}\"";
        QTest::newRow("200 not JSON")
            << 200 << QByteArray("<html>hi</html>") << QByteArray()
            << "GET /theme/ returned invalid response \"<html>hi</html>\"";
        QTest::newRow("200 result null")
            << 200 << QByteArray(R"({"result":null})") << QByteArray()
            << "GET /theme/ returned invalid response \"{\"result\":null}\"";
        QTest::newRow("200 result array")
            << 200 << QByteArray(R"({"result":[]})") << QByteArray()
            << "GET /theme/ returned invalid response \"{\"result\":[]}\"";
        QTest::newRow("200 without result")
            << 200 << QByteArray(R"({"success":true})") << QByteArray()
            << "GET /theme/ returned invalid response \"{\"success\":true}\"";
        // Large answers are read on a worker thread: the same value, the same errors.
        const QByteArray large = "{\"a\":\"" + QByteArray(300 * 1024, 'x') + "\"}";
        QTest::newRow("200 object, large")
            << 200 << QByteArray(R"({"result":)") + large + "}" << large << QString();
        // A complete object followed by one stray bracket, so the parser has to read to the very
        // end before it can fail.
        QTest::newRow("200 not JSON, large")
            << 200 << large + "]" << QByteArray()
            << "GET /theme/ returned invalid response \"" + QString::fromLatin1(large) + "]\"";
        // This one is valid JSON of the wrong kind, so it passes the parser and must be turned
        // down by the check on the type of result.
        QTest::newRow("200 result array, large")
            << 200 << QByteArray(R"({"result":[)") + large + "]}" << QByteArray()
            << "GET /theme/ returned invalid response \"{\"result\":[" +
                   QString::fromLatin1(large) + "]}\"";
        // The brackets balance, so the syntax is valid and only the depth can be the reason to
        // refuse it. Code that recurses once per level could run out of stack on such a body,
        // either when parsing or when freeing the value.
        const QByteArray deep = R"({"result":{"workout_categories":)" +
                                QByteArray("[").repeated(60000) + QByteArray("]").repeated(60000) +
                                "}}";
        QTest::newRow("200 nested 60000 deep")
            << 200 << deep << QByteArray()
            << "GET /theme/ returned invalid response \"" + QString::fromLatin1(deep) + '"';
    }
    void configuration() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, result);
        QFETCH(QString, error);

        RecordingServer server;
        server.status = status;
        server.body = body;
        NuvraApi api("k", server.url("/base?tenant=1"), m_network);
        // Compares addresses: the accessor must return the same object on each call, not a new
        // one.
        QCOMPARE(&api.configurationResource(), &api.configurationResource());
        const auto outcome = awaitTask(api.configurationResource().getConfiguration());
        QVERIFY(outcome.finished);
        QCOMPARE(server.seen.size(), 1);
        QCOMPARE(server.seen[0].method, QByteArray("GET"));
        QCOMPARE(server.seen[0].path, QString("/api/v1/sdk_configuration"));
        if (!error.isEmpty()) {
            QVERIFY(outcome.errorAs<ApiClientError>());
            QCOMPARE(outcome.errorAs<ApiClientError>()->message(), error);
        } else {
            QVERIFY(!outcome.error);
            const std::optional<Json> &configuration = *outcome.value;
            // An empty optional is written as "none", which cannot be confused with a dumped
            // object.
            QCOMPARE(configuration ? configuration->dump() : std::string("none"),
                     result.toStdString());
        }
    }

    void events_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // A successful answer's body is not read, so a body that is not JSON does not matter.
        QTest::newRow("200") << 200 << QString();
        QTest::newRow("201") << 201
                             << "POST /api/v1/events returned status 201 with the following "
                                "response: \"not json\"";
        QTest::newRow("401") << 401
                             << "POST /api/v1/events returned status 401 with the following "
                                "response: \"not json\"";
    }
    void events() {
        QFETCH(int, status);
        QFETCH(QString, error);

        RecordingServer server;
        server.status = status;
        server.body = "not json";
        NuvraApi api("k", server.url(), m_network);
        QCOMPARE(&api.eventsResource(), &api.eventsResource());
        // The user ID is empty and the other fields are left unset on purpose. The body check
        // below shows that an empty string is sent as such and that unset fields go out as null
        // instead of being dropped.
        const UserEvent event{.userId = "", .name = "assessment_started"};
        const auto outcome = awaitTask(api.eventsResource().submitEvent(event));
        QVERIFY(outcome.finished);
        QCOMPARE(server.seen.size(), 1);
        QCOMPARE(server.seen[0].method, QByteArray("POST"));
        QCOMPARE(server.seen[0].path, QString("/api/v1/events"));
        QCOMPARE(server.seen[0].header("content-type"),
                 std::optional<QByteArray>("application/json"));
        // Compared as bytes, so the order of the fields is part of what is checked.
        QCOMPARE(server.seen[0].body,
                 QByteArray(R"({"user_id":"","name":"assessment_started","ref_type":null,)"
                            R"("ref_id":null,"properties":null})"));
        if (error.isEmpty()) {
            QVERIFY(!outcome.error);
        } else {
            QVERIFY(outcome.errorAs<ApiClientError>());
            QCOMPARE(outcome.errorAs<ApiClientError>()->message(), error);
        }
    }

    // Unlike the resources, the general client accepts the whole 2xx range, so 204 and 299 return
    // normally. The 302 row shows that a redirect counts as a failure here.
    void generalClientStatuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("throws");
        QTest::newRow("200") << 200 << false;
        QTest::newRow("204") << 204 << false;
        QTest::newRow("299") << 299 << false;
        QTest::newRow("302") << 302 << true;
        QTest::newRow("404") << 404 << true;
        QTest::newRow("500") << 500 << true;
    }
    void generalClientStatuses() {
        QFETCH(int, status);
        QFETCH(bool, throws);
        RecordingServer server;
        server.status = status;
        server.body = status == 204 ? QByteArray() : QByteArray(R"({"error_message":"x"})");
        const HttpClient client = makeHttpClient("k", server.url("/base"), m_network);
        const auto outcome = awaitTask(client.get("/api/v1/movement_health/score"));
        QVERIFY(outcome.finished);
        QCOMPARE(server.seen.size(), 1);
        QCOMPARE(server.seen[0].path, QString("/base/api/v1/movement_health/score"));
        if (throws) {
            const auto error = outcome.errorAs<HttpClientError>();
            QVERIFY(error);
            QCOMPARE(error->statusCode(), status);
            // The exception carries the whole response, so a caller can still read the body of an
            // error answer.
            QCOMPARE(error->response().body, server.body);
        } else {
            QVERIFY(!outcome.error);
            QCOMPARE(outcome.value->statusCode, status);
            QCOMPARE(outcome.value->body, server.body);
        }
    }

    // The general client's callers read the envelope themselves, through decodeJsonBody.
    void generalClientBodiesDecodeWithinTheNestingLimit_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("envelope")
            << QByteArray(R"({"success":true,"result":{"score":70},"error_message":null})") << true;
        QTest::newRow("not JSON") << QByteArray("<html>") << false;
        QTest::newRow("nested 60000 deep")
            << QByteArray(R"({"result":)") + QByteArray("[").repeated(60000) +
                   QByteArray("]").repeated(60000) + "}"
            << false;
    }
    void generalClientBodiesDecodeWithinTheNestingLimit() {
        QFETCH(QByteArray, body);
        QFETCH(bool, decodes);
        RecordingServer server;
        server.body = body;
        const auto outcome =
            awaitTask(makeHttpClient("k", server.url(), m_network).get("/api/v1/x"));
        // The request succeeds whatever the body holds; a bad body only surfaces when
        // decodeJsonBody reads it.
        QVERIFY(outcome.finished && !outcome.error);
        if (decodes)
            QVERIFY(decodeJsonBody(*outcome.value) == Json::parse(body.toStdString()));
        else
            QVERIFY_THROWS_EXCEPTION(JsonError, decodeJsonBody(*outcome.value));
    }

    void failedTransfersAreNetworkErrors_data() {
        QTest::addColumn<Behaviour>("behaviour");
        QTest::addColumn<Call>("call");

        const std::pair<const char *, Call> calls[] = {{"get", Call::Get},
                                                       {"configuration", Call::Configuration},
                                                       {"post", Call::Post},
                                                       {"general get", Call::GeneralGet}};
        for (const auto &[name, call] : calls) {
            QTest::addRow("reset, %s", name) << Behaviour::Reset << call;
            // The server promises 100 bytes and closes after 25, so the client must notice the
            // shortfall and not return what it has as a complete answer.
            QTest::addRow("truncated body, %s", name) << Behaviour::Truncate << call;
            QTest::addRow("not HTTP, %s", name) << Behaviour::Garbage << call;
        }
    }
    void failedTransfersAreNetworkErrors() {
        QFETCH(Behaviour, behaviour);
        QFETCH(Call, call);

        RawServer server(behaviour);
        std::unique_ptr<NuvraApi> api;
        const auto outcome = awaitTask(start(call, "k", server.url(), m_network, api));
        QVERIFY(outcome.finished);
        // No partial answer may come out along with the error.
        QVERIFY(!outcome.value);
        QVERIFY2(outcome.errorAs<NetworkError>(), "expected a NetworkError");
        QVERIFY(!outcome.errorAs<NetworkError>()->message().isEmpty());
        // Shows that the client did connect, so the error stems from the server's behaviour and
        // not from a failed connection. It asks for at least one connection, not exactly one.
        QVERIFY(!server.received.isEmpty());
    }

    void unreachableBackendIsNetworkError_data() {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QNetworkReply::NetworkError>("code");
        // closedPort() lets the system choose a port and then releases it, so the URL is valid and
        // only connecting fails. The row assumes that nothing else takes the port before the test
        // runs.
        QTest::newRow("connection refused")
            << QStringLiteral("http://127.0.0.1:%1").arg(closedPort())
            << QNetworkReply::ConnectionRefusedError;
        QTest::newRow("empty base URL") << QString() << QNetworkReply::ProtocolUnknownError;
        QTest::newRow("no scheme") << QString("127.0.0.1:1") << QNetworkReply::ProtocolUnknownError;
    }
    void unreachableBackendIsNetworkError() {
        QFETCH(QString, baseUrl);
        QFETCH(QNetworkReply::NetworkError, code);
        NuvraApi api("k", baseUrl, m_network);
        // Both clients must report the same Qt error code for the same base URL.
        for (auto outcome : {awaitTask(api.get("/api/v1/x")),
                             awaitTask(makeHttpClient("k", baseUrl, m_network).get("/api/v1/x"))}) {
            QVERIFY(outcome.finished);
            QVERIFY(outcome.errorAs<NetworkError>());
            QCOMPARE(outcome.errorAs<NetworkError>()->code(), code);
        }
        const auto configuration = awaitTask(api.configurationResource().getConfiguration());
        QCOMPARE(configuration.errorAs<NetworkError>()->code(), code);
    }

    // Within the limit a stalled request waits until someone aborts it, and the client may go
    // away meanwhile, also under a task nobody awaits.
    void stalledRequestWaitsUntilAborted() {
        RawServer server(Behaviour::Stall);
        auto api = std::make_unique<NuvraApi>("k", server.url(), m_network);
        // Watched with TaskWatch, not awaitTask, because the test has to wait several times and
        // act in between.
        TaskWatch watch(api->configurationResource().getConfiguration());
        api->eventsResource().submitEvent({.userId = "u", .name = "workout_started"});
        // An entry in received appears as soon as a connection opens, so its count alone does not
        // prove that a request has arrived; the bytes must be there too.
        const auto bothArrived = [&] {
            return server.received.size() == 2 && !server.received[0].isEmpty() &&
                   !server.received[1].isEmpty();
        };
        QTRY_VERIFY(bothArrived());

        // Together with the wait after the reset this takes about 600 ms, so the default stall
        // limit has to be longer or the request would end by itself.
        QVERIFY(!watch.wait(std::chrono::milliseconds(500)).finished);
        api.reset();
        QVERIFY(!watch.wait(std::chrono::milliseconds(100)).finished);

        // The replies are children of the manager, which gives the test a handle on them once the
        // client is gone. Two of them means that the event whose task was dropped is still under
        // way as well.
        const auto replies = m_network->findChildren<QNetworkReply *>();
        QCOMPARE(replies.size(), 2);
        for (QNetworkReply *reply : replies)
            reply->abort();
        const auto &outcome = watch.wait();
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.errorAs<NetworkError>()->code(), QNetworkReply::OperationCanceledError);
        // Both replies must be freed, also the one nobody awaits. Deferred deletion needs the
        // event loop, so the check is retried.
        QTRY_VERIFY(m_network->findChildren<QNetworkReply *>().isEmpty());
    }

    // A backend that takes the request and then says nothing, or stops half-way, fails every
    // kind of request once nothing has moved for the limit.
    void stalledRequestsFailAfterTheLimit_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<std::optional<qsizetype>>("stopAfter"); // none: no answer at all

        // The answer without its two body bytes, that is, the head with its blank line. Stopping
        // at this size sends no body at all; one byte more sends "{" and leaves the announced
        // second byte missing.
        const QByteArray headers = answerWithBody("{}").left(answerWithBody("{}").size() - 2);
        const std::pair<const char *, Call> calls[] = {{"get", Call::Get},
                                                       {"configuration", Call::Configuration},
                                                       {"post", Call::Post},
                                                       {"general get", Call::GeneralGet},
                                                       {"general post", Call::GeneralPost}};
        for (const auto &[name, call] : calls) {
            QTest::addRow("no answer, %s", name) << call << std::optional<qsizetype>();
            QTest::addRow("head only, %s", name)
                << call << std::optional<qsizetype>(headers.size());
            QTest::addRow("half the body, %s", name)
                << call << std::optional<qsizetype>(headers.size() + 1);
        }
    }
    void stalledRequestsFailAfterTheLimit() {
        QFETCH(Call, call);
        QFETCH(std::optional<qsizetype>, stopAfter);

        RawServer server(stopAfter ? Behaviour::Trickle : Behaviour::Stall);
        server.answer = answerWithBody("{}");
        // The head still goes out in one piece, and the body follows one byte at a time. In the
        // half-body rows the server sends the head, then "{" 50 ms later, and then falls silent
        // with the connection open.
        server.chunkBytes = 1;
        server.stopAfterBytes = stopAfter;
        std::unique_ptr<NuvraApi> api;
        QElapsedTimer elapsed;
        elapsed.start();
        const auto outcome =
            awaitTask(start(call, "k", server.url(), m_network, api, {.stallTimeout = 300ms}));
        QVERIFY(outcome.finished);
        const auto error = outcome.errorAs<NetworkError>();
        QVERIFY2(error, "expected a NetworkError");
        // Shows that the request failed after waiting and not at once. The bound lies below the
        // 300 ms limit to leave room for a timer that fires slightly early.
        QVERIFY2(elapsed.elapsed() >= 250, qPrintable(error->message()));
        QCOMPARE(error->code(), QNetworkReply::TimeoutError);
        QTRY_VERIFY(m_network->findChildren<QNetworkReply *>().isEmpty());
    }

    // The limit is on silence, not on the whole answer: one that keeps coming, slower than the
    // limit in all, arrives whole.
    void slowAnswerThatKeepsComingArrives() {
        RawServer server(Behaviour::Trickle);
        const QByteArray body = R"({"result":{"startingPage":"assessment"}})";
        server.answer = answerWithBody(body);
        // The 40-byte body goes out in ten pieces, 100 ms apart, after the head. Each gap is well
        // under the 400 ms limit, but the last piece leaves after about 1000 ms, so a limit on the
        // whole transfer would cut it off. The check for more than 800 ms confirms that the answer
        // really was that slow.
        server.chunkBytes = 4;
        server.chunkInterval = 100ms;
        std::unique_ptr<NuvraApi> api;
        QElapsedTimer elapsed;
        elapsed.start();
        const auto outcome =
            awaitTask(start(Call::Get, "k", server.url(), m_network, api, {.stallTimeout = 400ms}));
        QVERIFY(outcome.finished);
        QVERIFY2(!outcome.error, "the answer was cut off");
        QVERIFY(elapsed.elapsed() > 800);
        QCOMPARE(outcome.value->body, body);
    }

    void answersOverTheLimitAreRefused_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QByteArray>("body"); // what arrives when not refused

        // Two quotes and 998 letters make exactly the 1000 bytes allowed below; the next value has
        // 1001. Both are valid JSON, so only their size tells them apart.
        const QByteArray atLimit = QByteArray("\"") + QByteArray(998, 'a') + '"';
        const QByteArray overLimit = QByteArray("\"") + QByteArray(999, 'a') + '"';
        QTest::newRow("announced, at the limit") << answerWithBody(atLimit) << false << atLimit;
        QTest::newRow("announced, one byte over")
            << answerWithBody(overLimit) << true << QByteArray();
        // The chunk framing brings the bytes sent after the head above 1000, so this row passes
        // only if the body alone is counted.
        QTest::newRow("chunked, at the limit") << chunkedAnswer(atLimit) << false << atLimit;
        QTest::newRow("chunked, one byte over") << chunkedAnswer(overLimit) << true << QByteArray();
        // Refused on the header alone; the body never comes (the server stalls).
        QTest::newRow("announces 50 MB")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 52428800\r\n\r\n[") << true
            << QByteArray();
        // What follows the announced length is not part of the answer.
        QTest::newRow("announces less than it sends")
            << answerWithBody(QByteArray(3 * 1024 * 1024, ' ')).replace("3145728", "2") << false
            << QByteArray("  ");
    }
    void answersOverTheLimitAreRefused() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, refused);
        QFETCH(QByteArray, body);

        RawServer server(Behaviour::Trickle);
        server.answer = answer;
        server.chunkBytes = 256 * 1024;
        server.chunkInterval = 1ms;
        // Makes the server keep the connection open after its last byte. Otherwise it would close,
        // and the missing body could surface as a failed transfer instead of a refusal.
        if (answer.contains("52428800"))
            server.stopAfterBytes = answer.size();
        for (const Call call : {Call::Get, Call::GeneralGet}) {
            std::unique_ptr<NuvraApi> api;
            const auto outcome = awaitTask(
                start(call, "k", server.url(), m_network, api, {.maxAnswerBytes = 1000}), 5s);
            QVERIFY(outcome.finished);
            QVERIFY2(!outcome.error, "a refused answer is still an answer");
            QCOMPARE(outcome.value->statusCode, 200);
            QCOMPARE(outcome.value->bodyTooLarge, refused);
            QCOMPARE(outcome.value->body, body);
            // The refused body is empty, and decoding it must throw, so a caller that does not
            // look at bodyTooLarge still cannot take it for a value.
            if (refused)
                QVERIFY_THROWS_EXCEPTION(JsonError, decodeJsonBody(*outcome.value));
        }
    }

    // An answer without end: the client stops reading once over the limit and closes the
    // connection, so neither side moves more than the limit and what is in flight.
    void endlessAnswerIsCutOffAtTheLimit() {
        RawServer server(Behaviour::Endless);
        std::unique_ptr<NuvraApi> api;
        constexpr qint64 limit = 1024 * 1024;
        const auto outcome = awaitTask(
            start(Call::Get, "k", server.url(), m_network, api, {.maxAnswerBytes = limit}), 5s);
        QVERIFY(outcome.finished);
        QVERIFY(!outcome.error);
        QVERIFY(outcome.value->bodyTooLarge);
        // What was read before the limit was passed is dropped, not handed out as a partial body.
        QVERIFY(outcome.value->body.isEmpty());
        QTRY_VERIFY(server.clientLeft);
        // The server queues only a few pieces of about 64 KiB at a time, so `sent` follows what
        // the client's side has taken. The bound of 16 MiB for a 1 MiB limit leaves room for
        // socket buffers on both ends and still catches a client that goes on reading.
        QVERIFY2(server.sent < 16 * limit, qPrintable(QString::number(server.sent)));
    }

    // Through a resource, an oversized success is the request's invalid response; an oversized
    // error answer keeps its status.
    void resourcesReportOversizedAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("200") << 200 << QString("GET /theme/ returned invalid response \"\"");
        QTest::newRow("500") << 500
                             << QString("GET /theme/ returned status 500 with the following "
                                        "response: \"\"");
    }
    void resourcesReportOversizedAnswers() {
        QFETCH(int, status);
        QFETCH(QString, error);
        RecordingServer server;
        server.status = status;
        // A well-formed configuration of 2019 bytes, so only its size can make it fail. The body
        // is dropped when it is refused, which is why the expected messages quote an empty string.
        server.body = "{\"result\":{\"a\":\"" + QByteArray(2000, 'x') + "\"}}";
        NuvraApi api("k", server.url(), m_network, {.maxAnswerBytes = 1000});
        const auto outcome = awaitTask(api.configurationResource().getConfiguration());
        QVERIFY(outcome.finished);
        QVERIFY(outcome.errorAs<ApiClientError>());
        QCOMPARE(outcome.errorAs<ApiClientError>()->message(), error);
    }
};

// The tests need an event loop for sockets and timers but no GUI, so they also run without a
// display. The generated moc code is included below because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestRestClients)
#include "tst_rest_clients.moc"
