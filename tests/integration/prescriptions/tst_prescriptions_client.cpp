// The prescriptions resource, repository and providers against real servers on 127.0.0.1:
// the demo backend and servers that fail on purpose.

#include "await_task.h"
#include "test_servers.h"

#include "api/api_client_error.h"
#include "bridge/module_keys_manager.h"
#include "data/prescriptions/prescriptions_providers.h"
#include "demo/backend/demo_backend.h"

#include <QTest>

using namespace nuvra;
using namespace nuvra::testing;
using Behaviour = RawServer::Behaviour;

// Lets the enum travel through a QTest data table: addColumn and QFETCH store values in a
// QVariant, which needs the type declared. The macro specialises a Qt template, so it stands
// outside every namespace.
Q_DECLARE_METATYPE(RawServer::Behaviour)

namespace {

// One entry of the list reply. Only the id and the exercises vary, so an empty array here makes a
// segment with nothing prescribed.
Json segment(int id, Json exercises) {
    return Json{{"body_segment_id", id},
                {"status", "red"},
                {"label", "Segment " + std::to_string(id)},
                {"prescribed_execises", std::move(exercises)}};
}

// One exercise record with its optional fields null on purpose: listRequestAndEmptySegments checks
// that a null recommended_duration is read as 0.
Json exercise(int id) {
    return Json{{"id", id},
                {"name", "E" + std::to_string(id)},
                {"is_bilateral", true},
                {"recommended_duration", nullptr},
                {"exercise_video", nullptr},
                {"exercise_cues", Json::array()}};
}

// The message of the ApiClientError nested in a repository failure.
template <class Failure> QString nestedMessage(const std::exception_ptr &error) {
    // Rethrowing is the way to learn the type held in an exception_ptr. A result in angle brackets
    // never equals a real message, so a wrong type or a missing cause shows up in the comparison
    // of the caller.
    try {
        std::rethrow_exception(error);
    } catch (const Failure &failure) {
        try {
            // Throws only when the failure carries a nested exception, so reaching the return
            // after this block means that it has no cause.
            std::rethrow_if_nested(failure);
        } catch (const ApiClientError &cause) {
            return cause.message();
        }
        return QStringLiteral("<no cause>");
    } catch (...) {
        return QStringLiteral("<other error>");
    }
}

// Call it before the providers are first read, so that their first request already goes to the
// test's server with this user and key.
void configure(Container &container, const QString &baseUrl, const QString &userId = "u1",
               const QString &apiKey = "k") {
    container.notifier(moduleKeysManagerProvider)
        .updateModuleKeys({.apiBaseUrl = baseUrl, .apiKey = apiKey, .userId = userId});
}

// Runs the event loop until the provider is no longer loading.
template <class P> auto settle(Container &container, const P &provider, int limitMs = 5000) {
    // The listener keeps the provider watched while the loop polls it. It ends with this function,
    // so a caller that needs the provider alive afterwards must listen itself.
    auto keep = container.listen(provider, [] {});
    QElapsedTimer t;
    t.start();
    // Network replies arrive through the event loop, which qWait runs between two looks. At the
    // limit the loop just ends and the state may still be loading, so callers check hasData or
    // hasError themselves.
    while (container.read(provider).isLoading() && t.elapsed() < limitMs)
        QTest::qWait(5);
    return container.read(provider);
}

} // namespace

