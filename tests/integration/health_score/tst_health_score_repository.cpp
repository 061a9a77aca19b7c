// The health score repository and controller against real servers on 127.0.0.1: the demo
// backend, a server that answers as told and one that misbehaves.

#include "tests/integration/api/await_task.h"
#include "tests/integration/api/test_servers.h"

#include "bridge/client_providers.h"
#include "bridge/module_keys_manager.h"
#include "data/health_score/health_score_repository.h"
#include "demo/backend/demo_backend.h"
#include "features/health_score/health_score_controller.h"

#include <QNetworkReply>
#include <QTest>

using namespace nuvra;
using namespace nuvra::testing;
using Behaviour = RawServer::Behaviour;

// Lets test tables hold the enum in a QVariant. The macro specialises a template in the global
// namespace, so it stands outside the unnamed one.
Q_DECLARE_METATYPE(RawServer::Behaviour)

namespace {

// Picks the repository call that run() makes, so that one table and one test body can cover both.
enum class Operation { Score, Flags };

// The default user id contains a space, so that its encoding shows in the recorded query. Calling
// this again on the same container moves it to another server or user, and a controller that is
// being watched then loads anew.
void pointAt(Container &container, const QString &baseUrl, const QString &userId = "user 1",
             const QString &apiKey = "key") {
    container.notifier(moduleKeysManagerProvider)
        .updateModuleKeys({.apiBaseUrl = baseUrl, .apiKey = apiKey, .userId = userId});
}

// Takes the key from the backend itself, so the requests carry the one it expects. The backend
// must be listening by now, as its base URL is read here.
void pointAt(Container &container, const demo::DemoBackend &backend,
             const QString &userId = "user 1") {
    pointAt(container, backend.baseUrl(), userId, backend.apiKey());
}

// Runs one operation; its value as text ("72", or "id:status:label" per flag, joined by "|").
TaskOutcome<QString> run(Container &container, Operation operation) {
    // Read again on each run, so a pointAt() between two runs takes effect on the second.
    auto repository = container.read(healthScoreRepositoryProvider);
    const QString userId = container.read(moduleKeysManagerProvider).userId;
    // The lambda is a coroutine and captures nothing. Its arguments are copied into the
    // coroutine's frame and outlive each suspension, whereas captures would live in the lambda
    // object. Holding the repository by shared_ptr also keeps it alive until the answer is in.
    const auto asText = [](Operation op, std::shared_ptr<IHealthScoreRepository> repo,
                           QString user) -> QCoro::Task<QString> {
        if (op == Operation::Score)
            co_return QString::number(co_await repo->getUserHealthScore(user));
        QStringList flags;
        // Status and label go in through one arg() call, so a percent sign in a status is not
        // mistaken for the label's place. Two flags come out as "4:RED:Lower Back|1:GREEN:Neck",
        // and an empty list as an empty text.
        for (const auto &flag : co_await repo->getUserBodyFlags(user))
            flags
                << QStringLiteral("%1:%2:%3").arg(flag.bodySegmentId).arg(flag.status, flag.label);
        co_return flags.join('|');
    };
    return awaitTask(asText(operation, std::move(repository), userId));
}

// An empty text means that there was no HealthScoreError, which is the case after a success, but
// also after a timeout or an error of another type. Callers therefore check finished or error on
// their own.
QString failureOf(const TaskOutcome<QString> &outcome) {
    const auto error = outcome.errorAs<HealthScoreError>();
    return error ? error->message() : QString();
}

// Builds health score content for the demo backend with a chosen number of segments. Ids count
// from 1, and baselines alternate between 0.9 and 0.2: segments(2) gives Neck with id 1 at 0.9 and
// Shoulders with id 2 at 0.2. Names repeat from the eighth segment on.
Json segments(int count) {
    static const char *names[] = {"Neck", "Shoulders", "Upper Back", "Lower Back",
                                  "Hips", "Knees",     "Ankles"};
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(
            {{"body_segment_id", i + 1}, {"label", names[i % 7]}, {"baseline", i % 2 ? 0.2 : 0.9}});
    return Json{{"body_segments", list}};
}

// Keeps the order of the flags, so that comparing two lists of labels also compares their order.
QStringList labels(const std::vector<UserBodyFlag> &flags) {
    QStringList out;
    for (const auto &flag : flags)
        out << flag.label;
    return out;
}

// Keeps the controller watched and waits until it has loaded (or failed).
struct Watched {
    // Subscribing keeps the controller in the container and sets it loading, so point the
    // container at its server first. The container is held by reference and must outlive this
    // object.
    explicit Watched(Container &c)
        : container(c)
        , subscription(c.listen(healthScoreControllerProvider, [] {})) {}
    // True once loading is over, whether it ended in data or in an error; false only after ten
    // seconds of waiting. What came out has to be checked through value().
    bool settle() {
        return QTest::qWaitFor(
            [&] { return !container.read(healthScoreControllerProvider).isLoading(); }, 10000);
    }
    // Returns a copy of the state at this moment. Read it again after each step, as an earlier
    // copy does not follow the controller.
    const AsyncValue<HealthScoreState> value() {
        return container.read(healthScoreControllerProvider);
    }
    HealthScoreController &controller() {
        return container.notifier(healthScoreControllerProvider);
    }
    Container &container;
    Subscription subscription;
};

} // namespace

