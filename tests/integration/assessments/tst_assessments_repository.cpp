// The assessments resource and repository over real TCP: against the demo backend, and against
// servers that answer badly.

#include "api/nuvra_api.h"
#include "await_task.h"
#include "core/async_value.h"
#include "data/assessments/assessments_repository.h"
#include "demo/backend/demo_backend.h"
#include "test_servers.h"

#include <QTest>

using namespace nuvra;
using namespace nuvra::testing;

namespace {

using Call = std::function<QCoro::Task<void>(AssessmentsRepository &)>;

// Each repository operation, its result dropped.
std::vector<std::pair<std::string, Call>> operations() {
    // The position of an entry is the operation number used by failures_data() and failures(),
    // whose failure names, paths and HTTP method are chosen by the same index. Entry 3 has to stay
    // the post. The lambdas capture nothing, so their coroutines depend only on the repository
    // reference, which must outlive the awaiting.
    return {
        {"getAssessment",
         [](AssessmentsRepository &r) -> QCoro::Task<void> {
             auto task = r.getAssessment(7);
             co_await task;
         }},
        {"getAssessments",
         [](AssessmentsRepository &r) -> QCoro::Task<void> {
             auto task = r.getAssessments(QStringLiteral("u1"));
             co_await task;
         }},
        {"getAssessmentCategories",
         [](AssessmentsRepository &r) -> QCoro::Task<void> {
             auto task = r.getAssessmentCategories(QStringLiteral("u1"));
             co_await task;
         }},
        {"submitAssessmentValue",
         [](AssessmentsRepository &r) -> QCoro::Task<void> {
             // A local of the coroutine lives in its frame, so the values stay alive until the
             // submission has finished, even across suspensions.
             Json values{{"12", "3"}};
             auto task = r.submitAssessmentValue(QStringLiteral("u1"), values);
             co_await task;
         }},
    };
}

// Gives the message when the outcome ended with an ApiClientError. Other endings come back as a
// description in angle brackets, so a failing comparison shows what happened instead.
template <class T> QString messageOf(const TaskOutcome<T> &outcome) {
    const auto error = outcome.template errorAs<ApiClientError>();
    return error ? error->message() : QStringLiteral("<%1>").arg(describe(outcome.error).c_str());
}

// The name of the repository failure an outcome ended with.
template <class T> QString failureOf(const TaskOutcome<T> &outcome) {
    // Asked before the error, so that a task still waiting is not taken for one that succeeded.
    if (!outcome.finished)
        return "<unfinished>";
    if (!outcome.error)
        return "<none>";
    try {
        // An exception_ptr gives no access to its type, so the error is thrown again and sorted by
        // the catch clauses. A repository failure carries its own name in what(), for example
        // "GetAssessmentFailure", and the tables below compare against that text.
        std::rethrow_exception(outcome.error);
    } catch (const AssessmentsRepositoryFailure &failure) {
        return failure.what();
    } catch (const NetworkError &) {
        return "NetworkError";
    } catch (...) {
        return "<other>";
    }
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and the suffix _data. The
// class has no members: each test makes its own server and client, so no answer or override leaks
// from one row to the next.
class TestAssessmentsRepository : public QObject {
    Q_OBJECT

private slots:
    // Reads the layout, submits two answers, and reads again to see that just the answered entries
    // changed.
    void demoBackendListsAndMarksAnswers() {
        demo::DemoBackend backend;
        QVERIFY(backend.listen());
        AssessmentsRepository repository(
            std::make_shared<NuvraApi>(backend.apiKey(), backend.baseUrl()));

        auto before = awaitTask(repository.getAssessmentCategories("walker"));
        // Leaves the test before the value is dereferenced below, and puts the error's description
        // in the report.
        QVERIFY2(before.value, describe(before.error).c_str());
        const auto &sections = *before.value;
        QCOMPARE(sections.size(), 3u);
        QCOMPARE(sections[0].name, QString("Mobility Series"));
        QCOMPARE(sections[0].assessmentInfos[0].assessments.size(), 3u);
        QCOMPARE(sections[1].assessmentInfos.size(), 6u);
        // Nothing may be completed at the start, otherwise the marks checked after the submissions
        // would prove nothing.
        for (const auto &section : sections)
            for (const auto &info : section.assessmentInfos)
                QVERIFY(!info.isCompleted);
        // Media URLs name the backend itself.
        QVERIFY(sections[1].assessmentInfos[0].thumbnailUrl.startsWith(backend.baseUrl()));

        // Answers are keyed by the assessment's id as text. A bilateral assessment takes an object
        // with a left and a right value, while the next submission sends a plain text.
        const Json bilateral{{"202", {{"left_value", "4"}, {"right_value", "2"}}}};
        QVERIFY(awaitTask(repository.submitAssessmentValue("walker", bilateral)).value);
        QVERIFY(awaitTask(repository.submitAssessmentValue("walker", Json{{"112", "2"}})).value);
        auto after = awaitTask(repository.getAssessmentCategories("walker"));
        // The first info of section 0 holds three assessments and only 112 of them was answered,
        // so one answer is enough to mark the whole series. The neighbouring infos are checked as
        // well, to catch a mark that spreads.
        QVERIFY(after.value);
        QVERIFY((*after.value)[0].assessmentInfos[0].isCompleted); // the series of 112
        QVERIFY(!(*after.value)[0].assessmentInfos[1].isCompleted);
        QVERIFY((*after.value)[1].assessmentInfos[1].isCompleted); // 202
        QVERIFY(!(*after.value)[1].assessmentInfos[0].isCompleted);
        // Answers are kept per user.
        auto other = awaitTask(repository.getAssessments("someone-else"));
        QVERIFY(other.value);
        for (const auto &a : *other.value)
            QVERIFY(!a.isCompleted);

        auto one = awaitTask(repository.getAssessment(204));
        QVERIFY(one.value);
        QCOMPARE(one.value->label, QString("Single-Leg Balance"));
        QVERIFY(one.value->isBilateral);
        // The repository has no empty result for an unknown id: it ends with its own failure,
        // unlike the resource, which returns an empty value for a 404 (see requests()).
        QCOMPARE(failureOf(awaitTask(repository.getAssessment(9999))),
                 QString("GetAssessmentFailure"));
    }

    // Each row holds the answer the server gives and the exact message expected for it. The bodies
    // are wrapped in QByteArray because a bare literal is stored as a QString, which would not
    // match the column's type.
    void errorTexts_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // A well-formed answer for the list request. It serves as the wrong shape for a single
        // assessment, and with status 201 it shows that a readable body does not make up for a
        // status other than 200.
        const QByteArray list = "{\"result\":[]}";
        // The messages for one assessment and for the list name the path without /api/v1, although
        // the request itself goes to /api/v1/assessments/7. The other operations name the full
        // path.
        QTest::newRow("one: 500")
            << "getAssessment" << 500 << QByteArray("boom")
            << "GET /assessments/7 returned status 500 with the following response: \"boom\"";
        QTest::newRow("one: garbage") << "getAssessment" << 200 << QByteArray("<html>")
                                      << "GET /assessments/7 returned invalid response \"<html>\"";
        QTest::newRow("one: result not an object")
            << "getAssessment" << 200 << list
            << "GET /assessments/7 returned invalid response \"{\"result\":[]}\"";
        QTest::newRow("list: 201") << "getAssessments" << 201 << list
                                   << "GET /assessments returned status 201 with the following "
                                      "response: \"{\"result\":[]}\"";
        QTest::newRow("list: result not a list")
            << "getAssessments" << 200 << QByteArray("{\"result\":{}}")
            << "GET /assessments returned invalid response \"{\"result\":{}}\"";
        // One element without the required fields makes the whole answer invalid; the list is not
        // returned without it.
        QTest::newRow("list: one bad assessment")
            << "getAssessments" << 200 << QByteArray("{\"result\":[{\"id\":1}]}")
            << "GET /assessments returned invalid response \"{\"result\":[{\"id\":1}]}\"";
        QTest::newRow("values: 404") << "getUserAssessmentsValues" << 404 << QByteArray("nope")
                                     << "GET /api/v1/assessment_values returned status 404 with "
                                        "the following response: \"nope\"";
        QTest::newRow("values: truncated json")
            << "getUserAssessmentsValues" << 200 << QByteArray("{\"result\":[")
            << "GET /api/v1/assessment_values returned invalid response \"{\"result\":[\"";
        QTest::newRow("layout: 500") << "getAssessmenstDimensions" << 500 << QByteArray("")
                                     << "GET /api/v1/assessments_dimensions returned status 500 "
                                        "with the following response: \"\"";
        QTest::newRow("layout: missing categories")
            << "getAssessmenstDimensions" << 200
            << QByteArray("{\"result\":{\"assessment_series\":[]}}")
            << "GET /api/v1/assessments_dimensions returned invalid response "
               "\"{\"result\":{\"assessment_series\":[]}}\"";
        // Only 200 counts as success for the post too, so even 201 is reported as an error.
        QTest::newRow("post: 201") << "submitAssessmentValue" << 201 << QByteArray("created")
                                   << "POST /api/v1/assessment_values returned status 201 with the "
                                      "following response: \"created\"";
    }
    void errorTexts() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // The resource is called directly here, because the repository replaces these errors with
        // its own failures and the texts would not be visible in the outcome.
        RecordingServer server;
        server.status = status;
        server.body = body;
        NuvraApi api("key", server.url());
        AssessmentsResource &resource = api.assessmentsResource();
        QString got;
        // The last branch takes any name not listed above it, so a row for a new operation needs
        // its own branch or it would run the post.
        if (operation == "getAssessment")
            got = messageOf(awaitTask(resource.getAssessment(7)));
        else if (operation == "getAssessments")
            got = messageOf(awaitTask(resource.getAssessments()));
        else if (operation == "getUserAssessmentsValues")
            got = messageOf(awaitTask(resource.getUserAssessmentsValues("u1")));
        else if (operation == "getAssessmenstDimensions")
            got = messageOf(awaitTask(resource.getAssessmenstDimensions()));
        else
            got = messageOf(awaitTask(resource.submitAssessmentValue(Json{{"1", "a"}}, "u1")));
        QCOMPARE(got, message);
    }

