/*
 * Plays the host of the module over an in-process channel and checks what getResult calls do to
 * the module's keys, its usage counters and the reply. Calls enter at the host end, and their
 * effect is read back from the providers of the module's container. A payload either carries the
 * values itself or, with fetchConfiguration true (branch B in the test names), carries the
 * credentials for fetching them from a local HTTP server. In the other direction the module sends
 * its counters to the host on exit and posts usage events to that server. Servers and module share
 * one event loop, so a test has to keep it running while it waits.
 */
#include "bridge/client_providers.h"
#include "bridge/host_ports.h"
#include "bridge/method_channel_service.h"
#include "bridge/module_keys_manager.h"
#include "bridge/usage_data_manager.h"
#include "platform/in_process_channel.h"

#include <QCoroTask>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <functional>
#include <map>

using namespace nuvra;

namespace {

// A view closer that counts its calls and can be told to fail.
class CountingViewCloser : public ViewCloser {
public:
    void closeView() override {
        // Counted before the throw, so a close that fails still shows up as one attempt.
        ++closes;
        if (fail)
            throw std::runtime_error("no view");
    }
    int closes = 0;
    bool fail = false;
};

// One module container wired to an in-process host.
struct Harness {
    // The overrides are set before the first read of invokeMethodChannelProvider, because that
    // read builds the service which registers on the channel. Reading it earlier would build it
    // without the test's channel.
    Harness() {
        auto pair = std::make_shared<InProcessChannelPair>();
        channelPair = pair;
        // This shared_ptr points to the module's end but shares ownership of the whole pair, so
        // the channel cannot outlive the pair it belongs to.
        container.overrideWithValue(hostChannelProvider,
                                    std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()));
        container.overrideWithValue(viewCloserProvider,
                                    std::static_pointer_cast<ViewCloser>(closer));
        container.read(invokeMethodChannelProvider); // registers the handler
        // Records what the module sends and answers with an empty value. The handler keeps a
        // pointer to this Harness, so a Harness must stay where it was built.
        host().setMethodCallHandler([this](MethodCall call) -> QCoro::Task<QVariant> {
            received.append(call);
            co_return QVariant();
        });
    }
    HostChannelEnd &host() { return channelPair->hostEnd(); }

    // Runs the event loop until the reply is there, which lets a Backend in the same thread answer
    // the module's request meanwhile.
    MethodReply getResult(const QVariant &argument) {
        return QCoro::waitFor(host().invokeMethod("getResult", argument));
    }
    // The channel carries the payload as JSON text, not as a structured value. Tests for malformed
    // arguments use the QVariant form above to get past this conversion.
    MethodReply getResult(const Json &payload) {
        return getResult(QVariant(QString::fromStdString(payload.dump())));
    }
    // Returned by value, so a copy taken before a call can be compared with the keys after it.
    ModuleKeys keys() { return container.read(moduleKeysManagerProvider); }
    UsageDataManager &usage() { return container.notifier(usageDataManagerProvider); }

    Container container;
    std::shared_ptr<InProcessChannelPair> channelPair;
    // Made by the member initialiser, which runs before the constructor's body, where it is
    // already needed for the override. The concrete type is kept so that tests can read closes and
    // set fail.
    std::shared_ptr<CountingViewCloser> closer = std::make_shared<CountingViewCloser>();
    QList<MethodCall> received;
};

// Returns on timeout without saying so; callers have to check the condition again afterwards. The
// condition is tested before any event is processed, so one that already holds returns at once.
void waitUntil(const std::function<bool()> &done, int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A local HTTP server with the two endpoints the module calls. Tests set the configuration answer
// before the call and read the recorded header and events after it. The routes point back to this
// object, so it must not be moved.
struct Backend {
    Backend() {
        server.route("/api/v1/sdk_configuration", [this](const QHttpServerRequest &req) {
            auth = req.value("Authorization");
            // With any status other than 200 the configBody is ignored and an empty object is
            // sent.
            if (configStatus != 200)
                return QHttpServerResponse(QByteArray("{}"),
                                           QHttpServerResponse::StatusCode(configStatus));
            return QHttpServerResponse("application/json; charset=utf-8", configBody);
        });
        server.route("/api/v1/events", [this](const QHttpServerRequest &req) {
            events.append(json::parseObject(req.body().toStdString()));
            return QHttpServerResponse("application/json", QByteArray("{\"success\":true}"));
        });
        // Port 0 lets the system choose a free port, so parallel runs do not collide. The chosen
        // number is kept for url().
        port = server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QString("http://127.0.0.1:%1").arg(port); }

    QHttpServer server;
    quint16 port = 0;
    int configStatus = 200;
    QByteArray configBody;
    QByteArray auth;
    QList<Json> events;
};

} // namespace

