// The relief flow's records, its two requests over real TCP, and the flow controller walking
// the demo backend's graph: answers carried and replaced node by node, the end, and a fresh
// start after the flow was left.

#include "tests/integration/api/await_task.h"
#include "tests/integration/api/test_servers.h"

#include "api/nuvra_api.h"
#include "bridge/module_keys_manager.h"
#include "demo/backend/demo_backend.h"
#include "features/relief/relief_flow_controller.h"

#include <QHttpServer>
#include <QTest>
#include <QTimer>

using namespace nuvra;
using namespace nuvra::testing;

namespace {

// Rethrowing is the only way to reach the message behind an exception_ptr. The pointer must not be
// null, since std::rethrow_exception requires a real exception, so call this only on the error of
// a request that has failed. An exception that does not derive from std::exception passes through
// to the caller.
QString messageOf(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

// One user's session with relief flow 1. The container holds the flow's state, the subscription
// keeps the flow watched, and the tests drive it by calling controller().fetchNextPage() and then
// settled(), which runs the event loop until the answer is in.
struct Flow {
    explicit Flow(const QString &baseUrl) {
        // The keys go in before the flow is listened to, so that its first request already finds
        // the backend at baseUrl.
        container.notifier(moduleKeysManagerProvider)
            .updateModuleKeys({.apiBaseUrl = baseUrl, .apiKey = "k", .userId = "u"});
        // The callback is empty because the tests poll value() instead of reacting to changes; the
        // subscription matters only for keeping the flow watched.
        watch = container.listen(reliefFlowControllerProvider(1), [] {});
    }
    AsyncValue<ReliefResponse> value() { return container.read(reliefFlowControllerProvider(1)); }
    ReliefFlowController &controller() {
        return container.notifier(reliefFlowControllerProvider(1));
    }
    // Waits for the flow to settle on a page (or an error).
    AsyncValue<ReliefResponse> settled() {
        // A flow still loading after the wait is returned as it is: the caller's checks fail.
        if (!QTest::qWaitFor([&] { return !value().isLoading(); }, 10000))
            qWarning("the relief flow is still loading");
        return value();
    }
    Container container;
    // Declared after the container so that it is destroyed first, while the container it belongs
    // to still exists.
    Subscription watch;
};

// Searches from the newest request backwards, so it gives the latest next_page body and skips
// requests to other paths. With no such request it returns a null Json, whose dump is "null" and
// matches none of the expected bodies.
Json lastBody(const demo::DemoBackend &backend) {
    for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it)
        if (it->path.endsWith("/next_page"))
            return json::parse(it->body.toStdString());
    return nullptr;
}

} // namespace

