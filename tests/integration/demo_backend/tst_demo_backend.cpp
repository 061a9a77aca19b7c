// The demo backend over real TCP on 127.0.0.1, in process and as its own executable.

#include "tests/integration/api/await_task.h"

#include "api/http_client.h"
#include "api/nuvra_api.h"
#include "demo/backend/demo_backend.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace nuvra;
using namespace nuvra::demo;
using namespace nuvra::testing;

// Each test gets a fresh backend on a loopback port and a fresh network manager, sends requests
// through HttpClient, NuvraApi or plain Qt calls, then checks the answer and often what the
// backend recorded. Content, overrides, faults and recorded requests set in one test therefore do
// not reach the next. The last two tests start the separate executable instead and judge it by its
// output, its answers and its exit code.
class TestDemoBackend : public QObject {
    Q_OBJECT

    std::shared_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<DemoBackend> m_backend;

private slots:
    // Qt Test runs this before each test function and again for each data row. If a check fails
    // here, the test function itself is not run.
    void init() {
        m_network = std::make_shared<QNetworkAccessManager>();
        m_backend = std::make_unique<DemoBackend>();
        // Listening has to come before baseUrl() is used, because the URL carries the port.
        QVERIFY(m_backend->listen());
        QVERIFY(m_backend->baseUrl().startsWith("http://127.0.0.1:"));
    }
    // Runs after failed tests too. The backend goes first, while the network manager that talked
    // to it still exists.
    void cleanup() {
        m_backend.reset();
        m_network.reset();
    }

    void apiKeyIsChecked_data() {
        QTest::addColumn<HttpClient::Headers>("headers");
        QTest::addColumn<int>("status");

        using Headers = HttpClient::Headers;
        QTest::newRow("no header") << Headers{} << 401;
        QTest::newRow("wrong key") << Headers{{"Authorization", "Apikey other-key"}} << 401;
        // The right key stuck to the scheme: a check that merely searched the header for the key
        // would let this through.
        QTest::newRow("no space") << Headers{{"Authorization", "Apikeydemo-api-key"}} << 401;
        QTest::newRow("scheme only") << Headers{{"Authorization", "Apikey"}} << 401;
        QTest::newRow("other scheme") << Headers{{"Authorization", "Bearer demo-api-key"}} << 401;
        QTest::newRow("right key") << Headers{{"Authorization", "Apikey demo-api-key"}} << 200;
        // HTTP header names are case-insensitive, so this row must pass just like the one before
        // it.
        QTest::newRow("lower-case header name")
            << Headers{{"authorization", "Apikey demo-api-key"}} << 200;
    }
    // Uses HttpClient directly because its headers can be given in full, so a missing or malformed
    // Authorization header can be sent.
    void apiKeyIsChecked() {
        QFETCH(HttpClient::Headers, headers);
        QFETCH(int, status);
        const HttpClient client(m_backend->baseUrl(), headers, m_network);
        const auto outcome = awaitTask(client.get("/api/v1/sdk_configuration"));
        QVERIFY(outcome.finished);
        if (status == 200) {
            QVERIFY(!outcome.error);
            QCOMPARE(outcome.value->statusCode, 200);
        } else {
            // The client turns a refusal into an error that still carries the response, so status
            // and body are read from the error here and from the value above.
            const auto error = outcome.errorAs<HttpClientError>();
            QVERIFY(error);
            QCOMPARE(error->statusCode(), status);
            const Json body = json::parseObject(error->response().body.toStdString());
            QVERIFY(json::has(body, "error_message"));
        }
        // Refused requests are recorded too, so the count is 1 in every row; a silent retry by the
        // client would make it 2.
        QCOMPARE(m_backend->requests().size(), 1);
    }

    void servesTheConfiguration() {
        NuvraApi api(m_backend->apiKey(), m_backend->baseUrl(), m_network);
        const auto outcome = awaitTask(api.configurationResource().getConfiguration());
        QVERIFY(outcome.finished && !outcome.error);
        // Two levels to unwrap: the task's value, then the optional configuration inside it. The
        // reference points into outcome, which must stay alive while it is used.
        const Json &configuration = **outcome.value;
        QCOMPARE(json::required<QString>(configuration, "startingPage"),
                 QString("movement-health-dashboard"));
        QVERIFY(json::required<QString>(configuration, "primaryColor").startsWith('#'));
        QCOMPARE(json::required<std::vector<QString>>(configuration, "dashboard_items").size(), 5u);
        const Json &theme = json::asObject(configuration.at("theme"), "theme");
        QVERIFY(!json::asObject(theme.at("colors"), "colors").empty());
        QVERIFY(!json::asObject(theme.at("text_styles"), "text_styles").empty());
        QVERIFY(configuration.at("workout_categories").is_array());

        // Null content is a successful answer without a configuration: the call ends with no error
        // and the inner optional is empty.
        m_backend->setContent("sdk_configuration", nullptr);
        const auto none = awaitTask(api.configurationResource().getConfiguration());
        QVERIFY(none.finished && !none.error);
        QCOMPARE(*none.value, std::nullopt);
    }

