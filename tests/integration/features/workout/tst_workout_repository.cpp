// The workout repository over real TCP: against the demo backend, and against servers that
// answer the envelope's failures, wrong statuses, garbage, truncated bodies or nothing at all.

#include "tests/integration/api/await_task.h"
#include "tests/integration/api/test_servers.h"

#include "bridge/module_keys_manager.h"
#include "data/workout/workout_repository.h"
#include "demo/backend/demo_backend.h"

#include <QTest>

using namespace nuvra;
using namespace nuvra::workout;
using namespace nuvra::testing;

namespace {

// A container whose module keys point at one server. The workout repository is read from that
// container, so its requests carry the base URL and the API key given here.
struct Client {
    // The user id has a space in it, as do most ids passed to the repository below, so that a
    // query which is not percent-encoded shows up in the recorded requests.
    explicit Client(const QString &baseUrl, const QString &apiKey = "k") {
        container.notifier(moduleKeysManagerProvider)
            .updateModuleKeys({.apiBaseUrl = baseUrl, .apiKey = apiKey, .userId = "u 1"});
    }
    // The pointer read from the container is a temporary, so the reference relies on the container
    // still holding the repository. Keep the Client alive for as long as the reference is used.
    IWorkoutRepository &repository() { return *container.read(workoutRepositoryProvider); }
    Container container;
};

// Puts an outcome into words so that the tests can search it and print it. A timeout, a success
// and an error of another type each give a fixed text of their own, so a check for an expected
// message fails readably in those cases.
template <class T> QString failureOf(const TaskOutcome<T> &outcome) {
    if (!outcome.finished)
        return "did not finish";
    // The word template is needed because the type of outcome depends on T; without it the
    // compiler reads the angle bracket as a comparison.
    const auto error = outcome.template errorAs<WorkoutRepositoryError>();
    return error ? QString::fromStdString(error->what()) : QString("no WorkoutRepositoryError");
}

} // namespace

// The demo backend shows that the operations work together, a recording server shows the exact
// requests and the reading of chosen answers, and a raw server breaks the connection itself.
// Whatever goes wrong must reach the caller as a WorkoutRepositoryError.
class TestWorkoutRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void demoBackendServesEveryOperation() {
        demo::DemoBackend backend("k");
        QVERIFY(backend.listen());
        Client client(backend.baseUrl());
        auto &repository = client.repository();

        const auto equipment = awaitTask(repository.fetchEquipment());
        QVERIFY(equipment.value && !equipment.value->empty());
        const auto attributes = awaitTask(repository.fetchTemplateAttributes());
        QVERIFY(attributes.value && !attributes.value->duration.empty());
        const auto recommended =
            awaitTask(repository.getPregeneratedWorkouts("u 1", "recommended"));
        const auto all = awaitTask(repository.getPregeneratedWorkouts("u 1"));
        QVERIFY(recommended.value && all.value);
        // The strict comparison shows that the tag leaves some templates out. It also proves that
        // the full list has at least one entry, which the front() calls below depend on.
        QVERIFY(recommended.value->size() < all.value->size());
        for (const auto &t : *recommended.value)
            QVERIFY(t.tags.contains("recommended"));

        const auto fromTemplate = awaitTask(repository.getWorkout("u 1", all.value->front().id));
        QVERIFY(fromTemplate.value);
        // Ties the two operations together: the id taken from the list must generate the workout
        // that the list named.
        QCOMPARE(fromTemplate.value->workoutTemplateBody.workoutName, all.value->front().name);

        // Different answers give different workouts.
        const auto upper =
            awaitTask(repository.getWorkoutFromAttributes({{"duration", "10"},
                                                           {"area_of_body", "Upper Body"},
                                                           {"user_id", "u 1"},
                                                           {"available_equipment[1]", "1"}}));
        // Differs from the request above in duration and body area and names no equipment, so the
        // two generated bodies have reason to differ.
        const auto lower = awaitTask(repository.getWorkoutFromAttributes(
            {{"duration", "15"}, {"area_of_body", "Lower Body"}, {"user_id", "u 1"}}));
        QVERIFY(upper.value && lower.value);
        QVERIFY(upper.value->workoutTemplateBody != lower.value->workoutTemplateBody);
        QCOMPARE(upper.value->workoutTemplateBody.workoutAreaOfBody, QString("Upper Body"));