    void requests() {
        RecordingServer server;
        server.status = 404;
        // The base URL has a path and a query of its own to show what becomes of them. The request
        // path replaces /base, giving /api/v1/assessments/42, and x=1 survives only while the
        // request brings no parameters.
        NuvraApi api("key", server.url("/base?x=1"));
        auto &resource = api.assessmentsResource();
        QCOMPARE(&resource, &api.assessmentsResource()); // made once, then reused
        const auto unknown = awaitTask(resource.getAssessment(42));
        // There are two levels: the outer value says the task finished without an error, the inner
        // one whether there is an assessment.
        QVERIFY(unknown.value && !*unknown.value); // 404: no assessment, no error
        server.status = 200;
        server.body = "{\"result\":[]}";
        awaitTask(resource.getUserAssessmentsValues("a b&c"));
        awaitTask(resource.submitAssessmentValue(
            Json{{"12", "3"}, {"13", {{"left_value", "4"}, {"right_value", "2"}}}}, "u1"));
        QCOMPARE(server.seen.size(), 3);
        QCOMPARE(server.seen[0].path, QString("/api/v1/assessments/42"));
        QCOMPARE(server.seen[0].query, QString("x=1")); // without parameters the query stays
        QCOMPARE(server.seen[1].path, QString("/api/v1/assessment_values"));
        // The space becomes %20 and the ampersand %26, so the id cannot split into two parameters.
        // The user_id query has replaced x=1.
        QCOMPARE(server.seen[1].query, QString("user_id=a%20b%26c"));
        QCOMPARE(server.seen[2].method, QByteArray("POST"));
        QCOMPARE(server.seen[2].header("content-type"), QByteArray("application/json"));
        QCOMPARE(server.seen[2].header("Authorization"), QByteArray("Apikey key"));
        // Compared byte for byte, so the order of the keys counts too. The user's answers travel
        // as one object inside an array, with plain and two-sided values side by side.
        QCOMPARE(server.seen[2].body,
                 QByteArray("[{\"user_id\":\"u1\",\"assessment_values\":{\"12\":\"3\","
                            "\"13\":{\"left_value\":\"4\",\"right_value\":\"2\"}}}]"));
    }