// The first tests call the repository alone, through run(), to pin down requests, answers and
// failures. The later ones watch the controller, which makes both calls and keeps the full list of
// flags, and check what it publishes when loading, switching lists, changing users or being left.
class TestHealthScoreRepository : public QObject {
    Q_OBJECT

private slots:
    void requestsAsTheServerSeesThem() {
        RecordingServer server;
        server.body = R"({"success":true,"result":{"movement_health_score":1}})";
        Container c;
        // The base URL carries a path, to see that it is kept in front of both operations' paths.
        pointAt(c, server.url("/base"));
        QVERIFY(!run(c, Operation::Score).error);
        server.body = R"({"success":true,"result":[]})";
        QVERIFY(!run(c, Operation::Flags).error);

        QCOMPARE(server.seen.size(), 2);
        QCOMPARE(server.seen[0].method, QByteArray("GET"));
        // The general client keeps the base URL's path.
        QCOMPARE(server.seen[0].path, QString("/base/api/v1/movement_health/score"));
        QCOMPARE(server.seen[1].path, QString("/base/api/v1/body_segments/user_body_flags"));
        for (const auto &request : server.seen) {
            QCOMPARE(request.query, QString("user_id=user%201"));
            QCOMPARE(request.header("authorization"), QByteArray("Apikey key"));
        }
    }

    void answersAsTheOperationsReadThem_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("failure"); // part of the message; empty: success

        // These two helpers fix the operation and the status 200, leaving only what varies.
        // Exactly one of value and failure matters in a row: with an empty failure the value is
        // compared, otherwise the value is ignored.
        const auto score = [](const char *tag, QByteArray body, QString value, QString failure) {
            QTest::newRow(tag) << Operation::Score << 200 << body << value << failure;
        };
        const auto flags = [](const char *tag, QByteArray body, QString value, QString failure) {
            QTest::newRow(tag) << Operation::Flags << 200 << body << value << failure;
        };
        score("score", R"({"success":true,"result":{"movement_health_score":72}})", "72", "");
        // A user without a score yet is no error: null, and a result object without the field,
        // both read as 0.
        score("null score is 0", R"({"success":true,"result":{"movement_health_score":null}})", "0",
              "");
        score("absent score is 0", R"({"success":true,"result":{}})", "0", "");
        score("0", R"({"success":true,"result":{"movement_health_score":0}})", "0", "");
        score("100", R"({"success":true,"result":{"movement_health_score":100}})", "100", "");
        // Out of 0..100 the number is kept; the gauge bounds what it draws.
        score("above 100", R"({"success":true,"result":{"movement_health_score":150}})", "150", "");
        score("negative", R"({"success":true,"result":{"movement_health_score":-5}})", "-5", "");
        // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would quietly become 0, a
        // valid score, so it has to be refused.
        score("beyond an int", R"({"success":true,"result":{"movement_health_score":4294967296}})",
              "", "integer in range");
        // A fraction is refused and not rounded.
        score("real", R"({"success":true,"result":{"movement_health_score":72.5}})", "",
              "movement_health_score");
        score("text", R"({"success":true,"result":{"movement_health_score":"72"}})", "",
              "movement_health_score");
        score("success false without message", R"({"success":false,"result":null})", "",
              "Error getUserHealthScore");
        score("success false with message",
              R"({"success":false,"result":null,"error_message":"No score for this user"})", "",
              "No score for this user");
        score("success as text", R"({"success":"true","result":{"movement_health_score":1}})", "",
              "success");
        score("no success", R"({"result":{"movement_health_score":1}})", "", "success");
        // Unlike an empty result object, which reads as 0, a missing result is a failure.
        score("no result", R"({"success":true})", "", "result");
        score("result not an object", R"({"success":true,"result":[72]})", "", "result");
        score("not JSON", "<html>Bad gateway</html>", "", "invalid JSON");
        score("not an object", "[1,2]", "", "object");
        score("empty body", "", "", "invalid JSON");