        // The id that was asked for must appear in the message, so that a failure can be traced to
        // its template.
        const auto unknown = awaitTask(repository.getWorkout("u 1", 999999));
        QVERIFY(failureOf(unknown).contains("999999"));
    }

    void requestsAsTheBackendExpectsThem() {
        RecordingServer server;
        // The base URL has a path of its own, which must stay in front of the API's paths.
        Client client(server.url("/base"));
        auto &repository = client.repository();
        server.body = R"({"success":true,"result":[]})";
        QVERIFY(awaitTask(repository.getPregeneratedWorkouts("u 1")).value);
        QVERIFY(awaitTask(repository.getPregeneratedWorkouts("u 1", "recommended")).value);
        // The outcome of this call and of the next is not looked at, as only the recorded requests
        // matter. They are still awaited, so that the requests are made in a fixed order before
        // the server's list is read.
        awaitTask(repository.getWorkout("u 1", 12));
        awaitTask(repository.getWorkoutFromAttributes({{"duration", "30"},
                                                       {"area_of_body", "Core"},
                                                       {"modality", "Strength"},
                                                       {"user_id", "u 1"},
                                                       {"available_equipment[4]", "4"},
                                                       {"available_equipment[7]", "7"}}));
        QCOMPARE(server.seen.size(), 4);
        QCOMPARE(server.seen[0].path, QString("/base/api/v1/workout_templates/list"));
        QCOMPARE(server.seen[0].query, QString("user_id=u%201")); // no "tags" at all
        QCOMPARE(server.seen[1].query, QString("user_id=u%201&tags=recommended"));
        // The template's id is part of the path, while the user goes into the query.
        QCOMPARE(server.seen[2].path,
                 QString("/base/api/v1/workout_templates/12/generate_workout"));
        QCOMPARE(server.seen[2].query, QString("user_id=u%201"));
        // The pairs keep the order in which they were given. Brackets are percent-encoded as well
        // as spaces: available_equipment[4] becomes available_equipment%5B4%5D.
        QCOMPARE(server.seen[3].query,
                 QString("duration=30&area_of_body=Core&modality=Strength&user_id=u%201"
                         "&available_equipment%5B4%5D=4&available_equipment%5B7%5D=7"));
        QCOMPARE(server.seen[3].header("authorization"), std::optional<QByteArray>("Apikey k"));
    }

    void envelopeAndStatusFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("success false, no message")
            << 200 << QByteArray(R"({"success":false})") << "Error fetchEquipment";
        // A null message counts as no message, so the fallback with the operation's name is used.
        QTest::newRow("success false, null message")
            << 200 << QByteArray(R"({"success":false,"error_message":null})")
            << "Error fetchEquipment";
        QTest::newRow("success false with a message")
            << 200 << QByteArray(R"({"success":false,"error_message":"no equipment today"})")
            << "no equipment today";
        // The text "true" is not taken for the boolean, and the message must name the field that
        // could not be read.
        QTest::newRow("success not a boolean")
            << 200 << QByteArray(R"({"success":"true","result":[]})") << "success";
        QTest::newRow("result of the wrong shape")
            << 200 << QByteArray(R"({"success":true,"result":{"id":1}})") << "array";
        QTest::newRow("element of the wrong type")
            << 200 << QByteArray(R"({"success":true,"result":[{"id":"1","label":"x"}]})") << "id";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>") << "invalid JSON";
        QTest::newRow("401") << 401 << QByteArray(R"({"success":false})") << "401";
        QTest::newRow("404") << 404 << QByteArray("not found") << "404";
        // The body claims success, but the status decides.
        QTest::newRow("500") << 500 << QByteArray(R"({"success":true,"result":[]})") << "500";
    }
    void envelopeAndStatusFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        RecordingServer server;
        server.status = status;
        server.body = body;
        Client client(server.url());
        const auto outcome = awaitTask(client.repository().fetchEquipment());
        // The message in each row is only a part of the full text, so the check is contains and
        // not equality; the full text is printed when it fails.
        QVERIFY2(failureOf(outcome).contains(message), qPrintable(failureOf(outcome)));
    }

    // Nothing in the list is a valid answer and must not be confused with a failure.
    void emptyEquipmentIsAnEmptyList() {
        RecordingServer server;
        server.body = R"({"success":true,"result":[]})";
        Client client(server.url());
        const auto outcome = awaitTask(client.repository().fetchEquipment());
        QVERIFY(outcome.value && outcome.value->empty());
    }

    void brokenTransports_data() {
        QTest::addColumn<int>("behaviour");
        // The column holds an int because the enum is not declared as a metatype in this test; the
        // test casts it back.
        QTest::newRow("reset") << int(RawServer::Behaviour::Reset);
        QTest::newRow("truncated") << int(RawServer::Behaviour::Truncate);
        QTest::newRow("garbage") << int(RawServer::Behaviour::Garbage);
    }
    void brokenTransports() {
        QFETCH(int, behaviour);
        // The braces matter: with parentheses this line would declare a function named server that
        // takes a parameter named behaviour.
        RawServer server{RawServer::Behaviour(behaviour)};
        Client client(server.url());
        const auto outcome = awaitTask(client.repository().fetchTemplateAttributes());
        // Asked before the error's type, so that a request left hanging is told apart from one
        // that failed in the wrong way.
        QVERIFY(outcome.finished);
        QVERIFY(outcome.errorAs<WorkoutRepositoryError>());
    }

    void stalledServerKeepsTheRequestWaitingUntilItHangsUp() {
        // Held by pointer so that the test can destroy the server while the request is still open.
        auto server = std::make_unique<RawServer>(RawServer::Behaviour::Stall);
        Client client(server->url());
        // A TaskWatch is used because the same task is waited for twice: once to see it still
        // pending, once to see it end.
        TaskWatch<Workout> watch(client.repository().getWorkout("u", 1));
        QVERIFY(!watch.wait(std::chrono::milliseconds(300)).finished);
        // Destroying the server ends the connection, and only that lets the request finish; it
        // then fails like the other broken transports.
        server.reset();
        QVERIFY(watch.wait(std::chrono::seconds(5)).finished);
        QVERIFY(watch.outcome().errorAs<WorkoutRepositoryError>());
    }
};

QTEST_GUILESS_MAIN(TestWorkoutRepository)
#include "tst_workout_repository.moc"