    // Each operation against each fault: the repository's own failure for what the backend
    // said, the network's error for what never became an answer.
    void failures_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("failure");
        // Indexed by operation. Entry 2, getAssessmentCategories, repeats GetAssessmentsFailure
        // because its fault is put on the assessments request; a failing layout request has its
        // own row at the end.
        const char *failures[] = {"GetAssessmentFailure", "GetAssessmentsFailure",
                                  "GetAssessmentsFailure", "SubmitAssessmentValue"};
        const auto names = operations();
        for (int i = 0; i < int(names.size()); ++i) {
            for (const char *fault : {"500", "404", "garbage"}) {
                // The answer to a post is not read: any body with status 200 is success.
                const bool accepted = i == 3 && QByteArray(fault) == "garbage";
                // Four operations with seven faults each, plus the layout row, make 29 rows. The
                // row name joins both parts, as in "getAssessment 500".
                QTest::addRow("%s %s", names[i].first.c_str(), fault)
                    << i << fault << (accepted ? "<none>" : failures[i]);
            }
            for (const char *fault : {"truncated", "not http", "reset", "closed port"})
                QTest::addRow("%s %s", names[i].first.c_str(), fault)
                    << i << fault << "NetworkError";
        }
        // The layout's own request failing.
        QTest::newRow("getAssessmentCategories layout 500") << 2 << "layout 500"
                                                            << "GetAssessmentCategoriesFailure";
    }
    void failures() {
        QFETCH(int, operation);
        QFETCH(QString, fault);
        QFETCH(QString, failure);
        demo::DemoBackend backend;
        QVERIFY(backend.listen());
        // Declared before the repository and so destroyed after it: the server is still there
        // while the client is taken down.
        std::unique_ptr<RawServer> raw;
        QString url = backend.baseUrl();
        const QStringList paths = {"/api/v1/assessments/7", "/api/v1/assessments",
                                   "/api/v1/assessments", "/api/v1/assessment_values"};
        const QByteArray method = operation == 3 ? "POST" : "GET";
        // The override covers only the operation's own method and path. For
        // getAssessmentCategories the layout request is therefore still answered normally.
        if (fault == "500" || fault == "404")
            backend.setOverride(method, paths[operation], fault.toInt(), "{}");
        else if (fault == "garbage")
            backend.setOverride(method, paths[operation], 200, "\x01garbage", "text/plain");
        else if (fault == "layout 500")
            backend.setOverride("GET", "/api/v1/assessments_dimensions", 500, "{}");
        else if (fault == "closed port")
            url = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());
        else {
            // These faults break the connection or the protocol itself, so they need a raw socket
            // server. Any fault name not matched before ends here, and "not http" is the one that
            // gets Garbage.
            raw = std::make_unique<RawServer>(fault == "truncated" ? RawServer::Behaviour::Truncate
                                              : fault == "reset"   ? RawServer::Behaviour::Reset
                                                                   : RawServer::Behaviour::Garbage);
            url = raw->url();
        }
        AssessmentsRepository repository(std::make_shared<NuvraApi>(backend.apiKey(), url));
        const auto outcome = awaitTask(operations()[operation].second(repository));
        QCOMPARE(failureOf(outcome), failure);
        // The failure keeps the backend's error it replaced.
        if (failure.startsWith("Get") || failure.startsWith("Submit")) {
            if (operation == 0 && fault == "404")
                return; // no assessment is not an error of the backend's
            try {
                std::rethrow_exception(outcome.error);
            } catch (const AssessmentsRepositoryFailure &f) {
                QVERIFY(f.cause());
            }
        }
    }

    void stalledBackendKeepsWaiting() {
        RawServer stall(RawServer::Behaviour::Stall);
        AssessmentsRepository repository(std::make_shared<NuvraApi>("key", stall.url()));
        TaskWatch<std::vector<AssessmentCategory>> watch(repository.getAssessmentCategories("u"));
        // Shows that no timeout of the client ends the call within 300 ms. The watch is destroyed
        // first at the end of the test, before the repository and the server it was waiting for.
        QVERIFY(!watch.wait(std::chrono::milliseconds(300)).finished);
    }
};

// Provides main() with a QCoreApplication, enough for sockets and timers without a display. The
// moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAssessmentsRepository)
#include "tst_assessments_repository.moc"