class TestHostChannel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sets a few values, then sends an empty object to separate the keys that go back to a default
    // when absent from the starting page, which keeps its last value.
    void emptyObjectResetsCredentialsAndMapsButKeepsStartPage() {
        Harness h;
        h.getResult(Json{{"apiKey", "k"},
                         {"startingPage", "minis"},
                         {"dashboard_items", {"minis"}},
                         {"theme", {{"colors", {{"nuvra_navy", "#000000"}}}}}});
        QCOMPARE(h.keys().startingPage, QString("minis"));
        const MethodReply reply = h.getResult(Json::object());
        QCOMPARE(reply, MethodReply::success());
        const ModuleKeys k = h.keys();
        QVERIFY(k.apiKey.isEmpty() && k.userId.isEmpty());
        // The optional must hold an empty object; having no value at all would not compare equal.
        QCOMPARE(k.colors, std::optional<Json>(Json::object()));
        QCOMPARE(k.textStyles, std::optional<Json>(Json::object()));
        QCOMPARE(k.workoutCategories, std::optional<Json>(Json::array()));
        // Only "minis" was set before. Leaving dashboard_items out brings back the default set of
        // five, not the previous choice and not an empty dashboard.
        QCOMPARE(k.dashboardItems.size(), 5);
        QCOMPARE(k.startingPage, QString("minis"));
    }

    // A theme that is present but lacks colors leaves the earlier colors alone, whereas a payload
    // with no theme at all empties them, as the test above shows. The text styles were given both
    // times, so they are replaced.
    void themeWithoutColorsKeepsPreviousColors() {
        Harness h;
        const Json colors = {{"nuvra_navy", "#000000"}};
        h.getResult(Json{{"theme", {{"colors", colors}, {"text_styles", Json::object()}}}});
        h.getResult(Json{{"theme", {{"text_styles", {{"body_large", {{"size", 12}}}}}}}});
        QCOMPARE(h.keys().colors, std::optional<Json>(colors));
        QCOMPARE(h.keys().textStyles->size(), std::size_t(1));
    }

    void valuesAreStored() {
        Harness h;
        h.getResult(Json{{"apiKey", "k"},
                         {"userId", "u"},
                         {"apiBaseUrl", "http://x"},
                         {"assessmentId", 12},
                         {"reliefId", 0},
                         {"workoutId", 9},
                         {"primaryColor", "#112233"},
                         {"fontFamily", "Other"},
                         {"isAppBarTransparent", true},
                         {"workout_categories", {{{"id", 1}}}}});
        const ModuleKeys k = h.keys();
        QCOMPARE(k.apiBaseUrl, QString("http://x"));
        QCOMPARE(k.assessmentId, std::optional<std::int64_t>(12));
        // An id of 0 is a value like any other and must not be read as absent.
        QCOMPARE(k.reliefId, std::optional<std::int64_t>(0));
        QCOMPARE(k.primaryColor, QString("#112233"));
        QCOMPARE(k.fontFamily, QString("Other"));
        QVERIFY(k.isAppBarTransparent);
        QCOMPARE(k.workoutCategories->size(), std::size_t(1));
        // The workout id is read from a provider of its own rather than from the module keys.
        QCOMPARE(h.container.read(selectedWorkoutIdProvider), std::optional<std::int64_t>(9));
    }

    // Each row is a payload that must be refused as a whole. The column is a QVariant so that an
    // argument which is not text can be sent as well.
    void malformedPayloadIsTheHostsErrorAndChangesNoKey_data() {
        QTest::addColumn<QVariant>("argument");
        QTest::newRow("not a text") << QVariant(qint64(5));
        QTest::newRow("invalid JSON") << QVariant(QString("{"));
        QTest::newRow("not an object") << QVariant(QString("[]"));
        // Numbers are not converted: 3.0 is whole, but written as a real, and is refused for an
        // integer key. The next rows do the same for a text and a number in place of a boolean.
        QTest::newRow("integer as real") << QVariant(QString("{\"assessmentId\": 3.0}"));
        QTest::newRow("text as boolean")
            << QVariant(QString("{\"isAppBarTransparent\": \"true\"}"));
        QTest::newRow("fetchConfiguration not a boolean")
            << QVariant(QString("{\"fetchConfiguration\": 1}"));
        QTest::newRow("dashboard item not a text")
            << QVariant(QString("{\"dashboard_items\": [\"minis\", 2]}"));
        QTest::newRow("theme not an object") << QVariant(QString("{\"theme\": []}"));
        // When the configuration is to be fetched, both apiKey and apiBaseUrl are required. A
        // missing one is the host's error, while a fetch that fails later is still answered with
        // success.
        QTest::newRow("branch B without apiKey")
            << QVariant(QString("{\"fetchConfiguration\": true, \"apiBaseUrl\": \"http://x\"}"));
        QTest::newRow("branch B without apiBaseUrl")
            << QVariant(QString("{\"fetchConfiguration\": true, \"apiKey\": \"k\"}"));
        // The brackets are balanced, so this is valid JSON with 60000 levels. It too has to end in
        // an ordinary error reply.
        QTest::newRow("nested 60000 deep")
            << QVariant(QString("{\"workout_categories\":") + QString("[").repeated(60000) +
                        QString("]").repeated(60000) + "}");
    }
    void malformedPayloadIsTheHostsErrorAndChangesNoKey() {
        QFETCH(QVariant, argument);
        Harness h;
        // Gives the keys known values and raises one counter, so that both the untouched keys and
        // the reset counters can be told from a fresh state.
        h.getResult(Json{{"apiKey", "k"}, {"startingPage", "minis"}});
        h.usage().incrementWorkoutsStarted();
        const ModuleKeys before = h.keys();
        const MethodReply reply = h.getResult(argument);
        QCOMPARE(reply.kind, MethodReply::Kind::Error);
        QVERIFY(h.keys() == before);
        QCOMPARE(h.container.read(usageDataManagerProvider), UsageData{}); // reset all the same
    }

    void otherMethodIsIgnored() {
        Harness h;
        // The argument is not JSON and would be an error for getResult. The empty success shows
        // that it is not parsed for an unknown method.
        const auto reply = QCoro::waitFor(h.host().invokeMethod("somethingElse", "x"));
        QCOMPARE(reply, MethodReply::success());
    }

    void secondGetResultRestartsTheCounters() {
        Harness h;
        h.getResult(Json::object());
        h.usage().incrementAssessmentsStarted();
        h.usage().incrementAssessmentsStarted();
        h.usage().incrementAssessmentsSubmitted();
        // Compared as text, which also fixes the names and the order of the counters that the host
        // receives.
        QCOMPARE(
            h.container.read(usageDataManagerProvider).toJson(),
            QString("{\"assessmentsStarted\":2,\"assessmentsSubmitted\":1,\"exercisesViewed\":0,"
                    "\"workoutsStarted\":0,\"workoutsCompleted\":0}"));
        h.getResult(Json::object());
        QCOMPARE(h.container.read(usageDataManagerProvider), UsageData{});
    }

    void exitSendsCountersThenCloses() {
        Harness h;
        h.usage().incrementWorkoutsCompleted();
        h.container.dropUnwatched(); // the service is gone: exit builds a new one
        QVERIFY(!h.container.exists(invokeMethodChannelProvider));
        exitSDK(h.container);
        // The view is already closed when exitSDK() returns, while the host's handler may run
        // later from the event loop. Hence the wait before looking at the received call.
        QCOMPARE(h.closer->closes, 1);
        waitUntil([&] { return !h.received.isEmpty(); });
        QCOMPARE(h.received.size(), 1);
        QCOMPARE(h.received[0].method, QString("receiveResult"));
        // The counter was raised before the unwatched providers were dropped, so its value has
        // survived the drop.
        QVERIFY(h.received[0].arguments.toString().contains("\"workoutsCompleted\":1"));
        // The registration made by exit answers the host.
        QCOMPARE(h.getResult(Json{{"startingPage", "minis"}}), MethodReply::success());
        QCOMPARE(h.keys().startingPage, QString("minis"));
    }

    void exitClosesWhenTheHostCannotReceive() {
        Harness h;
        // Both halves of the exit are made to fail: the host has no handler for the result, and
        // the closer throws.
        h.host().setMethodCallHandler(nullptr);
        h.closer->fail = true;
        exitSDK(h.container); // neither the missing handler nor the failing close escapes
        QCOMPARE(h.closer->closes, 1);
        // Gives the event loop time to run what exit left pending, so that a late exception would
        // surface inside this test.
        QTest::qWait(20);
    }

    void branchBAppliesTheBackendConfiguration() {
        Backend b;
        b.configBody =
            "{\"result\": {\"startingPage\": \"movement-health-dashboard\",\n"
            "            \"assessmentId\": 4, \"primaryColor\": \"#101010\", \"workoutId\": 8,\n"
            "            \"theme\": {\"colors\": {\"nuvra_navy\": \"#000000\"}, \"text_styles\": "
            "{}}}}";
        Harness h;
        // An earlier plain call sets a value that neither the second payload nor the configuration
        // contains. It has to be still true afterwards.
        h.getResult(Json{{"isAppBarTransparent", true}});
        // The credentials and the user id are taken from this payload, the remaining values from
        // the fetched result. The key "secret" is sent to the backend as "Apikey secret".
        const auto reply = h.getResult(Json{{"fetchConfiguration", true},
                                            {"apiKey", "secret"},
                                            {"apiBaseUrl", b.url().toStdString()},
                                            {"userId", "u9"}});
        QCOMPARE(reply, MethodReply::success());
        const ModuleKeys k = h.keys();
        QCOMPARE(b.auth, QByteArray("Apikey secret"));
        QCOMPARE(k.startingPage, QString("movement-health-dashboard"));
        QCOMPARE(k.assessmentId, std::optional<std::int64_t>(4));
        QCOMPARE(k.primaryColor, QString("#101010"));
        QCOMPARE(k.apiKey, QString("secret"));
        QCOMPARE(k.userId, QString("u9"));
        QCOMPARE(k.apiBaseUrl, b.url());
        QVERIFY(k.isAppBarTransparent);      // not part of the backend's configuration
        // Unlike a plain payload, where missing dashboard items bring back the five defaults, a
        // fetched configuration without them leaves the list empty.
        QVERIFY(k.dashboardItems.isEmpty()); // absent in the configuration: no tile
        QCOMPARE(k.colors, std::optional<Json>(Json{{"nuvra_navy", "#000000"}}));
        QCOMPARE(h.container.read(selectedWorkoutIdProvider), std::optional<std::int64_t>(8));
    }

    // Different ways for the fetch to fail: a bad status, a result of the wrong shape or type,
    // excessive nesting, and no server at all. The body of the last row is never served.
    void branchBFailuresLeaveTheKeys_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("server error") << 500 << QByteArray("{}") << true;
        QTest::newRow("result null") << 200 << QByteArray("{\"result\": null}") << true;
        // An id given as text is not converted, and one wrong value discards the whole
        // configuration.
        QTest::newRow("wrong type inside")
            << 200 << QByteArray("{\"result\": {\"assessmentId\": \"4\"}}") << true;
        QTest::newRow("result nested 60000 deep")
            << 200
            << "{\"result\": {\"workout_categories\": " + QByteArray("[").repeated(60000) +
                   QByteArray("]").repeated(60000) + "}}"
            << true;
        QTest::newRow("unreachable") << 200 << QByteArray() << false;
    }
    void branchBFailuresLeaveTheKeys() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reachable);
        Backend b;
        b.configStatus = status;
        b.configBody = body;
        Harness h;
        // The later payload brings the key "new". Finding "old" afterwards shows that the
        // credentials are not kept when the fetch fails.
        h.getResult(Json{{"apiKey", "old"}, {"startingPage", "minis"}});
        h.usage().incrementAssessmentsStarted();
        const ModuleKeys before = h.keys();
        QString url = b.url();
        if (!reachable) {
            // Destroying the server closes its port, so the saved URL no longer reaches anything.
            // A new server, without routes and not listening, is then built in the same storage,
            // because the destructor of Backend will destroy this member once more.
            b.server.~QHttpServer();
            new (&b.server) QHttpServer;
        }
        const auto reply = h.getResult(Json{
            {"fetchConfiguration", true}, {"apiKey", "new"}, {"apiBaseUrl", url.toStdString()}});
        // The host cannot tell a failed fetch from a good one by the reply. The keys stay as they
        // were, but the counters start again, as with any getResult.
        QCOMPARE(reply, MethodReply::success());
        QVERIFY(h.keys() == before);
        QCOMPARE(h.container.read(usageDataManagerProvider), UsageData{});
    }

    // Past the two credentials a bad payload value is one of the configuration's failures.
    void branchBWrongUserIdTypeLeavesTheKeys() {
        Backend b;
        // The configuration itself is valid. If the wrong userId were overlooked, the starting
        // page would change to the dashboard and the comparison below would fail.
        b.configBody = "{\"result\": {\"startingPage\": \"movement-health-dashboard\"}}";
        Harness h;
        h.getResult(Json{{"apiKey", "old"}, {"startingPage", "minis"}});
        const ModuleKeys before = h.keys();
        const auto reply = h.getResult(Json{{"fetchConfiguration", true},
                                            {"apiKey", "new"},
                                            {"apiBaseUrl", b.url().toStdString()},
                                            {"userId", 7}});
        QCOMPARE(reply, MethodReply::success());
        QVERIFY(h.keys() == before);
    }

    void branchBNotFoundIsAnEmptyConfiguration() {
        Backend b;
        // A 404 is not one of the failures above: it counts as a configuration without values. The
        // payload's key is therefore stored, the starting page stays, and the dashboard items and
        // colors are emptied.
        b.configStatus = 404;
        Harness h;
        h.getResult(Json{{"startingPage", "minis"}});
        h.getResult(Json{
            {"fetchConfiguration", true}, {"apiKey", "k"}, {"apiBaseUrl", b.url().toStdString()}});
        const ModuleKeys k = h.keys();
        QCOMPARE(k.apiKey, QString("k"));
        QCOMPARE(k.startingPage, QString("minis"));
        QVERIFY(k.dashboardItems.isEmpty());
        QCOMPARE(k.colors, std::optional<Json>(Json::object()));
    }

    void closingTheModuleEndsItsRequestsInFlight() {
        QTcpServer stalling; // accepts, never answers
        QVERIFY(stalling.listen(QHostAddress::LocalHost));
        const QString url = QString("http://127.0.0.1:%1").arg(stalling.serverPort());
        auto pair = std::make_shared<InProcessChannelPair>();
        // Held by pointer instead of in a Harness, because the test has to destroy the module
        // halfway while the host's end of the channel lives on.
        auto container = std::make_unique<Container>();
        container->overrideWithValue(hostChannelProvider,
                                     std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()));
        container->overrideWithValue(
            viewCloserProvider,
            std::shared_ptr<ViewCloser>(std::make_shared<CountingViewCloser>()));
        container->read(invokeMethodChannelProvider);
        // A weak pointer does not keep the network manager alive, so it can tell whether anything
        // else still does once the container is gone.
        const std::weak_ptr<QNetworkAccessManager> network =
            container->read(networkAccessManagerProvider);

        // A configuration fetch and a usage event, both waiting for the stalled backend.
        container->notifier(moduleKeysManagerProvider).updateModuleKeys({.apiBaseUrl = url});
        // Needs the base URL set in the line before, so that the event goes to the stalled server
        // too.
        container->notifier(usageDataManagerProvider).incrementAssessmentsStarted();
        // The task is kept and not awaited here: the server never answers, so waiting before the
        // module is closed would hang the test.
        auto reply = pair->hostEnd().invokeMethod("getResult", QString::fromStdString(Json{
                                                                   {"fetchConfiguration", true},
                                                                   {"apiKey", "k"},
                                                                   {"apiBaseUrl",
                                                                    url.toStdString()}}.dump()));
        // Accepted connections that nobody has taken are children of the QTcpServer, so they can
        // be counted without accepting them. Two sockets mean that both requests are really under
        // way before the module is closed.
        waitUntil([&] { return stalling.findChildren<QTcpSocket *>().size() >= 2; });
        QCOMPARE(stalling.findChildren<QTcpSocket *>().size(), qsizetype(2));

        container.reset();
        // Both requests ended with the module, at once: nothing of its network is left.
        QVERIFY(network.expired());
        // The host's call still gets its empty reply: the fetch failed, which is swallowed.
        QCOMPARE(QCoro::waitFor(std::move(reply)), MethodReply::success());
    }

    // Pairs each counter with the name of the event its increment must post.
    void everyIncrementPostsItsEvent_data() {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("event");
        QTest::newRow("assessment started") << "assessmentsStarted"
                                            << "assessment_started";
        QTest::newRow("assessment submitted") << "assessmentsSubmitted"
                                              << "assessment_submitted";
        QTest::newRow("workout started") << "workoutsStarted"
                                         << "workout_started";
        QTest::newRow("workout completed") << "workoutsCompleted"
                                           << "workout_completed";
    }
    void everyIncrementPostsItsEvent() {
        QFETCH(QString, counter);
        QFETCH(QString, event);
        // The counter's name picks the method to call. at() throws for a name that is not in the
        // map, where the index operator would add an empty function.
        const std::map<QString, std::function<void(UsageDataManager &)>> increments{
            {"assessmentsStarted", &UsageDataManager::incrementAssessmentsStarted},
            {"assessmentsSubmitted", &UsageDataManager::incrementAssessmentsSubmitted},
            {"workoutsStarted", &UsageDataManager::incrementWorkoutsStarted},
            {"workoutsCompleted", &UsageDataManager::incrementWorkoutsCompleted},
        };
        Backend b;
        Harness h;
        // Events go to the address held in the module keys, so the backend has to be made known
        // before the increment.
        h.getResult(Json{{"apiKey", "k"}, {"apiBaseUrl", b.url().toStdString()}});
        increments.at(counter)(h.usage());
        waitUntil([&] { return !b.events.isEmpty(); });
        QTest::qWait(50); // a second, wrong post would have arrived by now
        QCOMPARE(b.events.size(), qsizetype(1));
        // The whole body is compared as text. The fields without a value are sent as null and not
        // left out.
        QCOMPARE(QString::fromStdString(b.events[0].dump()),
                 "{\"user_id\":\"\",\"name\":\"" + event +
                     "\",\"ref_type\":null,\"ref_id\":null,\"properties\":null}");
        // Only this increment's counter rose.
        Json expected = UsageData{}.toMap();
        // Starts from a map of untouched counters and raises one of them, so an increment that
        // changes a second counter fails as well.
        expected[counter.toStdString()] = 1;
        QVERIFY(h.container.read(usageDataManagerProvider).toMap() == expected);
    }

    void incrementWithUnreachableBackendStillCounts() {
        Harness h;
        // Port 1 on the local machine is expected to have no listener, so the post fails.
        h.getResult(Json{{"apiKey", "k"}, {"apiBaseUrl", "http://127.0.0.1:1"}});
        h.usage().incrementAssessmentsStarted();
        // The counter rises at once, without waiting for the post. It is checked again after 50 ms
        // because a failing post must not take it back.
        QCOMPARE(h.container.read(usageDataManagerProvider).assessmentsStarted, 1);
        QTest::qWait(50);
        QCOMPARE(h.container.read(usageDataManagerProvider).assessmentsStarted, 1);
    }
};

// Supplies main() with a QCoreApplication and no GUI; the event loop behind waitFor, waitUntil and
// the HTTP servers depends on it.
QTEST_GUILESS_MAIN(TestHostChannel)
#include "test_host_channel.moc"