// Each test builds its own server, and its own repository or container, so the tests share no
// state and can run alone. QTest feeds a slot from the slot of the same name ending in _data.
class TestPrescriptionsClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Segments without exercises are left out of the result. Of ids 1, 2 and 3 with one, zero and
    // two exercises, two segments remain, and segments[1] is id 3.
    void listRequestAndEmptySegments() {
        RecordingServer server;
        server.body =
            Json{{"result",
                  Json::array({segment(1, Json::array({exercise(1)})), segment(2, Json::array()),
                               segment(3, Json::array({exercise(2), exercise(3)}))})}}
                .dump()
                .c_str();
        // The path of the base URL is there to be dropped: the request seen below starts at
        // /api/v1.
        NuvraApi api("key", server.url("/ignored/path"));
        // The api lives on the stack, so the deleter does nothing. It is declared before the
        // repository and therefore outlives it.
        PrescriptionsRepository repository(std::shared_ptr<NuvraApi>(&api, [](NuvraApi *) {}));
        const auto outcome = awaitTask(repository.getBodySegmentExercises("user 1"));
        QVERIFY(!outcome.error);
        const auto &segments = *outcome.value;
        QCOMPARE(segments.size(), std::size_t(2));
        QCOMPARE(segments[0].bodySegmentId, std::int64_t(1));
        QCOMPARE(segments[1].prescribedExercises.size(), std::size_t(2));
        QCOMPARE(segments[1].prescribedExercises[0].recommendedDuration, 0);
        QCOMPARE(server.seen.size(), 1);
        QCOMPARE(server.seen[0].path, QString("/api/v1/body_segments/body_segment_exercises"));
        QCOMPARE(server.seen[0].query, QString("user_id=user%201&exclude_all_equipment=true"));
        QCOMPARE(server.seen[0].header("Authorization"), QByteArray("Apikey key"));

        // When every segment is empty the call still succeeds, with an empty list and not an
        // error.
        server.body = Json{{"result", Json::array({segment(1, Json::array())})}}.dump().c_str();
        const auto empty = awaitTask(repository.getBodySegmentExercises("u"));
        QVERIFY(empty.value && empty.value->empty());
    }

    // Every failure reaches the screens as the repository's failure; the resource's message
    // says what went wrong in the wording each endpoint has.
    void statusAndBodyFaults_data() {
        // Chooses the endpoint: true asks for the list, false for exercise 42.
        QTest::addColumn<bool>("list");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message"); // empty: no nested ApiClientError
        QTest::newRow("list 500") << true << 500 << QByteArray("boom")
                                  << "GET /body_segments/body_segment_exercises returned status "
                                     "500 with the following response: \"boom\"";
        QTest::newRow("list 404") << true << 404 << QByteArray("{}")
                                  << "GET /body_segments/body_segment_exercises returned status "
                                     "404 with the following response: \"{}\"";
        QTest::newRow("list garbage") << true << 200 << QByteArray("<html>")
                                      << "GET /body_segments/body_segment_exercises returned "
                                         "invalid response \"<html>\"";
        // Valid JSON whose record lacks required fields is reported in the same words as a body
        // that is no JSON at all.
        QTest::newRow("list bad record")
            << true << 200 << QByteArray(R"({"result":[{"body_segment_id":1}]})")
            << "GET /body_segments/body_segment_exercises returned invalid response "
               "\"{\"result\":[{\"body_segment_id\":1}]}\"";
        QTest::newRow("list result not a list")
            << true << 200 << QByteArray(R"({"result":{}})")
            << "GET /body_segments/body_segment_exercises returned invalid response "
               "\"{\"result\":{}}\"";
        // Messages of this endpoint name the full path with /api/v1, while those of the list leave
        // the prefix out.
        QTest::newRow("exercise 500") << false << 500 << QByteArray("down")
                                      << "GET /api/v1/partner_exercises/42 returned status 500 "
                                         "with the following response: \"down\"";
        QTest::newRow("exercise garbage") << false << 200 << QByteArray("not json")
                                          << "GET /api/v1/partner_exercises/42 returned invalid "
                                             "response \"not json\"";
        // Unlike a 404 for the list, this one is an answer about the exercise: the failure comes
        // without a nested ApiClientError.
        QTest::newRow("exercise 404 is unknown") << false << 404 << QByteArray("{}") << QString();
    }
    void statusAndBodyFaults() {
        QFETCH(bool, list);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        RecordingServer server;
        server.status = status;
        server.body = body;
        auto api = std::make_shared<NuvraApi>("k", server.url());
        PrescriptionsRepository repository(api);
        if (list) {
            const auto outcome = awaitTask(repository.getBodySegmentExercises("u"));
            QCOMPARE(nestedMessage<GetBodySegmentExercisesFailure>(outcome.error), message);
        } else {
            // The id must stay 42, as the expected messages in the table contain it.
            const auto outcome = awaitTask(repository.getPrescribedExercise(42));
            QVERIFY(outcome.errorAs<GetPrescribedExerciseFailure>());
            // An empty message in the table stands for the text nestedMessage returns when there
            // is no cause.
            QCOMPARE(nestedMessage<GetPrescribedExerciseFailure>(outcome.error),
                     message.isEmpty() ? QString("<no cause>") : message);
            QCOMPARE(server.seen[0].path, QString("/api/v1/partner_exercises/42"));
        }
    }

    // Transport failures are not status errors: they pass through unchanged; a stalled server
    // leaves the provider loading, and dropping it then is harmless.
    void transportFaults_data() {
        QTest::addColumn<Behaviour>("behaviour");
        QTest::newRow("garbage") << Behaviour::Garbage;
        QTest::newRow("reset") << Behaviour::Reset;
        QTest::newRow("truncated") << Behaviour::Truncate;
    }
    void transportFaults() {
        QFETCH(Behaviour, behaviour);
        RawServer server(behaviour);
        auto api = std::make_shared<NuvraApi>("k", server.url());
        PrescriptionsRepository repository(api);
        const auto outcome = awaitTask(repository.getBodySegmentExercises("u"));
        QVERIFY(outcome.error);
        // Garbage and Reset must not surface as the repository's failure. Truncate may end either
        // way, so only the presence of an error is required there.
        QVERIFY(!outcome.errorAs<GetBodySegmentExercisesFailure>() ||
                behaviour == Behaviour::Truncate);
    }

    void stallKeepsLoading() {
        RawServer server(Behaviour::Stall);
        Container container;
        configure(container, server.url());
        {
            // The inner block ends this subscription before dropUnwatched runs; while it lasted,
            // the provider would count as watched.
            auto keep = container.listen(prescriptionsProvider, [] {});
            QTest::qWait(300);
            QVERIFY(container.read(prescriptionsProvider).isLoading());
            // With the list still loading there are no neighbours to offer, so both optionals are
            // empty.
            auto next = container.read(nextPrescriptionProvider({1, 0}));
            QVERIFY(!next.nextIndex && !next.nextPrescribedExercise);
        }
        container.dropUnwatched();
        QVERIFY(!container.exists(prescriptionsProvider));
        // Runs the event loop once more after the drop, with the request still unanswered, so that
        // late work of the dropped provider would show itself here.
        QTest::qWait(50);
    }

    // The providers over the demo backend: the list follows the user's answers, an exercise
    // loads by id, an unknown id is a failure, and the neighbours step through the list.
    void providersOverTheDemoBackend() {
        demo::DemoBackend backend;
        QVERIFY(backend.listen());
        Container container;
        configure(container, backend.baseUrl(), "journey-user", backend.apiKey());
        const auto list = settle(container, prescriptionsProvider);
        QVERIFY2(list.hasData(), describe(list.error()).c_str());
        const auto flat = flattenPrescriptions(*list.value());
        QVERIFY(list.value()->size() >= 3);
        QVERIFY(flat.size() >= 4);

        // The listener inside settle is gone by now. This one keeps the loaded list alive for the
        // neighbour providers read below.
        auto keepList = container.listen(prescriptionsProvider, [] {});
        const int last = int(flat.size()) - 1;
        // Next wraps round: with four exercises, last is 3 and the next index is 0.
        const auto next = container.read(nextPrescriptionProvider({flat[last].id, last}));
        QCOMPARE(next.nextIndex, std::optional<int>(0));
        QCOMPARE(*next.nextPrescribedExercise, flat[0]);
        // Previous does not wrap: at index 0 there is none.
        const auto previous = container.read(previousPrescriptionProvider({flat[0].id, 0}));
        QVERIFY(!previous.previousIndex);

        const auto one = settle(container, getPrescribedExerciseProvider(flat[1].id));
        QVERIFY(one.hasData());
        QCOMPARE(*one.value(), flat[1]);
        const auto unknown = settle(container, getPrescribedExerciseProvider(999999));
        QVERIFY(unknown.hasError());
        QCOMPARE(describe(unknown.error()), std::string("GetPrescribedExerciseFailure"));

        // Only the user id rebuilds the list.
        backend.clearRequests();
        // URL and key repeat the earlier values, so the user id is the only change.
        container.notifier(moduleKeysManagerProvider)
            .updateModuleKeys({.apiBaseUrl = backend.baseUrl(),
                               .apiKey = backend.apiKey(),
                               .userId = "someone-else"});
        settle(container, prescriptionsProvider);
        QTest::qWait(50);
        QStringList paths;
        // Holds only requests made since clearRequests, so a match below must come from the change
        // of user.
        for (const auto &r : backend.requests())
            paths << r.path + "?" + r.query.toString();
        QVERIFY2(paths.contains("/api/v1/body_segments/body_segment_exercises?"
                                "user_id=someone-else&exclude_all_equipment=true"),
                 qPrintable(paths.join(", ")));
    }
};

// No window is needed here, but the sockets need an event loop, which the core application of this
// macro provides.
QTEST_GUILESS_MAIN(TestPrescriptionsClient)
#include "tst_prescriptions_client.moc"