    void recordsEveryRequest() {
        // The spy must exist before the first request, or that request's signal would not be
        // counted.
        QSignalSpy received(m_backend.get(), &DemoBackend::requestReceived);
        NuvraApi api(m_backend->apiKey(), m_backend->baseUrl(), m_network);
        const UserEvent event{.userId = "user-7", .name = "workout_completed"};
        const auto outcome = awaitTask(api.eventsResource().submitEvent(event));
        QVERIFY(outcome.finished && !outcome.error);
        // The path is unknown to the backend, so the content of the answer does not matter; what
        // counts is that the request is recorded all the same.
        QVERIFY(awaitTask(api.get("/api/v1/nothing/here", QueryParameters{{"a", QString("b c")}}))
                    .finished);

        QCOMPARE(received.size(), 2);
        const auto &requests = m_backend->requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].path, QString("/api/v1/events"));
        // Compares bytes, so key order and spacing must also match what the event serialises to.
        QCOMPARE(requests[0].body, QByteArray::fromStdString(event.toJson().dump()));
        QCOMPARE(requests[0].header("content-type"), std::optional<QByteArray>("application/json"));
        QCOMPARE(requests[1].path, QString("/api/v1/nothing/here"));
        // Full decoding turns the percent-encoded space back into a plain one before the
        // comparison.
        QCOMPARE(requests[1].query.queryItemValue("a", QUrl::FullyDecoded), QString("b c"));

        m_backend->clearRequests();
        QVERIFY(m_backend->requests().isEmpty());
    }

    void answersOfItsOwn_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");

        // An empty user_id is accepted, while the row without a name below is refused with 400.
        QTest::newRow("event") << QByteArray("POST") << "/api/v1/events"
                               << QByteArray(R"({"user_id":"","name":"assessment_started"})")
                               << 200;
        QTest::newRow("event that is no JSON")
            << QByteArray("POST") << "/api/v1/events" << QByteArray("name=x") << 400;
        QTest::newRow("event without a name")
            << QByteArray("POST") << "/api/v1/events" << QByteArray(R"({"user_id":"u"})") << 400;
        QTest::newRow("unknown path")
            << QByteArray("GET") << "/api/v1/unknown" << QByteArray() << 404;
        // The path exists for POST, but a GET on it is answered like an unknown path, with 404 and
        // not 405.
        QTest::newRow("wrong method")
            << QByteArray("GET") << "/api/v1/events" << QByteArray() << 404;
    }
    void answersOfItsOwn() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        NuvraApi api(m_backend->apiKey(), m_backend->baseUrl(), m_network);
        // These NuvraApi calls hand back 400 and 404 as ordinary responses, unlike HttpClient
        // above, so the next check expects no error in all rows. The body column is unused for
        // GET.
        const auto outcome = awaitTask(method == "POST" ? api.post(path, body) : api.get(path));
        QVERIFY(outcome.finished && !outcome.error);
        QCOMPARE(outcome.value->statusCode, status);
        const Json answer = json::parseObject(bodyText(*outcome.value).toStdString());
        // The success flag in the body must agree with the status: true for 200, false for 400 and
        // 404.
        QCOMPARE(json::required<bool>(answer, "success"), status == 200);
        if (status != 200)
            QVERIFY(json::has(answer, "error_message"));
    }

    void overrideReplacesAnAnswer() {
        m_backend->setOverride("GET", "/api/v1/sdk_configuration", 500, "boom", "text/plain");
        NuvraApi api(m_backend->apiKey(), m_backend->baseUrl(), m_network);
        const auto failed = awaitTask(api.configurationResource().getConfiguration());
        // The override's status and body must both reach the caller through the error message: 500
        // and "boom".
        QCOMPARE(failed.errorAs<ApiClientError>()->message(),
                 QString("GET /theme/ returned status 500 with the following response: \"boom\""));

        // The key is still checked first.
        NuvraApi stranger("wrong", m_backend->baseUrl(), m_network);
        // The override is still in place, so 401 instead of 500 shows which check ran first.
        QCOMPARE(awaitTask(stranger.get("/api/v1/sdk_configuration")).value->statusCode, 401);

        m_backend->clearOverrides();
        const auto restored = awaitTask(api.configurationResource().getConfiguration());
        // The last term looks inside the optional, because an empty configuration would also
        // finish without an error.
        QVERIFY(restored.finished && !restored.error && *restored.value);
    }

    void faultsHoldOrFailByPathUntilCleared() {
        // Returns at once instead of waiting, so that three requests can be open together;
        // awaiting the held one would block the test.
        const auto get = [this](const QString &path) {
            QNetworkRequest request(QUrl(m_backend->baseUrl() + path));
            request.setRawHeader("Authorization", "Apikey " + m_backend->apiKey().toUtf8());
            return std::unique_ptr<QNetworkReply>(m_network->get(request));
        };
        const auto status = [](QNetworkReply &reply) {
            return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        };
        // A fault without a reply holds matching requests open instead of answering them.
        m_backend->setFault("GET", "/api/v1/assessments", std::nullopt);
        // The longest prefix wins: one assessment fails inside the stalled area.
        m_backend->setFault("GET", "/api/v1/assessments/202",
                            DemoReply::json(Json{{"why", "test"}}, 503));

        // 201 matches just the shorter prefix and is held, 202 matches both and gets the longer
        // one's 503, and the configuration matches neither.
        auto held = get("/api/v1/assessments/201");
        auto failed = get("/api/v1/assessments/202");
        auto other = get("/api/v1/sdk_configuration");
        // Both finish while the first request is still open, so a held request does not block the
        // others.
        QTRY_VERIFY(failed->isFinished() && other->isFinished());
        QCOMPARE(status(*failed), 503);
        QCOMPARE(failed->readAll(), QByteArray(R"({"why":"test"})"));
        QCOMPARE(status(*other), 200);
        QTRY_COMPARE(m_backend->heldRequests(), 1);
        // That no answer comes cannot be waited for, so a wrong one is given 100 ms to arrive.
        QTest::qWait(100);
        QVERIFY(!held->isFinished());

        // Cleared: the held request gets the answer it would have had.
        m_backend->clearFaults();
        QTRY_VERIFY(held->isFinished());
        QCOMPARE(status(*held), 200);
        QVERIFY(QByteArray(held->readAll()).contains("\"id\":201"));
        QCOMPARE(m_backend->heldRequests(), 0);
        // The earlier 202 request already has its 503, so it takes a new one to show that the
        // fault is gone.
        auto restored = get("/api/v1/assessments/202");
        QTRY_VERIFY(restored->isFinished());
        QCOMPARE(status(*restored), 200);
    }

    void executablePrintsItsUrlFirst() {
        QProcess process;
        process.setProgram(QStringLiteral(NUVRA_DEMO_BACKEND_EXECUTABLE));
        // Port 0 lets the system pick a free port, so the test learns the real one from the first
        // line printed.
        process.setArguments({"--port", "0", "--api-key", "secret-test-key"});
        process.start();
        QVERIFY(process.waitForStarted());
        // Waits for a whole line while the program keeps running, so the program must flush its
        // URL and not leave it in a buffer.
        QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 10000);
        const QString url = QString::fromUtf8(process.readLine()).trimmed();
        QVERIFY2(QRegularExpression("^http://127\\.0\\.0\\.1:[1-9][0-9]*$").match(url).hasMatch(),
                 qPrintable(url));

        NuvraApi api("secret-test-key", url, m_network);
        const auto outcome = awaitTask(api.configurationResource().getConfiguration());
        QVERIFY(outcome.finished && !outcome.error && *outcome.value);

        process.kill();
        QVERIFY(process.waitForFinished());
        // The first line was already consumed and matched against the URL pattern, so this is
        // everything printed after it. The process has ended, so no more can follow.
        const QByteArray rest = process.readAllStandardOutput() + process.readAllStandardError();
        QVERIFY(!rest.contains("secret-test-key"));
    }

    void executableRefusesAnEmptyKey() {
        QProcess process;
        process.start(QStringLiteral(NUVRA_DEMO_BACKEND_EXECUTABLE), {"--api-key", ""});
        // The program must exit by itself; if it started serving, this wait would time out and
        // fail.
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 2);
        // Standard output is where the URL would appear, so it must stay empty for a caller that
        // reads it.
        QVERIFY(process.readAllStandardOutput().isEmpty());
    }
};

// Runs the tests with a QCoreApplication, which gives the network code its event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestDemoBackend)
#include "tst_demo_backend.moc"