// The tests go from the inside out: records read from text, then the API's two requests against a
// server that answers as told, then the controller on top of both with the demo backend. Each test
// builds its own server and container, so no state passes from one to the next.
class TestReliefFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void records_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("a page") << R"({"node_id": 4, "page": {"type": "InfoPage", "id": 9}})"
                                << "ReliefResponse(nodeId: 4, page: Page(type: PageType.infoPage, "
                                   "id: 9))";
        QTest::newRow("the end, with a page")
            << R"({"node_id": null, "page": {"type": "Assessment", "id": 1}})"
            << "ReliefResponse(nodeId: null, page: Page(type: "
               "PageType.assessment, id: 1))";
        // A missing page is legal and differs from a missing node: the node id is kept and the
        // page reads as null.
        QTest::newRow("no page") << R"({"node_id": 2})"
                                 << "ReliefResponse(nodeId: 2, page: null)";
    }
    void records() {
        QFETCH(QString, json);
        QFETCH(QString, text);
        const auto response = ReliefResponse::fromJson(json::parse(json.toStdString()));
        QCOMPARE(response.toString(), text);
        // The round trip guards toJson against drifting from fromJson: what is written must read
        // back as an equal record, also where the node or the page is null.
        QCOMPARE(ReliefResponse::fromJson(response.toJson()), response);
    }

    void unreadableRecords_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("unknown type") << R"({"node_id": 1, "page": {"type": "Video", "id": 1}})";
        // The wire name is "InfoPage"; "infoPage" is how toString spells the same type, and the
        // reader must not accept it.
        QTest::newRow("type in lower case")
            << R"({"node_id": 1, "page": {"type": "infoPage", "id": 1}})";
        QTest::newRow("page without id") << R"({"node_id": 1, "page": {"type": "InfoPage"}})";
        // A number sent as text is refused, not converted.
        QTest::newRow("node id as text") << R"({"node_id": "1"})";
    }
    void unreadableRecords() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonError,
                                 ReliefResponse::fromJson(json::parse(json.toStdString())));
    }

    void infoPageDefaults() {
        // An explicit null and an absent field must come out the same: image_url is null here, the
        // other fields are not sent at all, and the result equals a page with nothing but its id
        // set.
        const auto page = InfoPage::fromJson(json::parse(R"({"id": 3, "image_url": null})"));
        QCOMPARE(page, (InfoPage{.id = 3}));
        QCOMPARE(InfoPage::fromJson(page.toJson()), page);
        // The id is the one thing without a default, so a page that has only a header is an error.
        QVERIFY_THROWS_EXCEPTION(JsonError,
                                 InfoPage::fromJson(json::parse(R"({"header_text": "x"})")));
    }

    void requestsAndTheirFailures() {
        RecordingServer server;
        NuvraApi api("k", server.url());
        server.body = R"({"result": {"node_id": null}})";
        const auto first = awaitTask(api.reliefResource().nextPage({}, 0, 7));
        // A null node without a page is a proper answer, the end of a flow, and so arrives as a
        // value.
        QVERIFY(first.value);
        QCOMPARE(server.seen.last().path, QString("/api/v1/relief/7/next_page"));
        QCOMPARE(server.seen.last().body,
                 QByteArray(R"({"current_node":0,"assessment_values":{}})"));

        // The status is still 200, so the request itself succeeds and the failure comes from
        // reading the record. The message quotes the whole body and names the path with its
        // placeholder, :reliefId, not with the 7 that was sent.
        server.body = R"({"result": {"node_id": 1, "page": {"type": "Quiz", "id": 1}}})";
        auto outcome = awaitTask(api.reliefResource().nextPage({{"12", "3"}}, 5, 7));
        QCOMPARE(
            messageOf(outcome.error),
            QString(
                R"(POST /api/v1/relief/:reliefId/next_page returned invalid response "{"result": {"node_id": 1, "page": {"type": "Quiz", "id": 1}}}")"));
        // The answers travel as an object keyed by assessment id, so the pair 12 and 3 becomes
        // {"12":"3"} beside the node the user is on.
        QCOMPARE(server.seen.last().body,
                 QByteArray(R"({"current_node":5,"assessment_values":{"12":"3"}})"));

        // The status is judged before the body: "down" is not JSON, yet the message speaks of
        // status 500 and not of an invalid response.
        server.status = 500;
        server.body = "down";
        outcome = awaitTask(api.reliefResource().nextPage({}, 1, 7));
        QCOMPARE(
            messageOf(outcome.error),
            QString(
                R"(POST /api/v1/relief/:reliefId/next_page returned status 500 with the following response: "down")"));
        auto info = awaitTask(api.reliefResource().getInfoPage(8));
        QCOMPARE(
            messageOf(info.error),
            QString(
                R"(GET /api/v1/info_pages/8 returned status 500 with the following response: "down")"));

        // For an info page, 404 is not an error but a value holding an empty optional. The body is
        // still "down" from above, which shows that it is not parsed in this case.
        server.status = 404;
        info = awaitTask(api.reliefResource().getInfoPage(8));
        QVERIFY(info.value && !info.value->has_value());

        server.status = 200;
        server.body = R"({"result": []})";
        info = awaitTask(api.reliefResource().getInfoPage(8));
        QCOMPARE(messageOf(info.error),
                 QString(R"(GET /api/v1/info_pages/8 returned invalid response "{"result": []}")"));
    }

    void walksTheDemoGraphCarryingTheAnswers() {
        demo::DemoBackend backend("k");
        QVERIFY(backend.listen());
        Flow flow(backend.baseUrl());
        QCOMPARE(flow.settled().value()->page, (Page{PageType::infoPage, 1}));
        QCOMPARE(lastBody(backend).dump(),
                 std::string(R"({"current_node":0,"assessment_values":{}})"));

        flow.controller().fetchNextPage();
        // Checked before the event loop has run, so the loading state must be set inside the
        // fetchNextPage call itself.
        QVERIFY(flow.value().isLoading()); // the flow page shows its loading state between pages
        QCOMPARE(flow.settled().value()->page, (Page{PageType::assessment, 201}));

        flow.controller().fetchNextPage(json::parse(R"({"201": "2"})"));
        QCOMPARE(flow.settled().value()->page, (Page{PageType::assessment, 202}));
        // This answer is an object, one value per side. The request carries answers as text, so it
        // is flattened to "{left_value: 1, right_value: 3}", without quotes around keys or values.
        flow.controller().fetchNextPage(
            json::parse(R"({"202": {"left_value": "1", "right_value": "3"}})"));
        QCOMPARE(flow.settled().value()->page, (Page{PageType::prescription, 106}));
        // The answer to 201 was given one request earlier and is sent again beside the new one:
        // answers gather in the controller, and each request carries the lot.
        QCOMPARE(lastBody(backend).at("assessment_values").dump(),
                 std::string(R"({"201":"2","202":"{left_value: 1, right_value: 3}"})"));

        flow.controller().fetchNextPage();
        QCOMPARE(flow.settled().value()->page, (Page{PageType::infoPage, 2}));
        flow.controller().fetchNextPage();
        QCOMPARE(flow.settled().value()->nodeId, std::nullopt); // thanks, the flow is over

        // From the end there is no node to go on from.
        flow.controller().fetchNextPage();
        QVERIFY(flow.settled().hasError());

        // Left and entered again: node 0, nothing answered.
        invalidateReliefFlow(flow.container);
        QCOMPARE(flow.settled().value()->page, (Page{PageType::infoPage, 1}));
        // The controller is asked for again after the flow was invalidated, not kept in a variable
        // from before, so the answers looked at are those of the new flow.
        QVERIFY(flow.controller().assessmentValues().empty());
        QCOMPARE(lastBody(backend).dump(),
                 std::string(R"({"current_node":0,"assessment_values":{}})"));
    }

    void aLaterAnswerReplacesAnEarlierOne() {
        demo::DemoBackend backend("k");
        QVERIFY(backend.listen());
        Flow flow(backend.baseUrl());
        flow.settled();
        // The answer is keyed by the assessment's id, not by the page on show, so 201 can be
        // answered here from the first info page. Each call is followed by settled(), because the
        // next one goes on from the node that the last answer brought.
        flow.controller().fetchNextPage(json::parse(R"({"201": "4"})"));
        flow.settled();
        flow.controller().fetchNextPage(json::parse(R"({"201": "1"})"));
        flow.settled();
        QCOMPARE(flow.controller().assessmentValues().at("201"), QString("1"));
    }

    void anAnswerToALeftFlowIsDropped() {
        // Node 0 is answered at once, any later node only after 300 ms.
        QHttpServer slow;
        // No route is registered, so every request ends in this handler, whatever its path.
        slow.setMissingHandler([](const QHttpServerRequest &request,
                                  QHttpServerResponder &&responder) {
            // The node in the body tells a fresh start from a step onwards, which lets one handler
            // answer the first quickly and the second late.
            const bool first = json::parse(request.body().toStdString()).at("current_node") == 0;
            const QByteArray body =
                first ? R"({"result": {"node_id": 1, "page": {"type": "InfoPage", "id": 1}}})"
                      : R"({"result": {"node_id": 2, "page": {"type": "Assessment", "id": 201}}})";
            // The responder can only be moved, and it must outlive this handler until the timer
            // fires. Shared ownership lets the timer's lambda hold it.
            auto later = std::make_shared<QHttpServerResponder>(std::move(responder));
            QTimer::singleShot(first ? 0 : 300, [later, body] {
                later->write(body, {{"Content-Type", "application/json"}},
                             QHttpServerResponder::StatusCode::Ok);
            });
        });
        // Port 0 lets the system pick a free port, so test runs do not collide.
        const quint16 port = slow.listen(QHostAddress::LocalHost, 0);
        Flow flow(QStringLiteral("http://127.0.0.1:%1").arg(port));
        QCOMPARE(flow.settled().value()->page, (Page{PageType::infoPage, 1}));
        flow.controller().fetchNextPage();
        // The user leaves while the next page is on its way, and the flow starts over.
        invalidateReliefFlow(flow.container);
        QCOMPARE(flow.settled().value()->page, (Page{PageType::infoPage, 1}));
        // Longer than the 300 ms delay, so the answer to the flow that was left has had time to
        // come in before the last check. Had it been applied, the page would now be assessment
        // 201.
        QTest::qWait(500);
        QCOMPARE(flow.value().value()->page, (Page{PageType::infoPage, 1}));
    }

    void failures() {
        demo::DemoBackend backend("k");
        QVERIFY(backend.listen());
        Flow flow(backend.baseUrl());
        flow.settled();
        // Set only once the first page has loaded, so that the failure hits the step from node 1
        // and not the start.
        backend.setOverride("POST", "/api/v1/relief/1/next_page", 500, "{}");
        flow.controller().fetchNextPage();
        QVERIFY(flow.settled().hasError());
        backend.clearOverrides();
        // The node kept from before the failure carries the flow on.
        flow.controller().fetchNextPage();
        QCOMPARE(flow.settled().value()->page, (Page{PageType::assessment, 201}));

        // The subscription is held in a variable so that the provider stays watched while the
        // event loop runs.
        auto missing = flow.container.listen(getInfoPageProvider(99), [] {});
        QVERIFY(QTest::qWaitFor(
            [&] { return !flow.container.read(getInfoPageProvider(99)).isLoading(); }));
        // The resource reports a missing page as an empty optional; the provider turns that into
        // an error, so a page has a single failure case to show.
        QCOMPARE(messageOf(flow.container.read(getInfoPageProvider(99)).error()),
                 QString("InfoPage not found"));
        auto known = flow.container.listen(getInfoPageProvider(1), [] {});
        QVERIFY(QTest::qWaitFor(
            [&] { return !flow.container.read(getInfoPageProvider(1)).isLoading(); }));
        QCOMPARE(flow.container.read(getInfoPageProvider(1)).value()->buttonLabel,
                 QString("Continue"));
    }
};

// The network code needs an event loop but no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestReliefFlow)
#include "tst_relief_flow.moc"
