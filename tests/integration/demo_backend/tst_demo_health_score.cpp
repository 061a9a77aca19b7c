// The demo backend's movement health score and body flags, which follow the answers each user
// has submitted (stored directly here, as the assessments routes store them).

#include "tests/integration/api/await_task.h"

#include "api/http_client.h"
#include "demo/backend/demo_backend.h"

#include <QNetworkAccessManager>
#include <QTest>

using namespace nuvra;
using namespace nuvra::demo;
using namespace nuvra::testing;

namespace {
// Compares JSON as compact text, so a failed QCOMPARE prints both sides. Strings keep their
// quotes, null reads as "null", and a score of 60 must be a whole number, not 60.0.
QString text(const Json &value) {
    return QString::fromStdString(value.dump());
}
} // namespace

// Tests put answers straight into the backend's store, then read the score and the flags back over
// HTTP. Both are asked for per user id, so one test can compare a user who has answers with one
// who has none.
class TestDemoHealthScore : public QObject {
    Q_OBJECT

    std::shared_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<DemoBackend> m_backend;

    // The envelope of an authorised GET, or null when the request failed.
    Json get(const QString &path, const QString &userId = "u1", int expectedStatus = 200) {
        const HttpClient client =
            makeHttpClient(m_backend->apiKey(), m_backend->baseUrl(), m_network);
        std::optional<QueryParameters> query;
        // A null QString leaves user_id out of the query altogether, while an empty one would
        // still send the parameter.
        if (!userId.isNull())
            query = QueryParameters{{"user_id", userId}};
        const auto outcome = awaitTask(client.get(path, query));
        HttpResponse response;
        // An error status arrives as an error that carries the response, so both outcomes are
        // brought into one variable before the status is compared.
        if (const auto error = outcome.errorAs<HttpClientError>())
            response = error->response();
        else if (outcome.value)
            response = *outcome.value;
        if (response.statusCode != expectedStatus)
            return nullptr;
        return json::parse(response.body.toStdString());
    }
    // Returned by value, because the lookups refer into a temporary that is gone when the
    // statement ends.
    Json score(const QString &userId = "u1") {
        return get("/api/v1/movement_health/score", userId)["result"]["movement_health_score"];
    }
    QStringList statuses(const QString &userId = "u1") {
        QStringList out;
        // Kept in a named variable because the loop below walks over a reference into it.
        const Json answer = get("/api/v1/body_segments/user_body_flags", userId);
        for (const auto &flag : answer["result"])
            out << QString::fromStdString(flag["status"].get<std::string>());
        return out;
    }

private slots:
    void init() {
        m_network = std::make_shared<QNetworkAccessManager>();
        m_backend = std::make_unique<DemoBackend>();
        QVERIFY(m_backend->listen());
    }
    void cleanup() {
        m_backend.reset();
        m_network.reset();
    }

    void withoutAnswersTheBaselines() {
        QCOMPARE(text(score()), QString("60"));
        const Json flags = get("/api/v1/body_segments/user_body_flags")["result"];
        QCOMPARE(flags.size(), std::size_t(7));
        // Index 3 holds segment 4, the lower back; the tests below rely on this position.
        QCOMPARE(text(flags[3]),
                 QString(R"({"body_segment_id":4,"status":"RED","label":"Lower Back"})"));
        QCOMPARE(statuses(),
                 (QStringList{"GREEN", "YELLOW", "GREEN", "RED", "YELLOW", "GREEN", "YELLOW"}));
    }

    void answersMoveTheScoreAndTheFlags_data() {
        QTest::addColumn<QString>("answers"); // an assessment values object
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("lowerBack"); // assessments 4, 11, 18, ... rate it
        QTest::newRow("the best answer") << R"({"4": "5"})" << 65 << "YELLOW";
        // Assessments 4 and 11 are seven apart, one round of the seven segments, so both rate the
        // lower back and together lift it to GREEN.
        QTest::newRow("two good answers") << R"({"4": "5", "11": "4.5"})" << 66 << "GREEN";
        // Assessment 1 rates another segment: the score drops from 60 to 54 while the lower back
        // keeps its baseline RED.
        QTest::newRow("the worst answer") << R"({"1": "1"})" << 54 << "RED";
        // Must give the same 65 and YELLOW as an answer of 5, so 9 is capped and not added in
        // full.
        QTest::newRow("above the scale counts as the best") << R"({"4": "9"})" << 65 << "YELLOW";
        QTest::newRow("a word counts as half") << R"({"4": "Sometimes"})" << 61 << "RED";
        // The mean of 5 and 3 is 4, so the score of 63 lies between the baseline 60 and the 65 of
        // a full 5.
        QTest::newRow("two sides: their mean")
            << R"({"4": {"left_value": "5", "right_value": "3"}})" << 63 << "YELLOW";
        // No key here is a positive whole number. If one were counted, its 10 would move the score
        // away from 60.
        QTest::newRow("ids that are not assessment ids are ignored")
            << R"({"x": "10", "0": "10", "-3": "10"})" << 60 << "RED";
    }
    void answersMoveTheScoreAndTheFlags() {
        QFETCH(QString, answers);
        QFETCH(int, score);
        QFETCH(QString, lowerBack);
        m_backend->answers().store("u1", json::parse(answers.toStdString()));
        // this-> is needed because the fetched column is a local variable that hides the method of
        // the same name.
        QCOMPARE(text(this->score("u1")), QString::number(score));
        // value(3) gives an empty string when the list is too short, so the comparison fails
        // instead of the program.
        QCOMPARE(statuses("u1").value(3), lowerBack);
        // Each user has their own.
        QCOMPARE(text(this->score("u2")), QString("60"));
    }

    void noSegmentsNoScore() {
        // With no segments there is nothing to rate, so the score is null and not 0, and the flags
        // are an empty list.
        m_backend->setContent("health_score", Json{{"body_segments", Json::array()}});
        QCOMPARE(text(score()), QString("null"));
        QCOMPARE(text(get("/api/v1/body_segments/user_body_flags")["result"]), QString("[]"));
    }

    void userIdIsRequired() {
        for (const QString path :
             {"/api/v1/movement_health/score", "/api/v1/body_segments/user_body_flags"}) {
            // The null user id leaves the parameter out, and passing 400 as the expected status
            // lets the error body through.
            const Json answer = get(path, QString(), 400);
            QCOMPARE(text(answer["success"]), QString("false"));
            QCOMPARE(text(answer["error_message"]), QString(R"("user_id is required")"));
        }
    }
};

QTEST_GUILESS_MAIN(TestDemoHealthScore)
#include "tst_demo_health_score.moc"