        // The server's order is kept: id 4 stays in front of id 1.
        flags(
            "flags in order",
            R"({"success":true,"result":[{"body_segment_id":4,"status":"RED","label":"Lower Back"},)"
            R"({"body_segment_id":1,"status":"GREEN","label":"Neck"}]})",
            "4:RED:Lower Back|1:GREEN:Neck", "");
        // Value and failure are both empty here: success, with an empty list whose text is empty.
        flags("no flags", R"({"success":true,"result":[]})", "", "");
        // The repository hands the status on untouched. It is the page's colour lookup that knows
        // only upper-case words and shows black for this one.
        flags("lower-case status kept as sent",
              R"({"success":true,"result":[{"body_segment_id":2,"status":"red","label":"Hips"}]})",
              "2:red:Hips", "");
        flags("success false without message", R"({"success":false})", "",
              "Error getUserBodyFlags");
        flags("success false with message", R"({"success":false,"error_message":"Unknown user"})",
              "", "Unknown user");
        // A message of the wrong type is treated as absent, so the caller gets the operation's own
        // text and no complaint about the field's type.
        flags("error message not a text", R"({"success":false,"error_message":5})", "",
              "Error getUserBodyFlags");
        // One unreadable flag fails the whole answer; it is not skipped.
        flags("flag without label",
              R"({"success":true,"result":[{"body_segment_id":2,"status":"RED"}]})", "", "label");
        flags("null status",
              R"({"success":true,"result":[{"body_segment_id":2,"status":null,"label":"x"}]})", "",
              "status");
        flags("id as text",
              R"({"success":true,"result":[{"body_segment_id":"2","status":"RED","label":"x"}]})",
              "", "body_segment_id");
        flags("flag not an object", R"({"success":true,"result":["RED"]})", "", "object");
        flags("result not an array", R"({"success":true,"result":{"flags":[]}})", "", "array");
        // Null is accepted for a score but not for the list of flags, where an empty array is the
        // way to say none.
        flags("null result", R"({"success":true,"result":null})", "", "array");
        // The filler is spaces, which JSON allows inside an array, so nothing but the size can
        // fail this body. It exceeds the limit by its wrapper: 26 bytes in front and 2 behind.
        QTest::newRow("too large") << Operation::Flags << 200
                                   << QByteArray(R"({"success":true,"result":[)") +
                                          QByteArray(kMaxHealthScoreAnswerBytes, ' ') + "]}"
                                   << ""
                                   << "larger than";

        // Any status outside 200..299 fails, whatever the body says.
        QTest::newRow("500") << Operation::Score << 500
                             << QByteArray(
                                    R"({"success":true,"result":{"movement_health_score":1}})")
                             << ""
                             << "returned status 500";
        QTest::newRow("404") << Operation::Flags << 404 << QByteArray("Not found") << ""
                             << "returned status 404";
        // The body has a message of its own, but on such a status the text speaks of the status
        // and not of the bad key.
        QTest::newRow("401") << Operation::Flags << 401
                             << QByteArray(R"({"success":false,"error_message":"bad key"})") << ""
                             << "returned status 401";
    }
    void answersAsTheOperationsReadThem() {
        QFETCH(Operation, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, value);
        QFETCH(QString, failure);
        RecordingServer server;
        server.status = status;
        server.body = body;
        Container c;
        pointAt(c, server.url());
        const auto outcome = run(c, operation);
        QVERIFY(outcome.finished);
        if (failure.isEmpty()) {
            QVERIFY2(!outcome.error, qPrintable(failureOf(outcome)));
            // The value may be dereferenced only because the check above has ruled out an error.
            QCOMPARE(*outcome.value, value);
        } else {
            QVERIFY(outcome.error);
            QVERIFY2(failureOf(outcome).contains(failure), qPrintable(failureOf(outcome)));
        }
    }

    // The health score's own limit is the client's for its requests: an answer that announces
    // more than 1 MiB is refused on its headers, without waiting for a body that never comes.
    void oversizedAnswerIsRefusedOnItsHeaders() {
        RawServer server(Behaviour::Trickle);
        // The headers announce one byte more than the limit allows, and a single brace follows as
        // the start of the body.
        server.answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                        QByteArray::number(kMaxHealthScoreAnswerBytes + 1) + "\r\n\r\n{";
        // Sending ends with the prepared answer, so the rest of the announced body does not
        // follow. A client that waited for it would not finish.
        server.stopAfterBytes = server.answer.size();
        Container c;
        pointAt(c, server.url());
        // The limit must hold for both operations, so each is run against the same server.
        for (auto operation : {Operation::Score, Operation::Flags}) {
            const auto outcome = run(c, operation);
            QVERIFY(outcome.finished);
            QVERIFY2(failureOf(outcome).contains("larger than"), qPrintable(failureOf(outcome)));
        }
    }

    void transportFailuresFail_data() {
        QTest::addColumn<Behaviour>("behaviour");
        QTest::newRow("garbage") << Behaviour::Garbage;
        QTest::newRow("truncated") << Behaviour::Truncate;
        QTest::newRow("reset") << Behaviour::Reset;
    }
    void transportFailuresFail() {
        QFETCH(Behaviour, behaviour);
        RawServer server(behaviour);
        Container c;
        pointAt(c, server.url());
        for (auto operation : {Operation::Score, Operation::Flags}) {
            const auto outcome = run(c, operation);
            QVERIFY(outcome.finished);
            QVERIFY(!failureOf(outcome).isEmpty());
        }
        // The last kind of failure has no server at all. The same container is pointed at a port
        // where nothing listens, so the connection is refused.
        pointAt(c, QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        QVERIFY(!failureOf(run(c, Operation::Score)).isEmpty());
    }

    void previewAndFullList_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("preview");
        const QStringList all{"Neck", "Shoulders", "Upper Back", "Lower Back",
                              "Hips", "Knees",     "Ankles"};
        QTest::newRow("none") << 0 << QStringList{};
        QTest::newRow("one") << 1 << all.mid(0, 1);
        QTest::newRow("four: all of them") << 4 << all.mid(0, 4);
        // The list is cut only when it has more than four flags: four are shown whole, while five
        // shrink to three. A button that revealed a single extra row is thereby avoided.
        QTest::newRow("five: the first three") << 5 << all.mid(0, 3);
        QTest::newRow("seven: the first three") << 7 << all.mid(0, 3);
    }
    void previewAndFullList() {
        QFETCH(int, count);
        QFETCH(QStringList, preview);
        demo::DemoBackend backend;
        QVERIFY(backend.listen());
        // Set before the controller is first watched, since that is when the content is fetched.
        backend.setContent("health_score", segments(count));
        Container c;
        pointAt(c, backend);
        Watched w(c);
        QVERIFY(w.settle());
        QVERIFY2(w.value().hasData(), describe(w.value().error()).c_str());
        QCOMPARE(labels(w.value().value()->userBodyFlags), preview);
        // The total counts all flags even while the published list is cut to the preview, so a
        // page can tell that there is more to show.
        QCOMPARE(w.value().value()->totalBodyFlags, count);
        QCOMPARE(int(w.controller().allFlags().size()), count);
        // Remembered to show that switching lists replaces the flags and leaves the rest of the
        // state alone.
        const int score = w.value().value()->score;

        // The new list is read on the next line without waiting: the controller already holds all
        // flags and publishes them within the call.
        w.controller().setList(true);
        QCOMPARE(int(w.value().value()->userBodyFlags.size()), count);
        QCOMPARE(w.value().value()->userBodyFlags, w.controller().allFlags());
        w.controller().setList(false);
        QCOMPARE(labels(w.value().value()->userBodyFlags), preview);
        QCOMPARE(w.value().value()->score, score);
        QCOMPARE(w.value().value()->totalBodyFlags, count);
        // Switching lists asks the backend nothing.
        QCOMPARE(backend.requests().size(), 2);
    }

    void newUserReplacesTheLists() {
        demo::DemoBackend backend;
        QVERIFY(backend.listen());
        // Stored before the first load and for the other user alone, so the difference between the
        // two loads comes from the change of user.
        backend.answers().store("other", Json{{"4", "5"}, {"11", "5"}});
        Container c;
        pointAt(c, backend, "first");
        Watched w(c);
        QVERIFY(w.settle());
        // Copied out in one statement, because value() returns a temporary and the controller is
        // about to replace its state.
        const HealthScoreState first = *w.value().value();
        QCOMPARE(first.totalBodyFlags, 7);

        pointAt(c, backend, "other");
        // No event loop has run since the keys changed, so the switch to loading must happen at
        // once.
        QVERIFY(w.value().isLoading());
        QVERIFY(w.settle());
        const HealthScoreState other = *w.value().value();
        QCOMPARE(other.totalBodyFlags, 7);
        // Seven and not fourteen: the new user's flags replace the old ones and are not added to
        // them.
        QCOMPARE(int(w.controller().allFlags().size()), 7);
        QCOMPARE(w.controller().allFlags()[3].label, QString("Lower Back"));
        QCOMPARE(w.controller().allFlags()[3].status, QString("GREEN"));
        QVERIFY(other.score > first.score);
        QCOMPARE(backend.requests().last().query.queryItemValue("user_id"), QString("other"));
    }

    void failuresBecomeTheControllersError_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        const QString score = "/api/v1/movement_health/score";
        const QString flags = "/api/v1/body_segments/user_body_flags";
        QTest::newRow("score: success false")
            << score << 200 << QByteArray(R"({"success":false})") << "Error getUserHealthScore";
        QTest::newRow("flags: success false")
            << flags << 200 << QByteArray(R"({"success":false})") << "Error getUserBodyFlags";
        QTest::newRow("score: 500") << score << 500 << QByteArray("oops") << "status 500";
        QTest::newRow("flags: 404") << flags << 404 << QByteArray("") << "status 404";
        // The status is fine and the body is two control bytes, so this failure comes from
        // parsing.
        QTest::newRow("flags: garbage") << flags << 200 << QByteArray("\x01\x02") << "invalid JSON";
    }
    void failuresBecomeTheControllersError() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        demo::DemoBackend backend;
        QVERIFY(backend.listen());
        // Only one of the two paths is overridden and the other answers normally, so each row
        // shows that a single failed call fails the whole load.
        backend.setOverride("GET", path, status, body);
        Container c;
        pointAt(c, backend);
        Watched w(c);
        QVERIFY(w.settle());
        QVERIFY(w.value().hasError());
        QVERIFY2(QString::fromStdString(describe(w.value().error())).contains(failure),
                 describe(w.value().error()).c_str());
        // Nothing to switch to.
        w.controller().setList(true);
        QVERIFY(w.value().hasError());
    }

    // No time-out: a stalled backend keeps the screen loading until the user leaves, and the
    // answer that never came publishes nothing.
    void stalledBackendStaysLoadingUntilLeft() {
        RawServer server(Behaviour::Stall);
        // The test keeps a hold on the network manager so that it can find the open requests later
        // and end them itself.
        auto network = std::make_shared<QNetworkAccessManager>();
        Container c;
        // The override comes before anything that makes a request, so that the stalled one goes
        // through this manager.
        c.overrideWithValue(networkAccessManagerProvider, network);
        pointAt(c, server.url());
        {
            // Lives only within this block; its end is the user leaving, as the subscription goes
            // with it.
            Watched w(c);
            // Waits until the request has reached the server. Without this the block could end
            // before anything was under way.
            QTRY_COMPARE(server.received.size(), 1);
            QTest::qWait(300);
            QVERIFY(w.value().isLoading());
            w.controller().setList(true); // nothing to show yet
            QVERIFY(w.value().isLoading());
        }
        c.dropUnwatched();
        QVERIFY(!c.exists(healthScoreControllerProvider));
        // Open replies are children of their manager. Aborting them makes the waiting call fail
        // now, after the controller has been dropped, which is the late ending the test is after.
        for (QNetworkReply *reply : network->findChildren<QNetworkReply *>())
            reply->abort();
        // Aborted replies go away only as the event loop runs, so this has to wait and cannot
        // check at once.
        QTRY_VERIFY(network->findChildren<QNetworkReply *>().isEmpty());
        // Checked a second time on purpose: the late failure must not have brought the controller
        // back.
        QVERIFY(!c.exists(healthScoreControllerProvider));
        // The flags are asked for only after the score has been answered, so the stalled score
        // request stays the only one.
        QCOMPARE(server.received.size(), 1); // the flags were never asked for
    }
};

QTEST_GUILESS_MAIN(TestHealthScoreRepository)
#include "tst_health_score_repository.moc"
